#pragma once
#include "platform/pdf/PDFCanvas.h"
#include <QString>

// Widths and line heights of the standard Helvetica faces, from the writer's own
// metrics, so that layout and file agree to the point. Safe to call from any thread.
namespace StandardFontMetrics {

// Width in points of one line of text at the given size. Characters outside the
// font's encoding are measured as the writer draws them (see PDFTextEncoding).
double TextWidth(const QString& text, PDFCanvas::FontStyle style, double size);

// Ascent plus descent at the given size.
double LineHeight(PDFCanvas::FontStyle style, double size);

// "Helvetica", "Helvetica-Bold", "Helvetica-Oblique" or "Helvetica-BoldOblique".
const char* FontName(PDFCanvas::FontStyle style);

PDFCanvas::FontStyle StyleOf(bool bold, bool italic);

}
