/*
 * Tests how the systems library announces its changes, how it says whether a file is listed and
 * why not, and how an exported list meets a system with the same shown name. The fixture builds a
 * program folder inside a temporary folder, points CSFiles::xparent and CSystemsFolder at it, adds
 * "Mittel" and "Zuletzt" through GroupsManager, saves the groups and scans. Only after that does
 * it connect a listener to SystemsLibrary::changed, so setup's own changes are never heard. Each
 * announcement is stored with whether the watched file was listed at that moment, which shows
 * whether the registry was updated before listeners ran.
 */
#include "systems/BcsFile.h"
#include "systems/LibraryEdit.h"
#include "systems/CSFiles.h"
#include "systems/GroupsManager.h"
#include "systems/ListToLibrary.h"
#include "systems/SystemsLibrary.h"
#include "systems/SystemsPrompts.h"
#include "TestUtil.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// One announcement as the listener received it.
struct Heard {
    SystemsLibrary::Change what;
    QStringList files;
    bool listedWhenHeard; // the registry already agreed with the files when the signal came
};

// A program folder with two systems in "Colour Systems", scanned, and a listener that notes
// every announcement together with what the registry said at that moment.
class SystemsLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir().mkpath(dir.path() + "/xdg/Trash");
        // Points the XDG data location into the temporary folder, with a Trash folder ready, so
        // nothing a test does there reaches the user's own data folder.
        qputenv("XDG_DATA_HOME", (dir.path() + "/xdg").toUtf8());
        root = dir.path() + "/program/Colour Systems";
        QDir().mkpath(root + "/Info");
        QDir().mkpath(root + "/Disabled");
        // Saved so TearDown can put the global folders back for the tests that follow.
        savedParent = CSFiles::xparent;
        savedFolder = CSFiles::CSystemsFolder;
        CSFiles::xparent = dir.path() + "/program";
        CSFiles::CSystemsFolder = root;
        // Clears prompt hooks another test may have left. Messages are only collected, so each
        // test can expect none.
        SystemsPrompts::Get() = {};
        SystemsPrompts::Get().message = [this](const QString&, const QString& t) { messages << t; };
        GroupsManager::LoadGroups();
        for (const char* name : {"Mittel", "Zuletzt"})
            ASSERT_EQ(GroupsManager::AddBCSToLibrary(source(name)), GroupsManager::AddResult::Added);
        GroupsManager::SaveGroups();
        // Scanned after the additions, so the registry already lists both systems when the tests
        // begin.
        CSFiles::ScanAllSystems(root);
        connection = QObject::connect(&SystemsLibrary::Get(), &SystemsLibrary::changed,
                                      [this](SystemsLibrary::Change what, const QStringList& files) {
                                          // Nothing is watched yet: the flag is false rather than
                                          // a check of an empty path.
                                          heard.push_back({what, files, !watched.isEmpty() &&
                                                                            SystemsLibrary::IsListed(watched)});
                                      });
    }
    void TearDown() override
    {
        QObject::disconnect(connection);
        SystemsPrompts::Get() = {};
        // Empties the in-memory groups so the next test does not inherit this test's elements.
        EditLibrary().xgroups.clear();
        CSFiles::xparent = savedParent;
        CSFiles::CSystemsFolder = savedFolder;
    }
    // Writes a one-colour source file outside the library, named after its display name. Calling
    // it again with the same name overwrites that file.
    QString source(const QString& display)
    {
        const QString p = dir.path() + "/in/" + display + ".bcs";
        QDir().mkpath(dir.path() + "/in");
        BcsFile::WriteFile(p, "clf", display, 1, {{"Eins", 50, 1, 2}});
        return p;
    }
    // Index of a system in the first group, or -1 if it is absent; EnableSystems and RemoveSystems
    // take such indices.
    int position(const QString& name)
    {
        const auto& e = GroupsManager::xgroups().front().elements;
        for (size_t i = 0; i < e.size(); ++i)
            if (e[i].name == name)
                return static_cast<int>(i);
        return -1;
    }
    // Empty when the name is not registered.
    QString fileOf(const QString& name) { return CSFiles::ColourSystems()->value(name); }

    QTemporaryDir dir;
    QString root, savedParent, savedFolder, watched;
    QStringList messages;
    std::vector<Heard> heard;
    QMetaObject::Connection connection;
};

// Every way the library changes is announced exactly once, of its kind, naming the file it
// concerns, and the registry agrees with the files when the listeners hear it.
TEST_F(SystemsLibraryTest, EveryChangeIsAnnouncedOnceAfterTheRegistryFollowed)
{
    using C = SystemsLibrary::Change;
    struct Case {
        const char* name;
        C kind;
        std::function<void()> act;
        bool listedAfter; // is the watched file listed afterwards
        bool named = true; // does the announcement name the watched file
    };
    const QString mittel = fileOf("Mittel");
    ASSERT_FALSE(mittel.isEmpty());
    QString added;
    // The cases run in order and build on each other: the second export replaces the file made by
    // the first, enable undoes disable, and remove acts on the re-enabled "Mittel".
    const std::vector<Case> cases = {
        {"add", C::Added, [&] {
             watched = root + "/Anfang.bcs";
             GroupsManager::AddBCSToLibrary(source("Anfang"));
         },
         true},
        {"export a list", C::Exported,
         [&] {
             watched = root + "/Aaa Export.bcs";
             const auto r = CSFiles::AddListToLibrary("Aaa Export", {"Rot\t50\t60\t40"});
             ASSERT_TRUE(r.ok) << r.error.toStdString();
         },
         true},
        {"export a list again, answered \"Ersetzen\"", C::Exported,
         [&] {
             watched = root + "/Aaa Export.bcs";
             // The Replace answer is installed for this one call and cleared afterwards, so later
             // cases cannot replace silently.
             SystemsPrompts::Get().askDuplicate = [](auto&&...) { return SystemsPrompts::DuplicateAnswer::Replace; };
             const auto r = CSFiles::AddListToLibrary("Aaa Export", {"Blau\t30\t10\t-50"});
             SystemsPrompts::Get().askDuplicate = {};
             ASSERT_TRUE(r.ok) << r.error.toStdString();
         },
         true},
        {"add again, answered \"Ersetzen\"", C::Added,
         [&] {
             watched = fileOf("Zuletzt");
             SystemsPrompts::Get().askDuplicate = [](auto&&...) { return SystemsPrompts::DuplicateAnswer::Replace; };
             EXPECT_EQ(GroupsManager::AddBCSToLibrary(source("Zuletzt")), GroupsManager::AddResult::Replaced);
             SystemsPrompts::Get().askDuplicate = {};
         },
         true},
        {"disable", C::Disabled, [&] { watched = mittel; GroupsManager::EnableSystems({position("Mittel")}, false); },
         false},
        {"enable", C::Enabled,
         [&] {
             watched = mittel;
             GroupsManager::EnableSystems({position("Mittel")}, true);
         },
         true},
        {"remove", C::Removed, [&] { watched = mittel; GroupsManager::RemoveSystems({position("Mittel")}); }, false},
        {"rescan", C::Rescanned, [&] { watched = fileOf("Zuletzt"); CSFiles::ScanAllSystems(root); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        const int before = SystemsLibrary::Announcements();
        c.act();
        ASSERT_EQ(heard.size(), 1u) << "announcements heard";
        EXPECT_EQ(heard[0].what, c.kind);
        // The counter must grow by exactly one, matching the single signal heard.
        EXPECT_EQ(SystemsLibrary::Announcements(), before + 1);
        // The registry must already agree with the files when the signal arrives, not only
        // afterwards.
        EXPECT_EQ(heard[0].listedWhenHeard, c.listedAfter) << watched.toStdString();
        EXPECT_EQ(SystemsLibrary::IsListed(watched), c.listedAfter);
        EXPECT_EQ(SystemsLibrary::Names(heard[0].files, watched), c.named)
            << watched.toStdString() << " in " << heard[0].files.join(", ").toStdString();
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// A scope in which nothing changed stays quiet; nested scopes announce once, as the outermost.
TEST_F(SystemsLibraryTest, ScopesNestAndStayQuietWithoutAChange)
{
    {
        // A scope in which nothing changed announces nothing when it closes.
        SystemsLibrary::Changing quiet(SystemsLibrary::Change::Added);
    }
    EXPECT_TRUE(heard.empty());
    // An empty path adds nothing, so no announcement follows.
    GroupsManager::AddBCSToLibrary(QString()); // nothing to add
    EXPECT_TRUE(heard.empty());
    {
        // The addition and the rescan inside this scope each change the library, yet only one
        // announcement is heard when it closes, and it carries the outer scope's kind.
        SystemsLibrary::Changing outer(SystemsLibrary::Change::Imported);
        GroupsManager::AddBCSToLibrary(source("Anfang"));
        CSFiles::ScanAllSystems(root);
        EXPECT_TRUE(heard.empty()) << "announced before the change was complete";
    }
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].what, SystemsLibrary::Change::Imported);
}

// Why a window cannot take a system by its file, in the user's words.
TEST_F(SystemsLibraryTest, SaysWhyAFileIsNotListed)
{
    const QString mittel = fileOf("Mittel");
    EXPECT_EQ(SystemsLibrary::NameOfFile(mittel), "Mittel");
    EXPECT_TRUE(SystemsLibrary::WhyNotListed(mittel).isEmpty());
    EXPECT_EQ(SystemsLibrary::WhyNotListed(root + "/Fort.bcs"),
              QStringLiteral("Das Farbsystem „Fort“ ist nicht mehr in der Bibliothek."));
    GroupsManager::EnableSystems({position("Mittel")}, false);
    // After disabling, the file is expected in the Disabled subfolder under the same file name.
    const QString disabled = root + "/Disabled/" + QFileInfo(mittel).fileName();
    EXPECT_FALSE(SystemsLibrary::IsListed(disabled));
    EXPECT_EQ(SystemsLibrary::WhyNotListed(disabled),
              QStringLiteral("Das Farbsystem „Mittel“ ist nicht in der Bibliothek eingeschaltet."));
}

// A list exported under the name that tells a system from another of its name ("Name (2)")
// meets that system: the user is asked, and "Ersetzen" puts the new colours into its file, so
// that each name stays with its file and the windows showing it read it again.
TEST_F(SystemsLibraryTest, AListUnderATwinsShownNameReplacesThatTwin)
{
    using Answer = SystemsPrompts::DuplicateAnswer;
    int asked = 0;
    Answer answer = Answer::AddNew;
    // Counts each question and gives whatever answer is current. The first answer, AddNew, makes
    // the second export a twin listed as "Aaa Doppel (2)".
    SystemsPrompts::Get().askDuplicate = [&](auto&&...) {
        ++asked;
        return answer;
    };
    ASSERT_TRUE(CSFiles::AddListToLibrary("Aaa Doppel", {"Rot\t50\t60\t40"}).ok);
    ASSERT_TRUE(CSFiles::AddListToLibrary("Aaa Doppel", {"Blau\t30\t10\t-50"}).ok);
    // Only the second export met a duplicate; the first had no one to ask about.
    ASSERT_EQ(asked, 1);
    const QString first = fileOf("Aaa Doppel"), second = fileOf("Aaa Doppel (2)");
    ASSERT_FALSE(first.isEmpty() || second.isEmpty());

    answer = Answer::Replace;
    watched = second;
    heard.clear();
    // Exported under the twin's shown name, this list targets the second file, not the first.
    const auto r = CSFiles::AddListToLibrary("Aaa Doppel (2)", {"Grün\t60\t-50\t30", "Weiß\t95\t0\t0"});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(r.added, GroupsManager::AddResult::Replaced);
    // Both names still point to their own files after the replacement.
    EXPECT_EQ(fileOf("Aaa Doppel"), first);
    EXPECT_EQ(fileOf("Aaa Doppel (2)"), second);
    std::vector<BcsFile::Record> kept, replaced;
    ASSERT_EQ(BcsFile::ReadFile(first, kept), BcsFile::ReadStatus::Ok);
    ASSERT_EQ(BcsFile::ReadFile(second, replaced), BcsFile::ReadStatus::Ok);
    // The first twin is untouched and keeps its single colour "Rot".
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].name, "Rot");
    ASSERT_EQ(replaced.size(), 2u);
    EXPECT_EQ(replaced[0].name, "Grün");
    // Four systems: "Mittel", "Zuletzt" and the two twins; replacing added none.
    EXPECT_EQ(CSFiles::ColourSystems()->size(), 4);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(SystemsLibrary::Names(heard[0].files, second)) << heard[0].files.join(", ").toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

}
