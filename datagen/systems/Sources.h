#pragma once
#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class PrintModel;
class LabToSRGB;

// Where the open data lies on a Debian system (packages icc-profiles-free, argyll-ref,
// x11-common). Each can be moved with an environment variable for tests.
namespace DataPaths {
QString IccFolder();     // TAVORIN_ICC_DIR, default /usr/share/color/icc
QString ArgyllRef();     // TAVORIN_ARGYLL_REF_DIR, default /usr/share/color/argyll/ref
QString X11RgbTxt();     // TAVORIN_X11_RGB, default /usr/share/X11/rgb.txt
}

// One measured patch of a CMYK characterization data set (.ti3): percentages and L*a*b* D50.
struct CmykPatch {
    int sample = 0;
    int c = 0, m = 0, y = 0, k = 0;
    double L = 0, a = 0, b = 0;
};

std::vector<CmykPatch> ReadCharacterization(const QString& ti3Path, QString* error);

// Name of handbook entry i (from 0): page, row and column of the patch (3, 2 and 2 digits,
// 100 patches a page in rows of ten), then C, M, Y, K with three digits each: 19 characters.
QString HandbookName(int index, int c, int m, int y, int k);
// Name of a print-standard chart entry: nine "x" and C, M, Y, K: 21 characters.
QString StandardChartName(int c, int m, int y, int k);
QString CmykDigits(int c, int m, int y, int k);

// A text colour file to be imported: tab-separated lines of name and three values.
struct TextColourFile {
    QString baseName;           // file name without extension, also the display name
    QString extension;          // "clf", "usr", "jqv", "rgb" or "fog"
    QStringList lines;
    std::vector<QColor> swatches;  // sRGB previews of the colours, in file order (artwork)
    QString error;              // set when the source could not be read

    bool ok() const { return error.isEmpty(); }
    QString fileName() const { return baseName + u'.' + extension; }
};

QString LabLine(const QString& name, double L, double a, double b);

// Handbook table ("fog"): every patch of a characterization file, in file order.
// A printer's handbook holds what can be printed: only the patches whose total area coverage
// (C + M + Y + K, in percent) is at most maxCoverage, in file order, numbered in that order.
TextColourFile MakeHandbook(const QString& ti3Path, const QString& baseName, const LabToSRGB& srgb, int maxCoverage);
// The same patches as a CMYK chart ("jqv") with the 21-character print-standard names.
TextColourFile MakeStandardChart(const QString& ti3Path, const QString& baseName, const LabToSRGB& srgb);
// A reference chart of argyll-ref (.cie) as a colour list ("clf"), named by its sample ids.
TextColourFile MakeReferenceChart(const QString& ciePath, const QString& baseName, const LabToSRGB& srgb);
// X11 colour names as an RGB list ("usr"); spelling variants of one name are kept once.
TextColourFile MakeX11Names(const QString& rgbTxtPath, const QString& baseName);
// CSS named colours as an RGB list ("usr").
TextColourFile MakeCssNames(const QString& baseName);
// CIELAB atlas ("clf"): hue in steps of 15 degrees, lightness 20..90 and chroma in steps of
// 10, the colours inside sRGB; and a grey scale.
TextColourFile MakeLabAtlas(const QString& baseName, const LabToSRGB& srgb);
// CMYK chart ("jqv") from the print model: 24 pages (yellow 0..100 by 20 times black 0..60
// by 20), rows magenta and columns cyan 0..100 by 10; 18-character names PPRRCC+CMYK.
TextColourFile MakeCmykChart(const QString& baseName, const PrintModel& model, const LabToSRGB& srgb);
// RGB chart ("rgb") of the 216 web colours: pages blue, rows green, columns red (steps of 51);
// 15-character names PPRRCC+RRRGGGBBB; L*a*b* from rgbToLab.
TextColourFile MakeRgbChart(const QString& baseName,
                            const std::function<void(int r, int g, int b, double& L, double& A, double& B)>& rgbToLab);
