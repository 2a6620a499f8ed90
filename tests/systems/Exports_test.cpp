#include "systems/BcsFile.h"
#include "systems/CSFiles.h"
#include "systems/GroupsManager.h"
#include "systems/SystemsPrompts.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(lines[3], "targetcolors[1]=new completeColor(0, 1, 2, 3, \"Say \\\"hi\\\"\\\\\", false);");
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
    EXPECT_EQ(suggested, "Blue Book.js");
    EXPECT_TRUE(QFileInfo::exists(dir.path() + "/my.colours.js"));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/my.js"));
    h.askText = [](const QString&, const QString&) { return std::nullopt; };
    CSFiles::ExportSystemToText(p);
    EXPECT_EQ(suggested, "xname.js");
    h = {};
}

TEST(Exports, FolderConversionKeepsSystemsThatShareABaseName)
{
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", (dir.path() + "/xdg").toUtf8());
    const QString root = dir.path() + "/program/Colour Systems";
    QDir().mkpath(root);
    const QString saved = CSFiles::xparent;
    CSFiles::xparent = dir.path() + "/program";
    CSFiles::CSystemsFolder = root;
    const QString in = dir.path() + "/in";
    writeBytes(in + "/A.clf", "Rot\t50\t1\t2\n");
    writeBytes(in + "/A.jqv", "Cyan\t60\t-30\t-40\n");
    writeBytes(in + "/notes.txt", "x");
    QDir().mkpath(in + "/c.clf");
    int questions = 0;
    std::vector<int> values;
    auto& h = SystemsPrompts::Get();
    h.askDuplicate = [&](const QString&, const QString&, const QString&) {
        ++questions;
        return SystemsPrompts::DuplicateAnswer::Cancel;
    };
    h.progressUpdate = [&](const QString&, int v, int) { values.push_back(v); };
    GroupsManager::xgroups.clear();
    const QStringList added = CSFiles::ConvertFolderToLibrary(in);
    EXPECT_EQ(added.size(), 2);
    EXPECT_EQ(questions, 0);
    ASSERT_EQ(GroupsManager::xgroups.front().elements.size(), 2u);
    EXPECT_TRUE(QFileInfo::exists(root + "/A.bcs"));
    EXPECT_TRUE(QFileInfo::exists(root + "/A_2.bcs"));
    ASSERT_TRUE(CSFiles::ColourSystems);
    EXPECT_EQ(CSFiles::ColourSystems->size(), 1);
    EXPECT_EQ(CSFiles::CMYKTavorins->size(), 1);
    h = {};
    GroupsManager::xgroups.clear();
    CSFiles::xparent = saved;
}
