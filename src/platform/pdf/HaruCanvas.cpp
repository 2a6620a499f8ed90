/*
 * Implements PDFCanvas on top of libharu. Private holds the document, the current page, cached
 * fonts, the embedded images and the first reported error. Each draw call turns top-down page
 * coordinates into PDF's bottom-up ones through Private::Y and does nothing outside
 * BeginPage/EndPage. Pictures are encoded to JPEG once and reused by pixel content and by JPEG
 * bytes. Finish stops on any error the sink kept; otherwise it saves into libharu's memory stream,
 * copies the bytes out and rewrites the header's version digit.
 */
#include "platform/pdf/HaruCanvas.h"
#include "platform/pdf/PDFTextEncoding.h"
#include "platform/pdf/StandardFontMetrics.h"

#include <QBuffer>
#include <QDateTime>
#include <QPainter>
#include <hpdf.h>

namespace {
// Collects libharu error reports in the canvas; Finish checks it before and after saving.
struct ErrorSink {
    HPDF_STATUS error = HPDF_OK;
    HPDF_STATUS detail = 0;
};

// Keeps the first error the writer reports; the writer goes on without jumping.
void OnHaruError(HPDF_STATUS error, HPDF_STATUS detail, void* userData)
{
    auto* sink = static_cast<ErrorSink*>(userData);
    if (sink->error == HPDF_OK) {
        sink->error = error;
        sink->detail = detail;
    }
}

// Control points of a quarter ellipse drawn as one cubic curve.
constexpr double kKappa = 0.5522847498307936;
}

struct HaruCanvas::Private {
    HPDF_Doc doc = nullptr;
    HPDF_Page page = nullptr;
    double pageHeight = 842;
    // One font per FontStyle, indexed by its enum value (Plain 0 to BoldItalic 3), loaded on first
    // use.
    HPDF_Font face[4] = {};
    HPDF_Font symbol = nullptr;
    // The pictures embedded so far by their pixels: a picture drawn again (the logo of every
    // page, made afresh for each) is drawn from its first image, encoded once.
    struct Embedded {
        QImage picture;
        HPDF_Image image;
    };
    // Keyed by Key(); several pictures may share a hash, so Find compares the pictures themselves.
    QMultiHash<size_t, Embedded> embedded;
    QHash<QByteArray, HPDF_Image> images;   // same JPEG bytes, one image object
    int encoded = 0;

    static size_t Key(const QImage& picture)
    {
        // Seeds the pixel hash with width, height and format, so the same bytes in differently
        // shaped pictures get different keys.
        return qHashBits(picture.constBits(), size_t(picture.sizeInBytes()),
                         qHashMulti(0, picture.width(), picture.height(), int(picture.format())));
    }
    HPDF_Image Find(const QImage& picture, size_t key) const
    {
        for (auto it = embedded.constFind(key); it != embedded.cend() && it.key() == key; ++it)
            if (it->picture == picture)
                return it->image;
        return nullptr;
    }
    ErrorSink sink;

    HPDF_Font Face(PDFCanvas::FontStyle style)
    {
        int i = static_cast<int>(style);
        if (!face[i])
            face[i] = HPDF_GetFont(doc, StandardFontMetrics::FontName(style), "WinAnsiEncoding");
        return face[i];
    }
    HPDF_Font Symbol()
    {
        if (!symbol)
            symbol = HPDF_GetFont(doc, "Symbol", nullptr);
        return symbol;
    }
    // Flips top-down y into PDF's bottom-up y: on an 842 point page, top 100 becomes 742.
    double Y(double top) const { return pageHeight - top; }

    void Fill(const QColor& c)
    {
        if (c.spec() == QColor::Cmyk)
            HPDF_Page_SetCMYKFill(page, float(c.cyanF()), float(c.magentaF()), float(c.yellowF()),
                                  float(c.blackF()));
        else
            HPDF_Page_SetRGBFill(page, float(c.red() / 255.0), float(c.green() / 255.0), float(c.blue() / 255.0));
    }
    void Stroke(const QColor& c)
    {
        if (c.spec() == QColor::Cmyk)
            HPDF_Page_SetCMYKStroke(page, float(c.cyanF()), float(c.magentaF()), float(c.yellowF()),
                                    float(c.blackF()));
        else
            HPDF_Page_SetRGBStroke(page, float(c.red() / 255.0), float(c.green() / 255.0),
                                   float(c.blue() / 255.0));
    }
    void Paint(const PDFCanvas::Shape& s)
    {
        if (s.Fill && s.Stroke)
            HPDF_Page_FillStroke(page);
        else if (s.Fill)
            HPDF_Page_Fill(page);
        else if (s.Stroke)
            HPDF_Page_Stroke(page);
        else
            HPDF_Page_EndPath(page);
    }
    void PrepareShape(const PDFCanvas::Shape& s)
    {
        HPDF_Page_SetLineWidth(page, float(s.StrokeWidth));
        // Line width and cap are page graphics state; DrawLine may have left a round or square
        // cap, so shapes reset it to butt.
        HPDF_Page_SetLineCap(page, HPDF_BUTT_END);
        if (s.Fill)
            Fill(s.FillColor);
        if (s.Stroke)
            Stroke(s.StrokeColor);
    }
};

HaruCanvas::HaruCanvas() : d(std::make_unique<Private>())
{
    d->doc = HPDF_New(OnHaruError, &d->sink);
    if (d->doc)
        HPDF_SetCompressionMode(d->doc, HPDF_COMP_NONE);
}

HaruCanvas::~HaruCanvas()
{
    if (d->doc)
        HPDF_Free(d->doc);
}

void HaruCanvas::SetInfo(const QString& author, const QString& title, const QString& subject, const QString& creator,
                         const QString& producer)
{
    if (!d->doc)
        return;
    // Empty values are not written, so that field stays absent.
    auto set = [this](HPDF_InfoType type, const QString& value) {
        if (!value.isEmpty())
            HPDF_SetInfoAttr(d->doc, type, PDFTextEncoding::PDFDocBytes(value).constData());
    };
    set(HPDF_INFO_AUTHOR, author);
    set(HPDF_INFO_TITLE, title);
    set(HPDF_INFO_SUBJECT, subject);
    set(HPDF_INFO_CREATOR, creator);
    set(HPDF_INFO_PRODUCER, producer);

    QDateTime now = QDateTime::currentDateTime();
    int offset = now.offsetFromUtc();
    HPDF_Date date{};
    date.year = now.date().year();
    date.month = now.date().month();
    date.day = now.date().day();
    date.hour = now.time().hour();
    date.minutes = now.time().minute();
    date.seconds = now.time().second();
    // Example: an offset of 7200 seconds gives '+', 2 hours, 0 minutes; -16200 gives '-', 4 hours
    // and 30 minutes.
    date.ind = offset == 0 ? 'Z' : (offset > 0 ? '+' : '-');
    date.off_hour = std::abs(offset) / 3600;
    date.off_minutes = (std::abs(offset) % 3600) / 60;
    HPDF_SetInfoDateAttr(d->doc, HPDF_INFO_CREATION_DATE, date);
}

void HaruCanvas::BeginPage(double width, double height)
{
    if (!d->doc)
        return;
    // The page stays current until EndPage; its height is kept for Y.
    d->page = HPDF_AddPage(d->doc);
    d->pageHeight = height;
    HPDF_Page_SetWidth(d->page, float(width));
    HPDF_Page_SetHeight(d->page, float(height));
}

// Only forgets the page; drawing calls after this return at their page check until the next
// BeginPage.
void HaruCanvas::EndPage() { d->page = nullptr; }

void HaruCanvas::DrawText(const TextLine& line)
{
    if (!d->page || line.Text.isEmpty())
        return;
    HPDF_Page_BeginText(d->page);
    d->Fill(line.Colour);
    double x = line.Left;
    const float y = float(d->Y(line.Baseline));
    // A line is split into runs for the standard face and for Symbol; each run is set at x, and x
    // then advances by that run's width.
    for (const PDFTextEncoding::Run& run : PDFTextEncoding::Runs(line.Text)) {
        HPDF_Font font = run.Symbol ? d->Symbol() : d->Face(line.Style);
        HPDF_Page_SetFontAndSize(d->page, font, float(line.Size));
        HPDF_Page_TextOut(d->page, float(x), y, run.Bytes.constData());
        HPDF_TextWidth w = HPDF_Font_TextWidth(font, reinterpret_cast<const HPDF_BYTE*>(run.Bytes.constData()),
                                               HPDF_UINT(run.Bytes.size()));
        // libharu widths are in thousandths of the font size: 500 units at size 12 move x by 6
        // points.
        x += w.width * line.Size / 1000.0;
    }
    HPDF_Page_EndText(d->page);
}

void HaruCanvas::DrawImage(const QImage& image, double left, double top, double width, double height)
{
    if (!d->page || image.isNull())
        return;
    const size_t key = Private::Key(image);
    // A picture already embedded with identical pixels is drawn from its existing image without
    // encoding again.
    if (HPDF_Image img = d->Find(image, key)) {
        // PDF images are placed by their bottom-left corner, hence Y of the bottom edge: top 100
        // and height 50 on an 842 point page give 692.
        HPDF_Page_DrawImage(d->page, img, float(left), float(d->Y(top + height)), float(width), float(height));
        return;
    }
    // JPEG has no transparency: masked pictures are laid on white, as on paper. A
    // picture without alpha is its own composition on white.
    QImage rgb;
    if (!image.hasAlphaChannel()) {
        rgb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    } else {
        rgb = QImage(image.size(), QImage::Format_RGB32);
        rgb.fill(Qt::white);
        QPainter p(&rgb);
        p.drawImage(0, 0, image);
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ++d->encoded;
    // When encoding fails, nothing is drawn or recorded, so a later call tries again.
    if (!rgb.save(&buffer, "JPG", kJpegQuality))
        return;
    // Different pictures can encode to the same bytes, such as two translucent pictures that look
    // alike on white; they share one image object.
    HPDF_Image img = d->images.value(jpeg, nullptr);
    if (!img) {
        img = HPDF_LoadJpegImageFromMem(d->doc, reinterpret_cast<const HPDF_BYTE*>(jpeg.constData()),
                                        HPDF_UINT(jpeg.size()));
        if (!img)
            return;
        d->images.insert(jpeg, img);
    }
    // Recorded under the picture as given, alpha included, so the next identical call is found by
    // Find.
    d->embedded.insert(key, {image, img});
    HPDF_Page_DrawImage(d->page, img, float(left), float(d->Y(top + height)), float(width), float(height));
}

int HaruCanvas::PicturesEncoded() const { return d->encoded; }

void HaruCanvas::DrawLine(double x1, double y1, double x2, double y2, double width, const QColor& colour,
                          int capStyle)
{
    if (!d->page)
        return;
    HPDF_Page_SetLineWidth(d->page, float(width));
    // Cap style 1 is round, 2 is projecting square, and any other value is butt.
    HPDF_Page_SetLineCap(d->page, capStyle == 1 ? HPDF_ROUND_END
                                                : (capStyle == 2 ? HPDF_PROJECTING_SCUARE_END : HPDF_BUTT_END));
    d->Stroke(colour);
    HPDF_Page_MoveTo(d->page, float(x1), float(d->Y(y1)));
    HPDF_Page_LineTo(d->page, float(x2), float(d->Y(y2)));
    HPDF_Page_Stroke(d->page);
}

void HaruCanvas::DrawRect(const Shape& s)
{
    if (!d->page)
        return;
    d->PrepareShape(s);
    HPDF_Page_Rectangle(d->page, float(s.Left), float(d->Y(s.Top + s.Height)), float(s.Width), float(s.Height));
    d->Paint(s);
}

void HaruCanvas::DrawRoundRect(const Shape& s)
{
    if (!d->page)
        return;
    // Corners are capped at half the side: Width 40 with CornerWidth 30 gives 20.
    const double cw = std::min(std::abs(s.CornerWidth), std::abs(s.Width) / 2);
    const double ch = std::min(std::abs(s.CornerHeight), std::abs(s.Height) / 2);
    // A zero corner in either direction falls back to a plain rectangle.
    if (cw <= 0 || ch <= 0) {
        DrawRect(s);
        return;
    }
    d->PrepareShape(s);
    const double x0 = s.Left, x1 = s.Left + s.Width;
    const double yt = d->Y(s.Top), yb = d->Y(s.Top + s.Height);
    const double kx = kKappa * cw, ky = kKappa * ch;
    HPDF_Page page = d->page;
    // The path runs clockwise from the end of the top-left corner; each corner is one cubic curve
    // whose handles lie kKappa times the radius from its ends.
    HPDF_Page_MoveTo(page, float(x0 + cw), float(yt));
    HPDF_Page_LineTo(page, float(x1 - cw), float(yt));
    HPDF_Page_CurveTo(page, float(x1 - cw + kx), float(yt), float(x1), float(yt - ch + ky), float(x1),
                      float(yt - ch));
    HPDF_Page_LineTo(page, float(x1), float(yb + ch));
    HPDF_Page_CurveTo(page, float(x1), float(yb + ch - ky), float(x1 - cw + kx), float(yb), float(x1 - cw),
                      float(yb));
    HPDF_Page_LineTo(page, float(x0 + cw), float(yb));
    HPDF_Page_CurveTo(page, float(x0 + cw - kx), float(yb), float(x0), float(yb + ch - ky), float(x0),
                      float(yb + ch));
    HPDF_Page_LineTo(page, float(x0), float(yt - ch));
    HPDF_Page_CurveTo(page, float(x0), float(yt - ch + ky), float(x0 + cw - kx), float(yt), float(x0 + cw),
                      float(yt));
    HPDF_Page_ClosePath(page);
    d->Paint(s);
}

void HaruCanvas::DrawOval(const Shape& s)
{
    if (!d->page)
        return;
    d->PrepareShape(s);
    // Uses the centre of the box as the centre and half its sides as the radii.
    HPDF_Page_Ellipse(d->page, float(s.Left + s.Width / 2), float(d->Y(s.Top + s.Height / 2)),
                      float(std::abs(s.Width) / 2), float(std::abs(s.Height) / 2));
    d->Paint(s);
}

QByteArray HaruCanvas::Finish(QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return QByteArray();
    };
    if (!d->doc)
        return fail(QStringLiteral("PDF writer could not be created"));
    // An error reported during drawing skips saving; the check below reports it.
    if (d->sink.error == HPDF_OK)
        HPDF_SaveToStream(d->doc);
    if (d->sink.error != HPDF_OK)
        return fail(QStringLiteral("PDF writer error 0x%1 (%2)").arg(d->sink.error, 4, 16, QChar('0')).arg(d->sink.detail));
    QByteArray bytes;
    // Sizes the buffer to the whole stream, rewinds and reads it; size comes back as the number of
    // bytes read.
    bytes.resize(HPDF_GetStreamSize(d->doc));
    HPDF_UINT32 size = HPDF_UINT32(bytes.size());
    HPDF_ResetStream(d->doc);
    HPDF_ReadFromStream(d->doc, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
    // HPDF_STREAM_EOF is let through as the normal end of reading.
    if (d->sink.error != HPDF_OK && d->sink.error != HPDF_STREAM_EOF)
        return fail(QStringLiteral("PDF writer error 0x%1").arg(d->sink.error, 4, 16, QChar('0')));
    bytes.resize(size);
    // The writer announces an older version; the header has a fixed length, so
    // replacing its digits keeps every cross-reference offset valid.
    if (!bytes.startsWith("%PDF-1.") || bytes.size() < 8)
        return fail(QStringLiteral("PDF writer produced no PDF header"));
    // Index 7 is the minor version digit after "%PDF-1.", so "%PDF-1.3" becomes "%PDF-1.5".
    bytes[7] = '5';
    return bytes;
}
