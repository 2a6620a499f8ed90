/*
 * Measures text with the PDF writer's own metrics: one private writer document, built on first use
 * and kept for the program's life, holds the four Helvetica faces and Symbol. Every measuring call
 * holds the mutex while it uses that shared document, and TextWidth splits text into the same
 * PDFTextEncoding runs the writer draws.
 */
#include "platform/pdf/StandardFontMetrics.h"
#include "platform/pdf/PDFTextEncoding.h"

#include <QMutex>
#include <hpdf.h>

namespace StandardFontMetrics {

namespace {
// One private writer document whose fonts answer every measuring call.
struct Fonts {
    HPDF_Doc doc = nullptr;
    HPDF_Font face[4] = {};
    HPDF_Font symbol = nullptr;
    Fonts()
    {
        doc = HPDF_New(nullptr, nullptr);
        // Each face sits at the index of its FontStyle value, the index TextWidth and LineHeight
        // read, so a style must cast to 0..3.
        for (int i = 0; i < 4; ++i)
            face[i] = HPDF_GetFont(doc, FontName(static_cast<PDFCanvas::FontStyle>(i)), "WinAnsiEncoding");
        symbol = HPDF_GetFont(doc, "Symbol", nullptr);
    }
    ~Fonts() { HPDF_Free(doc); }
};

QMutex mutex;
Fonts& TheFonts()
{
    static Fonts fonts;
    return fonts;
}

double RunWidth(HPDF_Font font, const QByteArray& bytes, double size)
{
    HPDF_TextWidth w = HPDF_Font_TextWidth(font, reinterpret_cast<const HPDF_BYTE*>(bytes.constData()),
                                           static_cast<HPDF_UINT>(bytes.size()));
    // Widths come in thousandths of the text size: a run reported as 2500 wide at 12 points is 30
    // points.
    return w.width * size / 1000.0;
}
}

const char* FontName(PDFCanvas::FontStyle style)
{
    switch (style) {
    case PDFCanvas::FontStyle::Bold: return "Helvetica-Bold";
    case PDFCanvas::FontStyle::Italic: return "Helvetica-Oblique";
    case PDFCanvas::FontStyle::BoldItalic: return "Helvetica-BoldOblique";
    default: return "Helvetica";
    }
}

PDFCanvas::FontStyle StyleOf(bool bold, bool italic)
{
    if (bold && italic)
        return PDFCanvas::FontStyle::BoldItalic;
    if (bold)
        return PDFCanvas::FontStyle::Bold;
    if (italic)
        return PDFCanvas::FontStyle::Italic;
    return PDFCanvas::FontStyle::Plain;
}

double TextWidth(const QString& text, PDFCanvas::FontStyle style, double size)
{
    QMutexLocker lock(&mutex);
    Fonts& f = TheFonts();
    double width = 0;
    for (const PDFTextEncoding::Run& run : PDFTextEncoding::Runs(text))
        width += RunWidth(run.Symbol ? f.symbol : f.face[static_cast<int>(style)], run.Bytes, size);
    return width;
}

double LineHeight(PDFCanvas::FontStyle style, double size)
{
    QMutexLocker lock(&mutex);
    HPDF_Font font = TheFonts().face[static_cast<int>(style)];
    // The descent is negative, so subtracting it adds its size: an ascent of 700 and descent of
    // -200 at 10 points give 9 points.
    return (HPDF_Font_GetAscent(font) - HPDF_Font_GetDescent(font)) * size / 1000.0;
}

}
