#pragma once
// How a button face reads to the eye, for tests of disabled looks. A face is measured over its
// opaque pixels only (alpha from the picture, or a separate mask where black is opaque).
#include <QColor>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>

namespace FaceLook {

struct Measure {
    double mean = 0;     // mean grey level, 0 to 255
    double contrast = 0; // standard deviation of the grey level: how much the glyph stands out
    int chroma = 0;      // the most colourful pixel: max - min of its red, green and blue
};

// `mask` null: the face's own alpha decides which pixels count.
inline Measure Measured(const QImage& face, const QImage& mask = QImage())
{
    const QImage f = face.convertToFormat(QImage::Format_ARGB32);
    const QImage m = mask.isNull() ? QImage() : mask.convertToFormat(QImage::Format_RGB32);
    double sum = 0, squares = 0, n = 0;
    Measure out;
    for (int y = 0; y < f.height(); ++y)
        for (int x = 0; x < f.width(); ++x) {
            const QRgb px = f.pixel(x, y);
            if (m.isNull() ? qAlpha(px) < 128 : qGray(m.pixel(x, y)) > 127)
                continue;
            const double g = qGray(px);
            sum += g;
            squares += g * g;
            ++n;
            const int hi = std::max({qRed(px), qGreen(px), qBlue(px)});
            const int lo = std::min({qRed(px), qGreen(px), qBlue(px)});
            out.chroma = std::max(out.chroma, hi - lo);
        }
    if (n > 0) {
        out.mean = sum / n;
        out.contrast = std::sqrt(std::max(0.0, squares / n - out.mean * out.mean));
    }
    return out;
}

// A disabled face reads as disabled beside its enabled face on the tool windows' light
// backdrop: its glyph has at most half the contrast, it carries no colour, and the face is
// light (a dark tile stays a dark, active-looking tile however faint its glyph). Empty when it
// does, else what gives it away.
inline QString DisabledLookFault(const Measure& enabled, const Measure& disabled)
{
    QString why;
    if (disabled.contrast > 0.5 * enabled.contrast)
        why += QStringLiteral("contrast %1 of %2; ").arg(disabled.contrast, 0, 'f', 1).arg(enabled.contrast, 0, 'f', 1);
    if (disabled.chroma > 24)
        why += QStringLiteral("colour %1; ").arg(disabled.chroma);
    if (disabled.mean < 140)
        why += QStringLiteral("dark face %1; ").arg(disabled.mean, 0, 'f', 1);
    return why;
}

// A picture button's shown face (mask as alpha) against frame 0 of its five-frame strip.
inline QString DisabledButtonFault(const QImage& strip, const QImage& shown)
{
    const int h = strip.height() / 5;
    return DisabledLookFault(Measured(strip.copy(0, 0, strip.width(), h), strip.copy(0, 4 * h, strip.width(), h)),
                             Measured(shown));
}

}  // namespace FaceLook
