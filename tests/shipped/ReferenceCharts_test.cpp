// The reference charts of argyll-ref as the generator reads them, and as shipped.
#include "PrintModel.h"
#include "Sources.h"

#include "systems/BcsFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// A chart file in the layout of argyll-ref: a descriptor, then one patch per line.
QString writeChart(const QTemporaryDir& dir, const QString& descriptor, const QString& format, const QString& rows)
{
    const QString path = dir.filePath(QStringLiteral("chart.cie"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    f.write(QStringLiteral("IT8.7/2\nORIGINATOR \"Testlabor\"\nDESCRIPTOR \"%1\"\n\nNUMBER_OF_FIELDS 4\n"
                           "BEGIN_DATA_FORMAT\nSAMPLE_ID %2\nEND_DATA_FORMAT\n\nNUMBER_OF_SETS 2\nBEGIN_DATA\n%3END_DATA\n")
                .arg(descriptor, format, rows)
                .toUtf8());
    return path;
}

// XYZ relative to D65 are adapted to D50, so the D65 white and a grey of it come out neutral;
// without the D65 note, and for L*a*b* columns, the values are taken as they stand.
TEST(ReferenceCharts, XyzOfAD65ChartAreAdaptedToD50)
{
    struct Case {
        const char* descriptor;
        const char* format;
        const char* rows;
        double L1, a1, b1, L2, a2, b2;
    };
    const Case cases[] = {
        {"Testtafel (D65)", "XYZ_X XYZ_Y XYZ_Z", "W1 95.047 100 108.883\nG1 19.0094 20 21.7766\n",
         100, 0, 0, 51.84, 0, 0},
        {"Testtafel", "XYZ_X XYZ_Y XYZ_Z", "W1 96.42 100 82.49\nB1 95.047 100 108.883\n", 100, 0, 0, 100, -2.38, -19.39},
        {"Testtafel (D65)", "LAB_L LAB_A LAB_B", "W1 95.5 0.5 -1.5\nR1 40 55 30\n", 95.5, 0.5, -1.5, 40, 55, 30},
    };
    const LabToSRGB srgb;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.descriptor) + " / " + c.format);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path =
            writeChart(dir, QLatin1String(c.descriptor), QLatin1String(c.format), QLatin1String(c.rows));
        const TextColourFile f = MakeReferenceChart(path, QStringLiteral("Testtafel"), srgb);
        ASSERT_TRUE(f.ok()) << qPrintable(f.error);
        ASSERT_EQ(f.lines.size(), 2);
        const double expected[2][3] = {{c.L1, c.a1, c.b1}, {c.L2, c.a2, c.b2}};
        for (int r = 0; r < 2; ++r) {
            const QStringList v = f.lines[r].split(u'\t');
            ASSERT_EQ(v.size(), 4) << qPrintable(f.lines[r]);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(v[k + 1].toDouble(), expected[r][k], 0.1) << qPrintable(f.lines[r]);
        }
    }
}

// The lightest patch of every shipped reference chart is its white or light grey: near neutral
// (a measured paper white may be a little warm, never far off towards blue).
TEST(ReferenceCharts, ShippedChartsHaveANeutralWhite)
{
    for (const char* chart : {"A24", "B50", "C35", "D24", "E48"}) {
        const QString path =
            QStringLiteral(TAVORIN_SOURCE_DIR "/data/Colour Systems/Referenztafel %1.bcs").arg(QLatin1String(chart));
        SCOPED_TRACE(qPrintable(path));
        std::vector<BcsFile::Record> records;
        ASSERT_EQ(BcsFile::ReadFile(path, records), BcsFile::ReadStatus::Ok);
        ASSERT_FALSE(records.empty());
        const auto white = *std::max_element(records.begin(), records.end(),
                                             [](const auto& x, const auto& y) { return x.L < y.L; });
        EXPECT_GT(white.L, 85.f) << qPrintable(white.name);
        EXPECT_LT(std::hypot(white.a, white.b), 6.f) << qPrintable(white.name) << " " << white.a << " " << white.b;
    }
}

}
