// The shipped CMYK and RGB charts: every colour name decodes, through the program's chart-name
// decoder, to ink values whose colour is the colour stored under that name.
#include "PrintModel.h"
#include "Sources.h"

#include "colour/ColorEngineSetup.h"
#include "colour/CompleteColor.h"
#include "nearest/NextChartNames.h"
#include "systems/BcsFile.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Folder of the committed .bcs files, fixed at compile time from the source tree, so these tests
// read the repository's data and not an installed copy.
const QString SystemsDir = QStringLiteral(TAVORIN_SOURCE_DIR "/data/Colour Systems");
const QString ModelPath = QStringLiteral(TAVORIN_SOURCE_DIR "/datagen/model/FOGRA39L-model.icc");

// Reads <name>.bcs from SystemsDir. It uses EXPECT rather than ASSERT because a fatal assertion
// cannot return from a function with a value. On a failed read the failure is recorded and the
// records vector is returned as it stands, so a caller's loop may run no times.
std::vector<BcsFile::Record> readSystem(const char* name)
{
    std::vector<BcsFile::Record> records;
    EXPECT_EQ(BcsFile::ReadFile(SystemsDir + u'/' + QLatin1String(name) + QStringLiteral(".bcs"), records),
              BcsFile::ReadStatus::Ok)
        << name;
    EXPECT_FALSE(records.empty()) << name;
    return records;
}

// Each 18-character name of the CMYK chart is decoded to four ink values, and LimitValues must
// agree with that decoding. The model's L*a*b* for those inks must then match the stored colour
// within 0.001 of delta E 76, which ties every entry to this one model file.
TEST(ShippedCharts, ModelChartNamesGiveTheirColour)
{
    PrintModel model;
    QString error;
    ASSERT_TRUE(model.Open(ModelPath, &error)) << qPrintable(error);
    for (const BcsFile::Record& r : readSystem("CMYK Tafel Kunstdruck")) {
        SCOPED_TRACE(r.name.toStdString());
        ASSERT_EQ(r.name.size(), 18);
        ASSERT_TRUE(NextChartNames::IsNumeric(r.name));
        const auto v = NextChartNames::GetTavorinValues(r.name);
        EXPECT_EQ(NextChartNames::LimitValues(r.name), (std::array<int32_t, 4>{v[0], v[1], v[2], v[3]}));
        double L, a, b;
        model.CMYKToLab(v[0], v[1], v[2], v[3], L, a, b);
        EXPECT_LE(DeltaE76(r.L, r.a, r.b, L, a, b), 0.001);
    }
}

// The two print-standard charts use 21-character names. When their characterization file is
// present, entry i must carry the inks and the L*a*b* of patch i, in file order.
TEST(ShippedCharts, StandardChartNamesGiveTheirMeasuredPatch)
{
    struct Chart { const char* name; const char* ti3; };
    int compared = 0;
    for (const Chart& c : {Chart{"FOGRA39L Kunstdruck", "FOGRA39L.ti3"}, Chart{"FOGRA29L Naturpapier", "FOGRA29L.ti3"}}) {
        const auto records = readSystem(c.name);
        const QString ti3 = DataPaths::IccFolder() + u'/' + QLatin1String(c.ti3);
        std::vector<CmykPatch> patches;
        // Without the .ti3 file only the names are checked; compared counts the charts whose
        // patches were compared, and the test is skipped only when no chart was compared.
        if (QFileInfo::exists(ti3)) {
            patches = ReadCharacterization(ti3, nullptr);
            ASSERT_EQ(patches.size(), records.size()) << c.name;
            ++compared;
        }
        for (size_t i = 0; i < records.size(); ++i) {
            const BcsFile::Record& r = records[i];
            SCOPED_TRACE(QStringLiteral("%1 entry %2 \"%3\"").arg(QLatin1String(c.name)).arg(i).arg(r.name).toStdString());
            ASSERT_EQ(r.name.size(), 21);
            ASSERT_TRUE(NextChartNames::IsNumeric(r.name));
            // The print-standard layout: no position, values at characters 10 to 21.
            EXPECT_EQ(NextChartNames::BuildTavorinPosition(QStringLiteral("FOG"), r.name).ColorPosition, QString());
            if (patches.empty()) continue;
            const auto v = NextChartNames::GetTavorinValues(r.name);
            EXPECT_EQ(v[0], patches[i].c);
            EXPECT_EQ(v[1], patches[i].m);
            EXPECT_EQ(v[2], patches[i].y);
            EXPECT_EQ(v[3], patches[i].k);
            // The patch's double is cast to float before the exact comparison, so an entry written
            // from that patch at float precision compares equal.
            EXPECT_EQ(r.L, static_cast<float>(patches[i].L));
            EXPECT_EQ(r.a, static_cast<float>(patches[i].a));
            EXPECT_EQ(r.b, static_cast<float>(patches[i].b));
        }
    }
    if (compared == 0) GTEST_SKIP() << "icc-profiles-free is not installed: names checked, patches not compared";
}

// Each of the 216 web-chart entries has a 15-character name that decodes to three channel values.
// Converting those values through CompleteColor must give the stored L*a*b*. BuildCMYKSTEPS runs
// first, before any CompleteColor is used.
TEST(ShippedCharts, RgbChartNamesGiveTheirColour)
{
    ColorEngineSetup::BuildCMYKSTEPS();
    const auto records = readSystem("RGB Web-Tafel");
    EXPECT_EQ(records.size(), 216u);
    for (const BcsFile::Record& r : records) {
        SCOPED_TRACE(r.name.toStdString());
        ASSERT_EQ(r.name.size(), 15);
        ASSERT_TRUE(NextChartNames::IsNumeric(r.name));
        const auto v = NextChartNames::GetTavorinValues(r.name);
        ASSERT_EQ(v[3], -1);  // an RGB name
        CompleteColor c;
        c.SetTo(QStringLiteral("RGB"), v[0], v[1], v[2], QString());
        // The chart's text file carries seven significant digits.
        EXPECT_NEAR(r.L, c.L(), 1e-4);
        EXPECT_NEAR(r.a, c.a, 1e-4);
        EXPECT_NEAR(r.b, c.b, 1e-4);
    }
}

}
