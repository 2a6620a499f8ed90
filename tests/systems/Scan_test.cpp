#include "systems/BcsFile.h"
#include "systems/CSFiles.h"
#include "systems/CSFilesReaders.h"
#include "systems/SystemsLibrary.h"
#include "systems/SystemsPrompts.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>
#include <map>

#include <fcntl.h>
#include <sys/stat.h>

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
    bcs("h.bcs", "clf", "Off", false);   // lying here it is switched on, whatever its header says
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
    EXPECT_EQ(cs.size(), 3) << cs.keys().join(",").toStdString();
    EXPECT_EQ(cs.value("Alpha"), f + "/a.bcs");
    EXPECT_EQ(cs.value("Alpha (2)"), f + "/b.bcs");
    EXPECT_EQ(cs.value("Off"), f + "/h.bcs");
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
    EXPECT_EQ(CSFiles::ColourSystems()->size(), 2);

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

// A system file whose records hold a value no colour has (not a number, infinite, far beyond
// L*a*b*) is not offered; one cut inside its last record is offered without that record. The
// scan names every such file in one message, once a run, and changes no file.
TEST(Scan, DamagedColourRecordsAreNamedOnce)
{
    QTemporaryDir dir;
    const QString f = dir.path();
    QStringList messages;
    SystemsPrompts::Get().message = [&](const QString&, const QString& text) { messages << text; };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The writer takes no such values: a marker value is written and its bytes replaced.
    constexpr float marker = 4321.5f;
    const struct {
        const char* file;
        float bad;
        int cut; // bytes cut off the end
        bool offered;
    } cases[] = {
        {"Gut.bcs", 20, 0, true},             {"Nan.bcs", nan, 0, false},     {"Unendlich.bcs", inf, 0, false},
        {"Minus.bcs", -inf, 0, false},        {"Riesig.bcs", 1e30f, 0, false}, {"Winzig.bcs", -1e30f, 0, false},
        {"Halb.bcs", 20, 5, true},
    };
    std::map<QString, QByteArray> bytes;
    for (const auto& c : cases) {
        const QString p = f + "/" + c.file;
        const QString base = QString(c.file).chopped(4);
        ASSERT_TRUE(BcsFile::WriteFile(p, "clf", base, 2, {{"Erste", 50, 10, -10}, {"Zweite", 60, marker, 5}}));
        QByteArray b = readBytes(p);
        b.replace(QByteArray(reinterpret_cast<const char*>(&marker), 4),
                  QByteArray(reinterpret_cast<const char*>(&c.bad), 4));
        b.chop(c.cut);
        ASSERT_TRUE(writeBytes(p, b));
        bytes[p] = b;
    }
    // A window following the rescan reads a damaged file: the message waits for the end of
    // the announcement, so that no box stands open while windows still follow.
    std::vector<int> toldWhileFollowing;
    const auto follow = QObject::connect(&SystemsLibrary::Get(), &SystemsLibrary::changed, [&] {
        std::vector<EasyColor> colours;
        CSFiles::ReadSystemToArray(f + "/Halb.bcs", colours);
        toldWhileFollowing.push_back(int(messages.size()));
    });
    CSFiles::ScanAllSystems(f);
    QObject::disconnect(follow);
    EXPECT_EQ(toldWhileFollowing, std::vector<int>{0});
    ASSERT_EQ(messages.size(), 1) << qPrintable(messages.join("\n"));
    const auto& cs = *CSFiles::ColourSystems();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString base = QString(c.file).chopped(4);
        EXPECT_EQ(cs.contains(base), c.offered);
        EXPECT_EQ(messages[0].contains(QString("„%1“").arg(c.file)), QString(c.file) != "Gut.bcs")
            << qPrintable(messages[0]);
    }
    EXPECT_TRUE(messages[0].contains("Zweite")) << qPrintable(messages[0]);
    // A hand-over of such a file says why it is not there.
    EXPECT_TRUE(SystemsLibrary::WhyNotListed(f + "/Riesig.bcs").contains("ungültige"))
        << qPrintable(SystemsLibrary::WhyNotListed(f + "/Riesig.bcs"));

    // Scanned again and opened: nothing is said again, and the cut file loses only its cut record.
    CSFiles::ScanAllSystems(f);
    std::vector<EasyColor> colours;
    CSFiles::ReadSystemToArray(f + "/Halb.bcs", colours);
    EXPECT_EQ(colours.size(), 1u);
    CSFiles::ReadSystemToArray(f + "/Nan.bcs", colours);
    EXPECT_TRUE(colours.empty());
    EXPECT_EQ(messages.size(), 1) << qPrintable(messages.join("\n"));
    for (const auto& [p, b] : bytes)
        EXPECT_EQ(readBytes(p), b) << qPrintable(p);
    SystemsPrompts::Get() = {};
}

// The scan judges a file's records once per version of the file and keeps the verdict while
// the file stays as it was: a file changed since is judged again, also when it was changed in
// place with its size and modification time kept.
TEST(Scan, AChangedFileIsJudgedAgain)
{
    QTemporaryDir dir;
    const QString f = dir.path();
    SystemsPrompts::Get().message = [](const QString&, const QString&) {};
    // Only a version not modified lately is trusted to stay as it is: the files' times are
    // set an hour back, as in a library nobody touched lately.
    const timespec anHourAgo{::time(nullptr) - 3600, 0};
    auto setTimesBack = [&](const QString& path) {
        const timespec times[2] = {anHourAgo, anHourAgo};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    };
    // Writes the last a* of the file in place, keeping its size and modification time.
    auto changeInPlace = [&](const QString& path, float value) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(file.size() - 8));
        ASSERT_EQ(file.write(reinterpret_cast<const char*>(&value), 4), 4);
        file.close();
        setTimesBack(path);
    };
    const float good = 20, nan = std::numeric_limits<float>::quiet_NaN();
    for (const char* name : {"Erst gut", "Erst schlecht"}) {
        ASSERT_TRUE(BcsFile::WriteFile(f + "/" + name + ".bcs", "clf", name, 2, {{"A", 50, 1, 2}, {"B", 60, good, 5}}));
        setTimesBack(f + "/" + name + ".bcs");
    }
    changeInPlace(f + "/Erst schlecht.bcs", nan);
    CSFiles::ScanAllSystems(f);
    EXPECT_EQ(CSFiles::ColourSystems()->keys().join(", ").toStdString(), "Erst gut");

    changeInPlace(f + "/Erst gut.bcs", nan);
    changeInPlace(f + "/Erst schlecht.bcs", good);
    CSFiles::ScanAllSystems(f);
    EXPECT_EQ(CSFiles::ColourSystems()->keys().join(", ").toStdString(), "Erst schlecht");
    SystemsPrompts::Get() = {};
}
