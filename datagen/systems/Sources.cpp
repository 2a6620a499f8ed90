/*
 * Builds the program's text colour files from open data and computed grids. The sources are CGATS
 * measurement files, rgb.txt, Qt's colour names, and Lab and CMYK grids. Each builder returns a
 * TextColourFile with one tab-separated line per colour (a name, then Lab or RGB values) and a
 * parallel list of preview colours in the same order. Problems are reported in its error text. Lab
 * previews go through the shared LabToSRGB and are clamped to 0..255, while RGB files preview
 * their own values. Environment variables can override the data folders.
 */
#include "Sources.h"

#include "Cgats.h"
#include "PrintModel.h"
#include "colour/BradfordCAT.h"
#include "platform/text/NumberText.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

QString envOr(const char* name, const QString& fallback)
{
    const QString v = qEnvironmentVariable(name);
    // An unset variable and an empty one both fall back.
    return v.isEmpty() ? fallback : v;
}

QString digits(int v, int width) { return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0')); }

QColor previewOf(const LabToSRGB& srgb, double L, double a, double b)
{
    double rgb[3];
    srgb.Convert(L, a, b, rgb);
    // Each channel is rounded to 0..255 and clamped, so an out-of-gamut Lab colour shows the
    // nearest channel limits. For example, 1.02 gives 260, which becomes 255.
    auto ch = [](double v) { return std::clamp(static_cast<int>(std::lround(v * 255.0)), 0, 255); };
    return QColor(ch(rgb[0]), ch(rgb[1]), ch(rgb[2]));
}

}

namespace DataPaths {
QString IccFolder() { return envOr("TAVORIN_ICC_DIR", QStringLiteral("/usr/share/color/icc")); }
QString ArgyllRef() { return envOr("TAVORIN_ARGYLL_REF_DIR", QStringLiteral("/usr/share/color/argyll/ref")); }
QString X11RgbTxt() { return envOr("TAVORIN_X11_RGB", QStringLiteral("/usr/share/X11/rgb.txt")); }
}

// Requires all seven CMYK_* and LAB_* columns. SAMPLE_ID is optional; without it, rows are
// numbered from 1. On any error, returns an empty list and sets *error when one is given.
std::vector<CmykPatch> ReadCharacterization(const QString& ti3Path, QString* error)
{
    std::vector<CmykPatch> out;
    const CgatsTable t = ReadCgats(ti3Path);
    if (!t.ok()) {
        if (error) *error = t.error;
        return out;
    }
    const int id = t.column(QStringLiteral("SAMPLE_ID"));
    const int cc = t.column(QStringLiteral("CMYK_C")), cm = t.column(QStringLiteral("CMYK_M"));
    const int cy = t.column(QStringLiteral("CMYK_Y")), ck = t.column(QStringLiteral("CMYK_K"));
    const int cl = t.column(QStringLiteral("LAB_L")), ca = t.column(QStringLiteral("LAB_A"));
    const int cb = t.column(QStringLiteral("LAB_B"));
    if (cc < 0 || cm < 0 || cy < 0 || ck < 0 || cl < 0 || ca < 0 || cb < 0) {
        if (error) *error = QStringLiteral("%1 has no CMYK_* and LAB_* columns").arg(ti3Path);
        return out;
    }
    int n = 0;
    for (const QStringList& row : t.rows) {
        CmykPatch p;
        p.sample = id >= 0 ? static_cast<int>(t.number(row, id)) : n + 1;
        // CMYK is rounded to whole percent (39.6 becomes 40), since names and coverage sums use
        // integers.
        p.c = static_cast<int>(std::lround(t.number(row, cc)));
        p.m = static_cast<int>(std::lround(t.number(row, cm)));
        p.y = static_cast<int>(std::lround(t.number(row, cy)));
        p.k = static_cast<int>(std::lround(t.number(row, ck)));
        p.L = t.number(row, cl);
        p.a = t.number(row, ca);
        p.b = t.number(row, cb);
        out.push_back(p);
        ++n;
    }
    return out;
}

// Each ink is written as three zero-padded digits: (5, 40, 100, 0) gives "005040100000".
QString CmykDigits(int c, int m, int y, int k) { return digits(c, 3) + digits(m, 3) + digits(y, 3) + digits(k, 3); }

QString HandbookName(int index, int c, int m, int y, int k)
{
    // The 0-based index is split into a page of 100, a row of 10 and a column, all 1-based. Index
    // 237 gives "003", "04" and "08", followed by the CMYK digits.
    return digits(index / 100 + 1, 3) + digits((index % 100) / 10 + 1, 2) + digits(index % 10 + 1, 2) +
           CmykDigits(c, m, y, k);
}

// A fixed nine-character prefix stands in the place of a position.
QString StandardChartName(int c, int m, int y, int k) { return QStringLiteral("xxxxxxxxx") + CmykDigits(c, m, y, k); }

QString LabLine(const QString& name, double L, double a, double b)
{
    return name + u'\t' + NumberText::Str(L) + u'\t' + NumberText::Str(a) + u'\t' + NumberText::Str(b);
}

TextColourFile MakeHandbook(const QString& ti3Path, const QString& baseName, const LabToSRGB& srgb, int maxCoverage)
{
    TextColourFile f{baseName, QStringLiteral("fog"), {}, {}, {}};
    const auto patches = ReadCharacterization(ti3Path, &f.error);
    int kept = 0;
    for (const CmykPatch& p : patches) {
        // maxCoverage limits the summed ink. With 300, a patch of 100/100/100/10 (310) is skipped.
        // Names count only kept patches, so positions stay without gaps.
        if (p.c + p.m + p.y + p.k > maxCoverage)
            continue;
        f.lines << LabLine(HandbookName(kept++, p.c, p.m, p.y, p.k), p.L, p.a, p.b);
        f.swatches.push_back(previewOf(srgb, p.L, p.a, p.b));
    }
    return f;
}

TextColourFile MakeStandardChart(const QString& ti3Path, const QString& baseName, const LabToSRGB& srgb)
{
    TextColourFile f{baseName, QStringLiteral("jqv"), {}, {}, {}};
    const auto patches = ReadCharacterization(ti3Path, &f.error);
    for (const CmykPatch& p : patches) {
        f.lines << LabLine(StandardChartName(p.c, p.m, p.y, p.k), p.L, p.a, p.b);
        f.swatches.push_back(previewOf(srgb, p.L, p.a, p.b));
    }
    return f;
}

TextColourFile MakeReferenceChart(const QString& ciePath, const QString& baseName, const LabToSRGB& srgb)
{
    TextColourFile f{baseName, QStringLiteral("clf"), {}, {}, {}};
    const CgatsTable t = ReadCgats(ciePath);
    if (!t.ok()) {
        f.error = t.error;
        return f;
    }
    int id = t.column(QStringLiteral("SAMPLE_ID"));
    // Some files name their samples only by SAMPLE_LOC.
    if (id < 0) id = t.column(QStringLiteral("SAMPLE_LOC"));
    const int cl = t.column(QStringLiteral("LAB_L")), ca = t.column(QStringLiteral("LAB_A"));
    const int cb = t.column(QStringLiteral("LAB_B"));
    const int cx = t.column(QStringLiteral("XYZ_X")), cyy = t.column(QStringLiteral("XYZ_Y"));
    const int cz = t.column(QStringLiteral("XYZ_Z"));
    const bool hasLab = cl >= 0 && ca >= 0 && cb >= 0;
    // Lab columns are preferred; XYZ is only needed when Lab is absent.
    if (id < 0 || (!hasLab && (cx < 0 || cyy < 0 || cz < 0))) {
        f.error = QStringLiteral("%1 has no sample names or colour values").arg(ciePath);
        return f;
    }
    // Some charts give XYZ relative to D65 and say so only in their descriptor (their white
    // patch has the chromaticity of D65); taken as D50 values, every colour turns blue.
    static const QRegularExpression d65(QStringLiteral("\\bD65\\b"));
    // The D65 test applies only to XYZ input; Lab columns are taken as given.
    const bool fromD65 = !hasLab && d65.match(t.keywords.value(QStringLiteral("DESCRIPTOR"))).hasMatch();
    // Bradford matrix from the white with xy 0.3127, 0.3290 (D65) to D50. It is built once and
    // applied only when fromD65 holds.
    const std::array<double, 9> toD50 = BradfordCAT::ToD50(0.3127, 0.3290);
    for (const QStringList& row : t.rows) {
        double L, a, b;
        if (hasLab) {
            L = t.number(row, cl);
            a = t.number(row, ca);
            b = t.number(row, cb);
        } else {
            double X = t.number(row, cx), Y = t.number(row, cyy), Z = t.number(row, cz);
            if (fromD65) BradfordCAT::Apply(toD50, X, Y, Z, X, Y, Z);
            XYZToLabD50(X, Y, Z, L, a, b);
        }
        // row[id] is in range because ReadCgats keeps only rows at least as long as the format.
        f.lines << LabLine(row[id], L, a, b);
        f.swatches.push_back(previewOf(srgb, L, a, b));
    }
    return f;
}

TextColourFile MakeX11Names(const QString& rgbTxtPath, const QString& baseName)
{
    TextColourFile f{baseName, QStringLiteral("usr"), {}, {}, {}};
    QFile file(rgbTxtPath);
    if (!file.open(QIODevice::ReadOnly)) {
        f.error = QStringLiteral("cannot open %1").arg(rgbTxtPath);
        return f;
    }
    // Three integers, then the name. The lazy capture before \s*$ trims trailing blanks and a
    // stray \r.
    static const QRegularExpression lineRe(QStringLiteral("^\\s*(\\d+)\\s+(\\d+)\\s+(\\d+)\\s+(.+?)\\s*$"));
    QSet<QString> seen;
    const QStringList lines = QString::fromLatin1(file.readAll()).split(u'\n');
    for (const QString& line : lines) {
        // rgb.txt lines starting with '!' are comments.
        if (line.startsWith(u'!')) continue;
        const auto m = lineRe.match(line);
        if (!m.hasMatch()) continue;
        const QString name = m.captured(4);
        // "DarkSlateGray", "dark slate gray" and "dark slate grey" are one colour name.
        QString key = name.toLower().remove(u' ');
        // The first spelling in file order wins. "dark slate grey" gives the key "darkslategray"
        // and collides with DarkSlateGray.
        key.replace(QLatin1String("grey"), QLatin1String("gray"));
        if (seen.contains(key)) continue;
        seen.insert(key);
        const int r = m.captured(1).toInt(), g = m.captured(2).toInt(), b = m.captured(3).toInt();
        f.lines << name + u'\t' + QString::number(r) + u'\t' + QString::number(g) + u'\t' + QString::number(b);
        f.swatches.push_back(QColor(r, g, b));
    }
    // An error is set only when no line parsed, for example when the file is empty.
    if (f.lines.isEmpty()) f.error = QStringLiteral("no colours in %1").arg(rgbTxtPath);
    return f;
}

TextColourFile MakeCssNames(const QString& baseName)
{
    TextColourFile f{baseName, QStringLiteral("usr"), {}, {}, {}};
    // Qt knows the SVG colour keywords, which CSS took over; CSS added "rebeccapurple".
    QStringList names = QColor::colorNames();
    // "transparent" is no colour of its own, so it is removed.
    names.removeAll(QStringLiteral("transparent"));
    if (!names.contains(QStringLiteral("rebeccapurple"))) names << QStringLiteral("rebeccapurple");
    // Sorted, so the output order does not depend on the order of Qt's list.
    names.sort();
    for (const QString& name : names) {
        // rebeccapurple gets explicit values because it may have been appended above rather than
        // taken from Qt's list.
        const QColor c = name == QLatin1String("rebeccapurple") ? QColor(0x66, 0x33, 0x99) : QColor::fromString(name);
        f.lines << name + u'\t' + QString::number(c.red()) + u'\t' + QString::number(c.green()) + u'\t' +
                       QString::number(c.blue());
        f.swatches.push_back(c);
    }
    return f;
}

TextColourFile MakeLabAtlas(const QString& baseName, const LabToSRGB& srgb)
{
    TextColourFile f{baseName, QStringLiteral("clf"), {}, {}, {}};
    // Eleven neutral greys from L 0 to 100, named like "Grau L050".
    for (int L = 0; L <= 100; L += 10) {
        f.lines << LabLine(QStringLiteral("Grau L%1").arg(L, 3, 10, QLatin1Char('0')), L, 0, 0);
        f.swatches.push_back(previewOf(srgb, L, 0, 0));
    }
    const double pi = std::acos(-1.0);
    // 24 hues × 8 lightness steps × 15 chroma steps give 2880 candidates; only in-gamut ones are
    // kept, in the order hue, lightness, chroma.
    for (int h = 0; h < 360; h += 15) {
        for (int L = 20; L <= 90; L += 10) {
            for (int C = 10; C <= 150; C += 10) {
                const double rad = h * pi / 180.0;
                // Rounded to hundredths so that the file's values are the ones the name promises.
                const double a = std::round(C * std::cos(rad) * 100.0) / 100.0;
                const double b = std::round(C * std::sin(rad) * 100.0) / 100.0;
                // The gamut test uses the rounded a and b, which are the values actually written.
                if (!srgb.InGamut(L, a, b)) continue;
                const QString name = QStringLiteral("H%1 L%2 C%3")
                                         .arg(h, 3, 10, QLatin1Char('0'))
                                         .arg(L, 3, 10, QLatin1Char('0'))
                                         .arg(C, 3, 10, QLatin1Char('0'));
                f.lines << LabLine(name, L, a, b);
                f.swatches.push_back(previewOf(srgb, L, a, b));
            }
        }
    }
    return f;
}

TextColourFile MakeCmykChart(const QString& baseName, const PrintModel& model, const LabToSRGB& srgb)
{
    TextColourFile f{baseName, QStringLiteral("jqv"), {}, {}, {}};
    int page = 0;
    // Same page order as CmykChart in main.cpp, yellow outer and black inner, so page 10 is Y40
    // K20. The result is 24 pages of 121 lines, 2904 in all.
    for (int y = 0; y <= 100; y += 20) {
        for (int k = 0; k <= 60; k += 20) {
            ++page;
            for (int mi = 0; mi <= 10; ++mi) {
                for (int ci = 0; ci <= 10; ++ci) {
                    const int c = ci * 10, m = mi * 10;
                    double L, a, b;
                    // The model must be open, because CMYKToLab does not check.
                    model.CMYKToLab(c, m, y, k, L, a, b);
                    // Page 10 with magenta 30 and cyan 50 gives "10" "04" "06" followed by
                    // "050030040020".
                    const QString name = digits(page, 2) + digits(mi + 1, 2) + digits(ci + 1, 2) + CmykDigits(c, m, y, k);
                    f.lines << LabLine(name, L, a, b);
                    f.swatches.push_back(previewOf(srgb, L, a, b));
                }
            }
        }
    }
    return f;
}

TextColourFile MakeRgbChart(const QString& baseName,
                            const std::function<void(int r, int g, int b, double& L, double& A, double& B)>& rgbToLab)
{
    TextColourFile f{baseName, QStringLiteral("rgb"), {}, {}, {}};
    // Blue outer, then green, then red, matching the page order of WebChart in main.cpp.
    for (int bi = 0; bi < 6; ++bi) {
        for (int gi = 0; gi < 6; ++gi) {
            for (int ri = 0; ri < 6; ++ri) {
                const int r = ri * 51, g = gi * 51, b = bi * 51;
                double L, A, B;
                // The caller supplies the RGB-to-Lab conversion.
                rgbToLab(r, g, b, L, A, B);
                // r 102, g 51, b 255 gives "06" "02" "03" "102" "051" "255", that is
                // "060203102051255".
                const QString name = digits(bi + 1, 2) + digits(gi + 1, 2) + digits(ri + 1, 2) + digits(r, 3) +
                                     digits(g, 3) + digits(b, 3);
                f.lines << LabLine(name, L, A, B);
                // The preview is the RGB value itself, not a round trip through Lab.
                f.swatches.push_back(QColor(r, g, b));
            }
        }
    }
    return f;
}
