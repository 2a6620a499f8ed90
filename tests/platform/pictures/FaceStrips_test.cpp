#include "../../support/FaceLook.h"

#include "platform/pictures/PicturePainters.h"
#include "platform/pictures/Pictures.h"

#include <QPainter>
#include <QRandomGenerator>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Frame k of a five-frame face strip (0 normal, 1 hover, 2 pressed, 3 disabled, 4 mask).
QImage frame(const QImage& strip, int k)
{
    const int h = strip.height() / 5;
    return strip.copy(0, k * h, strip.width(), h);
}

// Every face strip of the tool windows' picture buttons shows a disabled frame that reads as
// disabled beside its normal frame: dark tiles and coloured glyphs included.
TEST(FaceStrips, DisabledFramesLookDisabled)
{
    const char* names[] = {
        "colexport24", "compareall24", "emptyface24", "exportbcs24", "exportpdf24", "fsexpand24", "fscollapse24",
        "fsexpandtab20", "genmax", "gradientswitch", "harmoniesI20", "harmoniesPDF20", "harmoniesreset",
        "harmonyplay", "harmonystop", "infobubble24", "lock", "minus", "plus", "redobar", "undobar", "showMore",
        "showin3d24", "snormal", "sreverse", "cmnew", "cmopen", "cmsave", "cmplay", "cmstop", "tabadd",
        "tabdeleteall", "tabremove",
    };
    for (const char* name : names) {
        const QImage strip = Pictures::Get(QString::fromLatin1(name));
        ASSERT_FALSE(strip.isNull()) << name;
        ASSERT_EQ(strip.height() % 5, 0) << name;
        const QImage mask = frame(strip, 4);
        const QString fault = FaceLook::DisabledLookFault(FaceLook::Measured(frame(strip, 0), mask),
                                                          FaceLook::Measured(frame(strip, 3), mask));
        EXPECT_TRUE(fault.isEmpty()) << name << ": " << fault.toStdString();
    }
}

// The disabled frame of an opaque strip is made a row at a time; it is the same frame the pixel
// by pixel fade makes (the one other formats still take), on faces of every size and colour.
TEST(FaceStrips, DisabledFrameRowByRowAsPixelByPixel)
{
    QRandomGenerator random(31);
    const QSize sizes[] = {{24, 24}, {20, 20}, {120, 20}, {1, 1}, {13, 7}};
    for (const QSize& size : sizes) {
        QImage strip(size.width(), size.height() * 5, QImage::Format_RGB32);
        for (int y = 0; y < strip.height(); ++y)
            for (int x = 0; x < strip.width(); ++x)
                strip.setPixel(x, y, random.generate() | 0xFF000000u);
        // Greys at both ends of the range and about the light grey the fade pulls towards.
        const QRgb edges[] = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0xDA, 0xDA, 0xDA), qRgb(0xD9, 0xDB, 0xDA)};
        for (int i = 0; i < 4; ++i)
            strip.setPixel(i % size.width(), i % size.height(), edges[i]);
        QImage plain = strip.convertToFormat(QImage::Format_ARGB32);
        Pictures::Painters::FadeDisabledFrame(strip, size.width(), size.height());
        Pictures::Painters::FadeDisabledFrame(plain, size.width(), size.height());
        EXPECT_EQ(strip, plain.convertToFormat(QImage::Format_RGB32)) << size.width() << "x" << size.height();
    }
}

// The light face strip drawn frame by frame: each face's fill and border, then its glyph cut at
// the face's edges, then the next face; the mask; the disabled frame faded from the normal one.
QImage lightStripFrameByFrame(int w, int h, const std::function<void(QPainter&, const QRectF&, const QColor&)>& glyph)
{
    QImage img(w, h * 5, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal radius = qMin<qreal>(5, h / 4.0);
    for (int k = 0; k < 3; ++k) {
        const QRectF r(0, k * h, w, h);
        p.fillRect(r, Pictures::Painters::faceFill(k));
        p.setPen(QPen(k == 1 ? Pictures::Style::Accent() : QColor(0x9A, 0xA1, 0xAA), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        if (glyph) {
            p.save();
            p.setClipRect(r.toRect());
            glyph(p, k == 2 ? r.translated(0, 1) : r, Pictures::Style::Face());
            p.restore();
        }
    }
    const QRectF m(0, 4 * h, w, h);
    p.fillRect(m, Qt::white);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(m, radius, radius);
    p.end();
    Pictures::Painters::FadeDisabledFrame(img, w, h);
    return img;
}

// Where two pictures differ first, or an empty text where they are alike.
std::string firstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return "size or format";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("at %1,%2: %3 against %4")
                    .arg(x).arg(y).arg(a.pixel(x, y), 8, 16).arg(b.pixel(x, y), 8, 16).toStdString();
    return {};
}

// Light face strips of one size start from one drawing of their plain faces, with each glyph
// drawn on its face when that face is first needed: every strip is the one drawn frame by frame,
// for glyphs that keep within their face, that draw with the border's pen and brush as they find
// them, and that reach beyond their face above or below (cut at its edge, whatever the order
// the faces are asked for in).
TEST(FaceStrips, LightStripAsDrawnFrameByFrame)
{
    using Glyph = std::function<void(QPainter&, const QRectF&, const QColor&)>;
    const struct {
        const char* name;
        Glyph glyph;
    } glyphs[] = {
        {"none", Glyph()},
        {"line", [](QPainter& p, const QRectF& r, const QColor& c) {
             p.setPen(QPen(c, 1.6, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(r.left() + 3, r.center().y()), QPointF(r.right() - 3, r.center().y() + 2.3));
         }},
        {"pen as found", [](QPainter& p, const QRectF& r, const QColor&) {
             p.drawEllipse(r.center(), r.height() * 0.3, r.height() * 0.2);
             p.drawRect(r.adjusted(4.5, 4.5, -4.5, -4.5));
         }},
        {"filled and translucent", [](QPainter& p, const QRectF& r, const QColor& c) {
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(c.red(), c.green(), c.blue(), 140));
             p.drawPolygon(QPolygonF{r.topLeft() + QPointF(2.2, 3.1), r.center(), r.bottomLeft() + QPointF(5.7, -2.4)});
         }},
        {"beyond below", [](QPainter& p, const QRectF& r, const QColor& c) {
             p.setBrush(c);
             p.drawEllipse(QPointF(r.center().x(), r.bottom()), 4.5, 6.3);
         }},
        {"beyond above", [](QPainter& p, const QRectF& r, const QColor& c) {
             p.setPen(QPen(c, 2.5));
             p.drawLine(QPointF(r.left() + 1, r.top() - 3.5), QPointF(r.right() - 1, r.top() + 4));
         }},
        {"text", [](QPainter& p, const QRectF& r, const QColor& c) {
             p.setPen(c);
             p.drawText(r, Qt::AlignCenter, QStringLiteral("Ag"));
         }},
    };
    const QSize sizes[] = {{20, 20}, {80, 20}, {24, 24}, {13, 7}, {20, 20}, {1, 1}};
    for (const QSize& size : sizes)
        for (const auto& g : glyphs) {
            const QImage reference = lightStripFrameByFrame(size.width(), size.height(), g.glyph);
            EXPECT_EQ(firstDifference(Pictures::Painters::LightFaceStrip(size.width(), size.height(), g.glyph),
                                      reference),
                      "")
                << g.name << " " << size.width() << "x" << size.height();
            // Faces asked for from the last to the first, as a button shows them.
            const Pictures::Frames frames = Pictures::Painters::LightFaceStrip(size.width(), size.height(), g.glyph);
            for (int k = 4; k >= 0; --k)
                EXPECT_EQ(firstDifference(frame(frames.withFrame(k), k), frame(reference, k)), "")
                    << g.name << " " << size.width() << "x" << size.height() << " frame " << k << " first";
            EXPECT_EQ(firstDifference(frames.image(), reference), "") << g.name << " whole, last";
        }
}

// A face strip of the windows' picture buttons by name, drawn anew (not the kept one).
Pictures::Frames freshStrip(const QString& name)
{
    Pictures::Frames f = Pictures::Painters::ControlPicture(name);
    if (f.isNull())
        f = Pictures::Painters::ToolPicture(name);
    if (f.isNull())
        f = Pictures::Painters::VariationPicture(name);
    return f;
}

// A face strip draws a frame when it is first asked for: that frame is the whole strip's, the
// strip's other frames are left as they were (the disabled frame draws the normal one it is
// made from; the pressed glyph, sunk by a pixel, may reach into the disabled frame, which is made
// over it), and the frames asked for in any order make the whole strip, which is the one the
// kept picture of that name shows.
TEST(FaceStrips, FramesDrawnWhenFirstNeededAsTheWholeStrip)
{
    const char* names[] = {
        "colexport24", "compareall24", "exportbcs24", "exportpdf24", "fsexpandtab20", "genmax", "gencyan",
        "genmagenta", "genyellow", "genblack", "gradientswitch", "harmoniesI20", "harmoniesPDF20", "harmoniesH20",
        "harmoniesL20", "harmoniesC20", "harmoniesreset", "harmonyplay", "harmonystop", "info20", "infobubble24",
        "lock", "minus", "plus", "redobar", "undobar", "showMore", "showin3d24", "snormal", "sreverse", "cmnew",
        "cmopen", "cmsave", "cmplay", "cmstop", "cmhbars", "cmvbars", "cmsquares", "cmcircles", "cmpies",
        "cmmoire", "tabadd", "tabdeleteall", "tabremove", "showallFace", "paintFace", "revertFace", "undoFace",
        "redoFace", "saveFace", "printFace", "zeroFace", "face:80x20", "harmoniesH20140", "harmoniesL20140",
        "harmoniesC20140", "harmoniesG20140", "valuestab",
    };
    for (const char* n : names) {
        const QString name = QString::fromLatin1(n);
        const QImage whole = Pictures::Get(name);
        ASSERT_FALSE(whole.isNull()) << n;
        EXPECT_EQ(firstDifference(freshStrip(name).image(), whole), "") << n;
        for (int k = 0; k < 5; ++k) {
            const QImage start = freshStrip(name).withFrame(-1);
            const QImage one = freshStrip(name).withFrame(k);
            for (int j = 0; j < 5; ++j) {
                if (k == 2 && j == 3)
                    continue;
                const bool drawn = j == k || (k == 3 && j == 0);
                EXPECT_EQ(firstDifference(frame(one, j), frame(drawn ? whole : start, j)), "")
                    << n << ": frame " << j << " with frame " << k << " asked for";
            }
        }
        const Pictures::Frames backwards = freshStrip(name);
        for (int k = 4; k >= 0; --k)
            backwards.withFrame(k);
        EXPECT_EQ(firstDifference(backwards.image(), whole), "") << n << " backwards";
    }
}

}  // namespace
