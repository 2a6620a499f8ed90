/*
 * Tests the exports and the folder conversion of colour systems: the JavaScript text made from a
 * .bcs file, the name offered when saving it, turning a folder of text colour files into library
 * entries, and an export that fails halfway. Prompts go through the shared hook table of
 * SystemsPrompts::Get(), which each test fills with lambdas and empties afterwards, so no later
 * test gets these answers.
 */
#include "systems/BcsFile.h"
#include "systems/LibraryEdit.h"
#include "systems/CSFiles.h"
#include "systems/GroupsManager.h"
#include "systems/SystemsPrompts.h"
#include "TestUtil.h"
#include "platform/text/AtomicSave.h"

#include <gtest/gtest.h>

#include <cerrno>

TEST(Exports, ScriptTextEscapesNames)
{
    QTemporaryDir dir;
    const QString p = dir.path() + "/Basic Colours.bcs";
    BcsFile::WriteFile(p, "clf", "Basic Colours", 3,
                       {{"Rot", 52.3f, -4, 0.5f}, {"Say \"hi\"\\", 1, 2, 3}, {"</script><b>\n", 0, 0, 0}});
    const QString text = CSFiles::ScriptText(p);
    const QStringList lines = text.split('\r');
    ASSERT_EQ(lines.size(), 6); // five lines and the empty rest after the last CR
    EXPECT_EQ(lines[0], "var targetcolors=new Array();");
    EXPECT_EQ(lines[1], "// ...::: Basic Colours :::...");
    EXPECT_EQ(lines[2], "targetcolors[0]=new completeColor(0, 52.3, -4, 0.5, \"Rot\", false);");
    // Quotes and backslashes in a name get a backslash, so the name cannot end the string early.
    EXPECT_EQ(lines[3], "targetcolors[1]=new completeColor(0, 1, 2, 3, \"Say \\\"hi\\\"\\\\\", false);");
    // "</" becomes "<\/" and a line break becomes \n, so a name can neither close a script element
    // nor break the line.
    EXPECT_EQ(lines[4], "targetcolors[2]=new completeColor(0, 0, 0, 0, \"<\\/script><b>\\n\", false);");
}

TEST(Exports, ExportWritesUnderTheChosenName)
{
    QTemporaryDir dir;
    const QString p = dir.path() + "/S.bcs";
    BcsFile::WriteFile(p, "clf", "S", 1, {{"A", 1, 2, 3}});
    auto& h = SystemsPrompts::Get();
    QString suggested;
    h.askText = [](const QString&, const QString&) { return std::optional<QString>("Blue Book"); };
    h.saveFile = [&](const SystemsPrompts::FileDialogRequest& r) {
        suggested = r.suggestedName;
        return dir.path() + "/my.colours.js";
    };
    CSFiles::ExportSystemToText(p);
    // The answer to the name question, with ".js", is what the save dialog offers.
    EXPECT_EQ(suggested, "Blue Book.js");
    EXPECT_TRUE(QFileInfo::exists(dir.path() + "/my.colours.js"));
    // The chosen path is used as it stands; the part after its first dot is not treated as an
    // extension to replace.
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/my.js"));
    // Declining the name question falls back to "xname.js".
    h.askText = [](const QString&, const QString&) { return std::nullopt; };
    CSFiles::ExportSystemToText(p);
    EXPECT_EQ(suggested, "xname.js");
    h = {};
}

namespace {

// A program folder with an empty "Colour Systems" tree for the folder conversion.
struct ProgramFolder {
    // Points XDG_DATA_HOME, the program folder and its "Colour Systems" folder into the temporary
    // folder, so a conversion writes nowhere else.
    ProgramFolder()
    {
        qputenv("XDG_DATA_HOME", (dir.path() + "/xdg").toUtf8());
        root = dir.path() + "/program/Colour Systems";
        QDir().mkpath(root);
        CSFiles::xparent = dir.path() + "/program";
        CSFiles::CSystemsFolder = root;
    }
    ~ProgramFolder()
    {
        // Puts back the shared state the tests change: the prompt hooks, the library groups and
        // the program folder.
        SystemsPrompts::Get() = {};
        EditLibrary().xgroups.clear();
        CSFiles::xparent = saved;
    }
    QTemporaryDir dir;
    QString root;
    // Members are set up in declaration order before the constructor body runs, so this holds the
    // program folder as it was before the test.
    const QString saved = CSFiles::xparent;
};

}

TEST(Exports, FolderConversionKeepsSystemsThatShareABaseName)
{
    ProgramFolder program;
    const QString& root = program.root;
    const QString in = program.dir.path() + "/in";
    writeBytes(in + "/A.clf", "Rot\t50\t1\t2\n");
    writeBytes(in + "/A.jqv", "Cyan\t60\t-30\t-40\n");
    writeBytes(in + "/notes.txt", "x");
    // A folder named like a colour file must be skipped, as notes.txt is.
    QDir().mkpath(in + "/c.clf");
    int questions = 0;
    std::vector<int> values;
    auto& h = SystemsPrompts::Get();
    // Any duplicate question would cancel; none may come, since A.clf and A.jqv are stored as
    // A.bcs and A_2.bcs.
    h.askDuplicate = [&](const QString&, const QString&, const QString&) {
        ++questions;
        return SystemsPrompts::DuplicateAnswer::Cancel;
    };
    h.progressUpdate = [&](const QString&, int v, int) { values.push_back(v); };
    QStringList messages;
    h.message = [&](const QString&, const QString& text) { messages << text; };
    EditLibrary().xgroups.clear();
    const QStringList added = CSFiles::ConvertFolderToLibrary(in);
    EXPECT_EQ(added.size(), 2);
    EXPECT_EQ(questions, 0);
    EXPECT_TRUE(messages.isEmpty()) << "a clean run reports no failure: " << messages.join('|').toStdString();
    ASSERT_EQ(GroupsManager::xgroups().front().elements.size(), 2u);
    EXPECT_TRUE(QFileInfo::exists(root + "/A.bcs"));
    EXPECT_TRUE(QFileInfo::exists(root + "/A_2.bcs"));
    ASSERT_TRUE(CSFiles::ColourSystems());
    // One of the two converted systems is listed among the colour systems, the other among the
    // CMYK lists.
    EXPECT_EQ(CSFiles::ColourSystems()->size(), 1);
    EXPECT_EQ(CSFiles::CMYKTavorins()->size(), 1);
}

// The failure list names only the files that really failed, with their reason.
TEST(Exports, FolderConversionListsOnlyRealFailures)
{
    ProgramFolder program;
    const QString in = program.dir.path() + "/in";
    writeBytes(in + "/Gut.clf", "Rot\t50\t1\t2\n");
    // A 300-byte name cannot fit a record's length byte; the report gives Lang.clf with one colour
    // name.
    writeBytes(in + "/Lang.clf", QByteArray(300, 'n') + "\t50\t1\t2\n");
    // A link to a file that does not exist, so opening it fails.
    QFile::link(in + "/nowhere", in + "/Weg.clf"); // cannot be read
    auto& h = SystemsPrompts::Get();
    QStringList messages;
    h.message = [&](const QString&, const QString& text) { messages << text; };
    EditLibrary().xgroups.clear();
    CSFiles::ConvertFolderToLibrary(in);
    ASSERT_EQ(messages.size(), 1);
    const QStringList lines = messages[0].split('\n');
    EXPECT_EQ(lines[0], "Nicht alle Dateien konnten vollständig umgewandelt werden:");
    EXPECT_EQ(lines.filter("Gut.clf").size(), 0);
    EXPECT_EQ(lines.filter("Lang.clf: 1 Farbnamen").size(), 1);
    ASSERT_EQ(lines.filter("Weg.clf: ").size(), 1) << messages[0].toStdString();
    EXPECT_GT(lines.filter("Weg.clf: ")[0].size(), QString("Weg.clf: ").size()) << "the reason is given";
    // The heading plus one line for each of the two files with a problem.
    EXPECT_EQ(lines.size(), 3);
}

TEST(Exports, FullDiskKeepsTheOldExportAndSaysWhy)
{
    QTemporaryDir dir;
    const QString p = dir.path() + "/S.bcs";
    BcsFile::WriteFile(p, "clf", "S", 1, {{"A", 1, 2, 3}});
    const QString dest = dir.path() + "/old.js";
    writeBytes(dest, "var old;");
    auto& h = SystemsPrompts::Get();
    QStringList messages;
    h.askText = [](const QString&, const QString&) { return std::optional<QString>("x"); };
    h.saveFile = [&](const SystemsPrompts::FileDialogRequest&) { return dest; };
    h.message = [&](const QString&, const QString& text) { messages << text; };
    // Makes AtomicSave's writes fail with ENOSPC past the given limit, until the call with -1
    // switches that off.
    AtomicSave::Testing::FailWritesAfter(10, ENOSPC);
    CSFiles::ExportSystemToText(p);
    AtomicSave::Testing::FailWritesAfter(-1, 0);
    EXPECT_EQ(readBytes(dest), "var old;");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].endsWith("No space left on device")) << messages[0].toStdString();
    // Only S.bcs and old.js remain: the failed export left no temporary file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    h = {};
}
