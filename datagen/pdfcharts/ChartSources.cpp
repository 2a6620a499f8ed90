/*
 * Loads reference colour sets into Patch lists, using measured rows from CGATS files and named
 * colours from the X11 colour table. Each patch ends up with both L*a*b* values and an sRGB screen
 * colour. The side a source lacks is computed through one pair of littleCMS transforms between a
 * D50 Lab profile and sRGB. That pair is built on first use and shared by LabToScreen and
 * ScreenToLab. A file that cannot be opened gives an empty list.
 */
#include "ChartSources.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTextStream>
#include <lcms2.h>

namespace ChartSources {

namespace {
// A CGATS file's data rows as field-name -> text maps.
QVector<QHash<QString, QString>> ReadCgats(const QString& path)
{
    QVector<QHash<QString, QString>> rows;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QStringList fields;
    bool inFormat = false, inData = false;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    while (!f.atEnd()) {
        const QString line = QString::fromLatin1(f.readLine()).trimmed();
        if (line == QLatin1String("BEGIN_DATA_FORMAT")) {
            inFormat = true;
        } else if (line == QLatin1String("END_DATA_FORMAT")) {
            inFormat = false;
        } else if (line == QLatin1String("BEGIN_DATA")) {
            inData = true;
        } else if (line == QLatin1String("END_DATA")) {
            inData = false;
        } else if (inFormat) {
            // Field names from every format line are appended in order, so a format spread over
            // several lines still matches the data columns by position.
            fields += line.split(blanks, Qt::SkipEmptyParts);
        } else if (inData && !line.isEmpty()) {
            const QStringList values = line.split(blanks, Qt::SkipEmptyParts);
            QHash<QString, QString> row;
            for (int i = 0; i < fields.size() && i < values.size(); ++i)
                row.insert(fields.at(i), values.at(i));
            rows.append(row);
        }
    }
    return rows;
}

struct Transforms {
    cmsHTRANSFORM toScreen = nullptr;
    cmsHTRANSFORM toLab = nullptr;
    Transforms()
    {
        cmsHPROFILE lab = cmsCreateLab4Profile(cmsD50_xyY());
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        toScreen = cmsCreateTransform(lab, TYPE_Lab_DBL, srgb, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
        toLab = cmsCreateTransform(srgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
        cmsCloseProfile(lab);
        cmsCloseProfile(srgb);
    }
    ~Transforms()
    {
        cmsDeleteTransform(toScreen);
        cmsDeleteTransform(toLab);
    }
};

Transforms& TheTransforms()
{
    // A function-local static: the transforms are created on the first conversion and deleted at
    // program exit.
    static Transforms t;
    return t;
}
}

QColor LabToScreen(double L, double a, double b)
{
    cmsCIELab lab{L, a, b};
    double rgb[3] = {0, 0, 0};
    cmsDoTransform(TheTransforms().toScreen, &lab, rgb, 1);
    // The channels come back as fractions and are scaled, rounded and clamped, so an out-of-gamut
    // 1.02 gives 260 and then 255.
    auto ch = [](double v) { return std::clamp(int(v * 255.0 + 0.5), 0, 255); };
    return QColor(ch(rgb[0]), ch(rgb[1]), ch(rgb[2]));
}

void ScreenToLab(const QColor& c, double& L, double& a, double& b)
{
    double rgb[3] = {c.red() / 255.0, c.green() / 255.0, c.blue() / 255.0};
    cmsCIELab lab{};
    cmsDoTransform(TheTransforms().toLab, rgb, &lab, 1);
    L = lab.L;
    a = lab.a;
    b = lab.b;
}

QVector<Patch> Fogra39Patches()
{
    QVector<Patch> out;
    for (const auto& row : ReadCgats(QStringLiteral("/usr/share/color/icc/FOGRA39L.ti3"))) {
        Patch p;
        p.name = row.value("SAMPLE_ID");
        p.c = row.value("CMYK_C").toDouble();
        p.m = row.value("CMYK_M").toDouble();
        p.y = row.value("CMYK_Y").toDouble();
        p.k = row.value("CMYK_K").toDouble();
        p.L = row.value("LAB_L").toDouble();
        p.a = row.value("LAB_A").toDouble();
        p.b = row.value("LAB_B").toDouble();
        // The screen colour comes from the measured Lab values, not from the CMYK.
        p.screen = LabToScreen(p.L, p.a, p.b);
        out.append(p);
    }
    return out;
}

QVector<Patch> CameraChart24()
{
    QVector<Patch> out;
    for (const auto& row : ReadCgats(QStringLiteral("/usr/share/color/argyll/ref/ColorChecker.cie"))) {
        Patch p;
        p.name = row.value("SAMPLE_ID");
        p.L = row.value("LAB_L").toDouble();
        p.a = row.value("LAB_A").toDouble();
        p.b = row.value("LAB_B").toDouble();
        p.screen = LabToScreen(p.L, p.a, p.b);
        out.append(p);
    }
    return out;
}

QVector<Patch> X11Colours()
{
    QVector<Patch> out;
    QFile f(QStringLiteral("/usr/share/X11/rgb.txt"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    QSet<QString> seen;
    // Three integers, then a name. Lines that do not match, such as comments, are skipped, and the
    // lazy group keeps trailing blanks out of the name.
    static const QRegularExpression entry(QStringLiteral("^\\s*(\\d+)\\s+(\\d+)\\s+(\\d+)\\s+(.+?)\\s*$"));
    while (!f.atEnd()) {
        const auto m = entry.match(QString::fromLatin1(f.readLine()));
        if (!m.hasMatch())
            continue;
        const QString name = m.captured(4);
        // Keep "DarkSlateGray" and drop "dark slate gray", "darkslategray" and "...grey".
        const QString key = name.toLower().remove(' ').replace("grey", "gray");
        // Spaced names are rejected before their key is recorded, so a spaced spelling listed
        // first does not block the joined one after it. Among joined spellings the first listed
        // wins, so LightGray is kept over a later LightGrey.
        if (seen.contains(key) || name.contains(' '))
            continue;
        seen.insert(key);
        Patch p;
        p.name = name;
        p.screen = QColor(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        // Lab is computed from the 8-bit colour, the reverse direction of the CGATS sources.
        ScreenToLab(p.screen, p.L, p.a, p.b);
        out.append(p);
    }
    return out;
}

}
