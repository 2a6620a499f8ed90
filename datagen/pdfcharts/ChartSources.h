#pragma once
#include <QColor>
#include <QString>
#include <QVector>

// The open data the charts are drawn from. Each reader returns an empty list when its
// Debian file is missing.
namespace ChartSources {

struct Patch {
    QString name;
    double c = 0, m = 0, y = 0, k = 0;   // percent, CMYK patches only
    double L = 0, a = 0, b = 0;          // D50
    QColor screen;                       // sRGB, for RGB pages
};

// icc-profiles-free: /usr/share/color/icc/FOGRA39L.ti3 (offset, coated paper), in file order.
QVector<Patch> Fogra39Patches();
// argyll-ref: the 24-field camera chart /usr/share/color/argyll/ref/ColorChecker.cie (L*a*b* D50).
QVector<Patch> CameraChart24();
// x11-common: /usr/share/X11/rgb.txt, one entry per colour name without spelling variants.
QVector<Patch> X11Colours();

// sRGB of an L*a*b* (D50) colour, relative colorimetric, through LittleCMS.
QColor LabToScreen(double L, double a, double b);
// L*a*b* (D50) of an sRGB colour.
void ScreenToLab(const QColor& rgb, double& L, double& a, double& b);

}
