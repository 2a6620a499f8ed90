#include "systems/BcsFile.h"
#include "systems/CSFiles.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

TEST(Scan, RegistersByTagAndSkipsWhatItMust)
{
    QTemporaryDir dir;
    const QString f = dir.path();
    auto bcs = [&](const QString& name, const QString& tag, const QString& display, bool enabled = true) {
        BcsFile::WriteFile(f + "/" + name, tag, display, 1, {{"A", 1, 2, 3}}, enabled);
    };
    bcs("a.bcs", "clf", "Alpha");
    bcs("b.bcs", "CLF", "Alpha");       // same display name: both stay reachable
    bcs("c.bcs", "jqv", "Alpha");
    bcs("d.bcs", "rgb", "RGB Chart");
    bcs("e.bcs", "kzq", "KZQ");
    bcs("f.bcs", "fog", "Fogra");
    bcs("g.bcs", "dll", "Dll");
    bcs("h.bcs", "clf", "Off", false);
    bcs("hsctd.bcs", "clf", "Hidden1");
    bcs("TVRCMYK2LABKZQ.bcs", "clf", "Hidden2");
    bcs("tvrcmyk2labZJX.bcs", "clf", "Hidden3");
    bcs(".invisible.bcs", "clf", "Hidden4");
    bcs("Disabled/x.bcs", "clf", "Hidden5");
    bcs("backup.bcs.old", "clf", "Hidden6");
    QDir().mkpath(f + "/folder.bcs");
    writeBytes(f + "/truncated.bcs", QByteArray("\x2c" "clf", 4));
    QFile::link(f + "/a.bcs", f + "/link.bcs");
    QFile::link(f + "/nowhere.bcs", f + "/broken.bcs");

    std::vector<int> widths;
    bool shown = false;
    CSFiles::ProgressStrip strip{[&](int w) { widths.push_back(w); }, [&] { shown = true; }, {}};
    CSFiles::ScanAllSystemsWithProgress(f, &strip, 400);
    ASSERT_TRUE(CSFiles::ColourSystems() && CSFiles::RGBTavorins() && CSFiles::CMYKTavorins());
    const auto& cs = *CSFiles::ColourSystems();
    EXPECT_EQ(cs.size(), 2) << cs.keys().join(",").toStdString();
    EXPECT_EQ(cs.value("Alpha"), f + "/a.bcs");
    EXPECT_EQ(cs.value("Alpha (2)"), f + "/b.bcs");
    EXPECT_EQ(CSFiles::RGBTavorins()->value("RGB Chart"), f + "/d.bcs");
    EXPECT_EQ(CSFiles::CMYKTavorins()->size(), 2);
    EXPECT_TRUE(shown);
    ASSERT_FALSE(widths.empty());
    EXPECT_EQ(widths.front(), 0);
    EXPECT_LE(widths.back(), 400);

    const auto before = cs;
    CSFiles::ScanAllSystems(f);
    EXPECT_EQ(*CSFiles::ColourSystems(), before);
    QFile::remove(f + "/b.bcs");
    CSFiles::ScanAllSystems(f);
    EXPECT_EQ(CSFiles::ColourSystems()->size(), 1);

    CSFiles::ScanAllSystems(QString());
    EXPECT_TRUE(CSFiles::ColourSystems() && CSFiles::ColourSystems()->isEmpty());
}

TEST(Scan, ProgressStepsFollowThePosition)
{
    QTemporaryDir dir;
    writeBytes(dir.path() + "/1.txt", "x");
    BcsFile::WriteFile(dir.path() + "/2.bcs", "clf", "two", 0, {});
    writeBytes(dir.path() + "/3.txt", "x");
    BcsFile::WriteFile(dir.path() + "/4.bcs", "jqv", "four", 0, {});
    writeBytes(dir.path() + "/5.txt", "x");
    std::vector<int> widths;
    CSFiles::ProgressStrip strip{[&](int w) { widths.push_back(w); }, {}, {}};
    CSFiles::ScanAllSystemsWithProgress(dir.path(), &strip, 400);
    EXPECT_EQ(widths, (std::vector<int>{0, 160, 320}));
}
