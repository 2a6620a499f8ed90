#include "systems/BcsFile.h"
#include "systems/LibraryEdit.h"
#include "systems/CSFiles.h"
#include "systems/CSFilesReaders.h"
#include "systems/GroupsManager.h"
#include "systems/ListToLibrary.h"
#include "systems/SystemsLibrary.h"
#include "systems/SystemsPrompts.h"
#include "TestUtil.h"
#include "platform/text/AtomicSave.h"
#include "../support/SmallDisk.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cerrno>
#include <limits>
#include <map>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using SystemsPrompts::DuplicateAnswer;

namespace {

// A program folder with an empty "Colour Systems" tree and the library loaded from it.
class Library : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // A private trash: the desktop trash lives in $XDG_DATA_HOME/Trash, which must exist.
        QDir().mkpath(dir.path() + "/xdg/Trash");
        qputenv("XDG_DATA_HOME", (dir.path() + "/xdg").toUtf8());
        root = dir.path() + "/program/Colour Systems";
        QDir().mkpath(root + "/Info");
        QDir().mkpath(root + "/Disabled");
        savedParent = CSFiles::xparent;
        CSFiles::xparent = dir.path() + "/program";
        CSFiles::CSystemsFolder = root;
        auto& h = SystemsPrompts::Get();
        h = {};
        h.message = [this](const QString&, const QString& text) { messages << text; };
        h.askDuplicate = [this](const QString&, const QString&, const QString&) {
            ++questions;
            return answer;
        };
        GroupsManager::LoadGroups();
    }
    void TearDown() override
    {
        SystemsPrompts::Get() = {};
        EditLibrary().xgroups.clear();
        CSFiles::xparent = savedParent;
    }
    QString source(const QString& name, const QString& tag = "clf", const QString& display = {})
    {
        const QString p = dir.path() + "/in/" + name;
        QDir().mkpath(dir.path() + "/in");
        BcsFile::WriteFile(p, tag, display.isEmpty() ? name.chopped(4) : display, 1, {{"A", 1, 2, 3}});
        return p;
    }
    std::vector<groupElement>& lib() { return EditLibrary().xgroups.front().elements; }
    // Empties the "Colour Systems" tree and loads the empty library from it.
    void emptyLibrary()
    {
        QDir(root).removeRecursively();
        QDir().mkpath(root + "/Info");
        QDir().mkpath(root + "/Disabled");
        GroupsManager::LoadGroups();
    }
    // Moves the program folder onto the small disk and loads an empty library there; false
    // where no small disk could be mounted (the test then skips, with SmallDisk::skipReason).
    bool moveToSmallDisk(const SmallDisk& disk)
    {
        if (!disk.available())
            return false;
        CSFiles::xparent = disk.file("program");
        root = CSFiles::xparent + "/Colour Systems";
        CSFiles::CSystemsFolder = root;
        emptyLibrary();
        return true;
    }

    QTemporaryDir dir;
    QString root;
    QString savedParent;
    QStringList messages;
    int questions = 0;
    DuplicateAnswer answer = DuplicateAnswer::Cancel;
};

}

TEST_F(Library, DefaultFileAndEmptyLibrary)
{
    EXPECT_EQ(readBytes(root + "/groups.xml").size(), 974);
    ASSERT_EQ(GroupsManager::xgroups().size(), 4u);
    EXPECT_EQ(GroupsManager::xgroups()[0].name, "Alle Systeme");
    EXPECT_EQ(GroupsManager::xgroups()[1].name, "Farbsysteme");
    EXPECT_EQ(GroupsManager::xgroups()[3].grouptype, "CMYK");
    ASSERT_TRUE(GroupsManager::SaveGroups());
    const QByteArray saved = readBytes(root + "/groups.xml");
    EXPECT_TRUE(saved.endsWith("</root>"));
    EXPECT_FALSE(saved.contains('\n'));
    EXPECT_TRUE(saved.contains("\r<group>\r<name>Alle Systeme</name>\r"));
    EXPECT_TRUE(saved.contains("<indexes></indexes>\r<grouptype></grouptype>"));
    GroupsManager::LoadGroups();
    EXPECT_EQ(GroupsManager::xgroups()[0].name, "Alle Systeme");
}

TEST_F(Library, AddEnableDisableRemoveOnDisk)
{
    const QString src = source("Muster.bcs");
    const QByteArray original = readBytes(src);
    writeBytes(dir.path() + "/in/Muster.txt", "[English]\nHello\n[German]\nHallo Welt\n");
    writeBytes(dir.path() + "/in/Info/Muster.jpg", "not really a jpeg");
    ASSERT_EQ(GroupsManager::AddBCSToLibrary(src), GroupsManager::AddResult::Added);
    EXPECT_EQ(readBytes(src), original) << "the user's file stays as it was";
    ASSERT_EQ(lib().size(), 1u);
    const groupElement& e = lib()[0];
    EXPECT_EQ(e.name, "Muster");
    EXPECT_EQ(e.type(), "L*a*b*");
    EXPECT_EQ(e.bcspath, root + "/Muster.bcs");
    EXPECT_EQ(readBytes(root + "/Muster.bcs"), original);
    EXPECT_EQ(e.infopath, root + "/Info/Muster.txt");
    EXPECT_EQ(e.getInfo(), "Hallo Welt");
    EXPECT_EQ(e.artworkpath, root + "/Info/Muster.jpg");
    EXPECT_EQ(GroupsManager::xgroups()[1].indexes, std::vector<int32_t>{0});
    ASSERT_TRUE(GroupsManager::SaveGroups());

    GroupsManager::LoadGroups();
    ASSERT_EQ(lib().size(), 1u);
    ASSERT_TRUE(lib()[0].Enable(false));
    EXPECT_FALSE(QFileInfo::exists(root + "/Muster.bcs"));
    EXPECT_EQ(readBytes(root + "/Disabled/Muster.bcs"), original);
    GroupsManager::SaveGroups();
    GroupsManager::LoadGroups();
    EXPECT_FALSE(lib()[0].enabled);
    EXPECT_EQ(lib()[0].bcspath, root + "/Disabled/Muster.bcs");
    ASSERT_TRUE(lib()[0].Enable(true));
    EXPECT_TRUE(QFileInfo::exists(root + "/Muster.bcs"));

    auto& library = EditLibrary().xgroups.front();
    for (size_t g = 1; g < GroupsManager::xgroups().size(); ++g)
        EditLibrary().xgroups[g].removeSystemsFromMain({0});
    library.removeSystemsFromLibrary({0});
    library.UpdateLockList();
    EXPECT_TRUE(library.elements.empty());
    EXPECT_FALSE(QFileInfo::exists(root + "/Muster.bcs"));
    EXPECT_FALSE(QFileInfo::exists(root + "/Info/Muster.txt"));
    EXPECT_TRUE(QFileInfo::exists(src));
}

TEST_F(Library, DuplicateQuestionAnswers)
{
    const QString src = source("Muster.bcs");
    ASSERT_EQ(GroupsManager::AddBCSToLibrary(src), GroupsManager::AddResult::Added);
    const QByteArray first = readBytes(root + "/Muster.bcs");

    answer = DuplicateAnswer::Cancel;
    EXPECT_EQ(GroupsManager::AddBCSToLibrary(src), GroupsManager::AddResult::Cancelled);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(lib().size(), 1u);

    answer = DuplicateAnswer::AddNew;
    ASSERT_EQ(GroupsManager::AddBCSToLibrary(src), GroupsManager::AddResult::Added);
    ASSERT_EQ(lib().size(), 2u);
    EXPECT_EQ(lib()[1].bcspath, root + "/Muster_.bcs");
    EXPECT_TRUE(QFileInfo::exists(src)) << "the user's own file is not renamed";
    EXPECT_EQ(readBytes(root + "/Muster.bcs"), first);

    // Replacing with a changed file of the same name: the count stays, the content is new.
    BcsFile::WriteFile(src, "clf", "Muster", 2, {{"B", 9, 9, 9}, {"C", 8, 8, 8}});
    answer = DuplicateAnswer::Replace;
    EXPECT_EQ(GroupsManager::AddBCSToLibrary(src), GroupsManager::AddResult::Replaced);
    EXPECT_EQ(lib().size(), 2u);
    EXPECT_EQ(readBytes(root + "/Muster.bcs"), readBytes(src));
    EXPECT_EQ(readBytes(root + "/Muster_.bcs"), first);
}

TEST_F(Library, FileNameCollisionOfDifferentSystems)
{
    // "Muster" as an L*a*b* system and as a CMYK chart: both keep their own file.
    const QString a = source("Muster.bcs", "clf");
    ASSERT_EQ(GroupsManager::AddBCSToLibrary(a), GroupsManager::AddResult::Added);
    QDir().mkpath(dir.path() + "/other");
    const QString b = dir.path() + "/other/Muster.bcs";
    BcsFile::WriteFile(b, "jqv", "Muster", 1, {{"Z", 5, 5, 5}});
    ASSERT_EQ(GroupsManager::AddBCSToLibrary(b), GroupsManager::AddResult::Added);
    EXPECT_EQ(questions, 0);
    ASSERT_EQ(lib().size(), 2u);
    EXPECT_EQ(readBytes(root + "/Muster.bcs"), readBytes(a));
    EXPECT_EQ(readBytes(root + "/Muster_2.bcs"), readBytes(b));
    EXPECT_EQ(GroupsManager::xgroups()[3].indexes.size(), 1u);
}

TEST_F(Library, AddingAFileAlreadyInPlaceKeepsIt)
{
    const QString inPlace = root + "/Here.bcs";
    BcsFile::WriteFile(inPlace, "clf", "Here", 1, {{"A", 1, 2, 3}});
    const QByteArray before = readBytes(inPlace);
    ASSERT_EQ(GroupsManager::AddBCSToLibrary(inPlace), GroupsManager::AddResult::Added);
    EXPECT_EQ(readBytes(inPlace), before);
    EXPECT_EQ(lib()[0].bcspath, inPlace);
}

TEST_F(Library, BrokenFilesAreNotAdded)
{
    const QString empty = dir.path() + "/in/empty.bcs";
    writeBytes(empty, "");
    const QString junk = dir.path() + "/in/junk.bcs";
    writeBytes(junk, QByteArray("\x03" "abc\x01\x00", 6));
    EXPECT_EQ(GroupsManager::AddBCSToLibrary(empty), GroupsManager::AddResult::NotAdded);
    EXPECT_EQ(GroupsManager::AddBCSToLibrary(junk), GroupsManager::AddResult::NotAdded);
    EXPECT_EQ(GroupsManager::AddBCSToLibrary(dir.path() + "/in/missing.bcs"), GroupsManager::AddResult::NotAdded);
    EXPECT_TRUE(lib().empty());
    EXPECT_EQ(messages.size(), 3);
    EXPECT_EQ(QDir(root).entryList(QDir::Files).size(), 1) << "only groups.xml";
}

TEST_F(Library, UnsafeNamesStayInsideTheFolder)
{
    const QString src = source("x.bcs", "clf", "../../evil");
    ASSERT_EQ(GroupsManager::AddBCSToLibrary(src), GroupsManager::AddResult::Added);
    groupElement& e = lib()[0];
    EXPECT_EQ(e.name, "../../evil");
    ASSERT_TRUE(e.setInfo("text"));
    EXPECT_TRUE(CSFiles::IsInsideFolder(e.infopath, root + "/Info"));
    EXPECT_EQ(e.infopath, root + "/Info/x.txt");
    // groups.xml naming files outside the folder: those files are left absent.
    writeBytes(dir.path() + "/program/secret.bcs", "x");
    EditLibrary().xgroups.front().elements.clear();
    const QString text = GroupsManager::DefaultText().replace(
        "<contents></contents>",
        "<contents>\r<system>\r<name>S</name>\r<files>../secret.bcs/../../x.txt/..</files>\r<type>RGB</type>\r"
        "<count>-1</count>\r<enabled>true</enabled>\r</system>\r</contents>");
    writeBytes(root + "/groups.xml", text.toUtf8());
    GroupsManager::LoadGroups();
    ASSERT_EQ(lib().size(), 1u);
    EXPECT_TRUE(lib()[0].bcspath.isEmpty());
    EXPECT_TRUE(lib()[0].infopath.isEmpty());
    EXPECT_EQ(lib()[0].count, 65535) << "a legacy 16-bit -1 stands for 65,535";
}

TEST_F(Library, GroupsFileRoundTripWithEscaping)
{
    auto& groups = EditLibrary().xgroups;
    groups[0].description = "Zeile 1\r   Zeile 2 & <mehr>";
    colorsystemsGroup user("", "any");
    user.name = "A & B <\"Gruppe\"> </group>";
    user.description = "</group>\r<group>";
    groups.push_back(user);
    const QString src = source("Rot.bcs");
    ASSERT_EQ(GroupsManager::AddBCSToLibrary(src), GroupsManager::AddResult::Added);
    groups[0].elements[0].name = "Rot & <Grün>";
    groups[4].indexes = {0};
    ASSERT_TRUE(GroupsManager::SaveGroups());
    GroupsManager::LoadGroups();
    ASSERT_EQ(groups.size(), 5u);
    EXPECT_EQ(groups[0].description, "Zeile 1\rZeile 2 & <mehr>");
    EXPECT_EQ(groups[4].name, user.name);
    EXPECT_EQ(groups[4].description, user.description);
    EXPECT_EQ(groups[4].indexes, std::vector<int32_t>{0});
    ASSERT_EQ(groups[0].elements.size(), 1u);
    EXPECT_EQ(groups[0].elements[0].name, "Rot & <Grün>");
    EXPECT_EQ(groups[0].elements[0].bcspath, root + "/Rot.bcs");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Library, DamagedGroupsFileIsKeptAndReadAsFarAsPossible)
{
    const QString src = source("Rot.bcs");
    ASSERT_EQ(GroupsManager::AddBCSToLibrary(src), GroupsManager::AddResult::Added);
    ASSERT_TRUE(GroupsManager::SaveGroups());
    QByteArray text = readBytes(root + "/groups.xml");
    text.chop(40); // cut off in the middle of the last group
    writeBytes(root + "/groups.xml", text);
    GroupsManager::LoadGroups();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(readBytes(root + "/groups.damaged.xml"), text);
    ASSERT_EQ(GroupsManager::xgroups().size(), 4u);
    EXPECT_EQ(lib().size(), 1u);
    EXPECT_EQ(GroupsManager::xgroups()[3].name, "CMYK Drucktabellen");

    for (const QByteArray& bad : {QByteArray(), QByteArray("\xff\xfe garbage"), QByteArray("<root><group>")}) {
        writeBytes(root + "/groups.xml", bad);
        GroupsManager::LoadGroups();
        EXPECT_EQ(GroupsManager::xgroups().size(), 4u);
    }
}

// A damaged groups.xml whose library part is lost: the systems lying in the library's folders
// come back, the type groups follow them, and the repaired file is written at once, so the
// next start reads it without a message.
TEST_F(Library, DamagedGroupsFileIsRepairedFromTheFolder)
{
    ASSERT_EQ(GroupsManager::AddBCSToLibrary(source("Rot.bcs")), GroupsManager::AddResult::Added);
    ASSERT_EQ(GroupsManager::AddBCSToLibrary(source("Blau.bcs")), GroupsManager::AddResult::Added);
    ASSERT_TRUE(GroupsManager::SaveGroups());
    const QByteArray garbage("<root><library><name>Alle");
    writeBytes(root + "/groups.xml", garbage);
    GroupsManager::LoadGroups();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(readBytes(root + "/groups.damaged.xml"), garbage);
    QStringList names;
    for (const groupElement& e : lib())
        names << e.name;
    names.sort();
    EXPECT_EQ(names.size(), 2) << qPrintable(names.join(", "));
    // The repaired file is on disk and reads cleanly.
    std::vector<colorsystemsGroup> again;
    EXPECT_TRUE(GroupsManager::ParseGroups(QString::fromUtf8(readBytes(root + "/groups.xml")), again));
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(again[0].elements.size(), 2u);
    messages.clear();
    GroupsManager::LoadGroups();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(lib().size(), 2u);
}

// Damaged data is said, once: a system file cut short when it is opened, a file the scan
// cannot read, and an unreadable print table at start-up.
TEST_F(Library, DamagedDataIsSaidOnce)
{
    CSFiles::TakeDataProblems();
    const QString cut = root + "/Gekuerzt.bcs";
    ASSERT_TRUE(BcsFile::WriteFile(cut, "clf", "Gekürzt", 3, {{"A", 1, 2, 3}, {"B", 4, 5, 6}, {"C", 7, 8, 9}}));
    QByteArray bytes = readBytes(cut);
    bytes.chop(5);
    writeBytes(cut, bytes);
    std::vector<EasyColor> colours;
    CSFiles::ReadSystemToArray(cut, colours);
    EXPECT_EQ(colours.size(), 2u);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains("Gekuerzt.bcs")) << qPrintable(messages.first());
    CSFiles::ReadSystemToArray(cut, colours);
    EXPECT_EQ(messages.size(), 1);   // once a run

    messages.clear();
    writeBytes(root + "/Kaputt.bcs", QByteArray("\x01garbage"));
    writeBytes(root + "/velkorbuch K.bcs", QByteArray());
    // As at start-up: the print tables are read before the scan, which tells what both found.
    CSFiles::ReadCMYKTavorinValues();
    CSFiles::ScanAllSystemsWithProgress(root, nullptr, 0);
    CSFiles::ReportDataProblems();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains("Kaputt.bcs")) << qPrintable(messages.first());
    EXPECT_TRUE(messages.first().contains("velkorbuch K.bcs")) << qPrintable(messages.first());
    CSFiles::ReportDataProblems();
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(Library, LegacyLineLayoutStillReads)
{
    const QString legacy =
        "<?xml version=\"1.0\" encoding=\"utf8\"?>\r<root>\r<library>\r  <name>Alle Systeme</name>\r"
        "<description>Zwei\r\t Zeilen</description>\r<artwork>library</artwork>\r<contents>\r<system>\r"
        "<name>A & B</name>\r<files>ab.bcs/ab.txt/ab.jpg</files>\r<type>unknown</type>\r<count>5</count>\r"
        "<enabled>TRUE</enabled>\r</system>\r</contents>\r</library>\r<GROUP>\r<name>G</name>\r"
        "<indexes>0.7</indexes>\r<grouptype>RGB</grouptype>\r</group>\r</root>";
    std::vector<colorsystemsGroup> groups;
    EXPECT_FALSE(GroupsManager::ParseGroups(legacy, groups)); // a raw "&" is no XML
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].description, "Zwei\rZeilen");
    ASSERT_EQ(groups[0].elements.size(), 1u);
    EXPECT_EQ(groups[0].elements[0].name, "A & B");
    EXPECT_EQ(groups[0].elements[0].type(), "internal");
    EXPECT_TRUE(groups[0].elements[0].enabled);
    EXPECT_EQ(groups[1].indexes, (std::vector<int32_t>{0, 7}));
}

TEST(LibraryGroups, SortAndRemapping)
{
    colorsystemsGroup library;
    for (const char* n : {"b", "A", "a", "C"}) {
        groupElement e;
        e.name = n;
        library.elements.push_back(e);
    }
    library.sort();
    QStringList names;
    for (const auto& e : library.elements)
        names << e.name;
    EXPECT_EQ(names, QStringList({"A", "a", "b", "C"}));
    EXPECT_EQ(library.oldindexes, (std::vector<int32_t>{1, 2, 0, 3}));

    colorsystemsGroup g("1", "any");
    g.addSystems("3.1.3");
    EXPECT_EQ(g.indexes, (std::vector<int32_t>{1, 3}));
    g.indexes = {4, 6, 9};
    g.removeSystems({0, 2});
    EXPECT_EQ(g.indexes, std::vector<int32_t>{6});
    EXPECT_EQ(colorsystemsGroup("", "x").name, "new group");
    EXPECT_TRUE(colorsystemsGroup("", "x").indexes.empty());

    // Removal protocol: A, B, C, D with a group of B and D; removing C leaves the group 1, 2.
    auto& xg = EditLibrary().xgroups;
    xg.clear();
    colorsystemsGroup lib;
    for (const char* n : {"A", "B", "C", "D"}) {
        groupElement e;
        e.name = n;
        lib.elements.push_back(e);
    }
    xg.push_back(lib);
    xg.push_back(colorsystemsGroup("1.3", "any"));
    for (size_t i = 1; i < xg.size(); ++i)
        xg[i].removeSystemsFromMain({2});
    xg[0].removeSystemsFromLibrary({2});
    xg[0].UpdateLockList();
    for (size_t i = 1; i < xg.size(); ++i)
        xg[i].UpdateIndexesByLockedList();
    EXPECT_EQ(xg[1].indexes, (std::vector<int32_t>{1, 2}));
    xg.clear();
}

TEST_F(Library, ImportCommandEndToEnd)
{
    int imported = 0;
    const QMetaObject::Connection heard = QObject::connect(
        &SystemsLibrary::Get(), &SystemsLibrary::changed,
        [&](SystemsLibrary::Change what, const QStringList&) { imported += what == SystemsLibrary::Change::Imported; });
    CSFiles::RgbToLab = [](double r, double, double, double& L, double& A, double& B) {
        L = r / 2.55;
        A = B = 0;
    };
    const QString in = dir.path() + "/in";
    writeBytes(in + "/Farben.clf", "Rot\t50,5\t60\t40\n");
    writeBytes(in + "/Farben.txt", "[German]\nInfo\n");
    // A source gone between the dialog and the import; file modes would not stop root.
    ASSERT_TRUE(QFile::link(in + "/Moved away.clf", in + "/Broken.clf"));
    QString chosen = in + "/Farben.clf";
    SystemsPrompts::Get().openFile = [&](const SystemsPrompts::FileDialogRequest& r) {
        EXPECT_EQ(r.prompt, "Öffnen Sie die Farbsystem-Textdatei (*.clf: Farbsystem)");
        return chosen;
    };
    CSFiles::ConvertToBinary();
    EXPECT_EQ(imported, 1);
    ASSERT_EQ(lib().size(), 1u);
    EXPECT_EQ(lib()[0].bcspath, root + "/Farben.bcs");
    EXPECT_EQ(lib()[0].getInfo(), "Info");
    ASSERT_TRUE(CSFiles::ColourSystems());
    EXPECT_EQ(CSFiles::ColourSystems()->value("Farben"), root + "/Farben.bcs");
    GroupsManager::LoadGroups();
    EXPECT_EQ(lib().size(), 1u) << "saved";

    // A source that cannot be read: a message, nothing added.
    chosen = in + "/Broken.clf";
    CSFiles::ConvertToBinary();
    EXPECT_EQ(lib().size(), 1u);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("Broken.clf")) << messages[0].toStdString();
    // Not a text colour file: nothing happens.
    chosen = in + "/Farben.txt";
    CSFiles::ConvertToBinary();
    EXPECT_EQ(lib().size(), 1u);
    QObject::disconnect(heard);
    CSFiles::RgbToLab = nullptr;
}

TEST_F(Library, EnableNeverReplacesAnotherFile)
{
    const QString src = source("Muster.bcs");
    ASSERT_EQ(GroupsManager::AddBCSToLibrary(src), GroupsManager::AddResult::Added);
    // A stray file of the same name already in "Disabled".
    writeBytes(root + "/Disabled/Muster.bcs", "someone else's");
    ASSERT_TRUE(lib()[0].Enable(false));
    EXPECT_EQ(readBytes(root + "/Disabled/Muster.bcs"), "someone else's");
    EXPECT_EQ(lib()[0].bcspath, root + "/Disabled/Muster_2.bcs");
    EXPECT_EQ(readBytes(lib()[0].bcspath), readBytes(src));
}

TEST_F(Library, ArtworkAndInfo)
{
    static int argc = 1;
    static char arg0[] = "systems_core_test";
    static char* argv[] = {arg0, nullptr};
    static QGuiApplication* app = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
    const QString src = source("Bild.bcs");
    ASSERT_EQ(GroupsManager::AddBCSToLibrary(src), GroupsManager::AddResult::Added);
    groupElement& e = lib()[0];
    EXPECT_EQ(e.getInfo(), groupElement::HintText());
    EXPECT_EQ(e.getArtwork().size(), QSize(64, 64));
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    red.save(dir.path() + "/in/pic.png");
    ASSERT_TRUE(e.setArtwork(dir.path() + "/in/pic.png"));
    EXPECT_EQ(e.artworkpath, root + "/Info/Bild.png");
    const QByteArray art = readBytes(e.artworkpath);
    ASSERT_TRUE(e.setArtwork(e.artworkpath)); // the same picture again: kept
    EXPECT_EQ(readBytes(e.artworkpath), art);
    EXPECT_EQ(e.getArtwork().pixelColor(32, 32), QColor(Qt::red));
    struct Case { QByteArray text; QString german; } cases[] = {
        {"[English]\nHello\n[German]\nHallo\n", "Hallo"},
        {"[German]\n\n", "[German]"},
        {"Nur Deutsch\r\n", "Nur Deutsch"},
        {"", groupElement::HintText()},
    };
    for (const Case& c : cases) {
        writeBytes(root + "/Info/Bild.txt", c.text);
        e.infopath = root + "/Info/Bild.txt";
        EXPECT_EQ(e.getInfo(), c.german) << c.text.constData();
    }
}

TEST_F(Library, GroupPositionsOutsideTheLibraryAreDropped)
{
    const QString src = source("Eins.bcs");
    ASSERT_EQ(GroupsManager::AddBCSToLibrary(src), GroupsManager::AddResult::Added);
    colorsystemsGroup user("0.7.12", "any");
    EditLibrary().xgroups.push_back(user);
    ASSERT_TRUE(GroupsManager::SaveGroups());
    GroupsManager::LoadGroups();
    ASSERT_EQ(GroupsManager::xgroups().size(), 5u);
    EXPECT_EQ(GroupsManager::xgroups()[4].indexes, std::vector<int32_t>{0});
    // Adding a system that sorts first moves the user group's member along.
    ASSERT_EQ(GroupsManager::AddBCSToLibrary(source("Aaa.bcs")), GroupsManager::AddResult::Added);
    EXPECT_EQ(GroupsManager::xgroups().front().oldindexes, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(GroupsManager::xgroups()[4].indexes, std::vector<int32_t>{1});
    EXPECT_EQ(GroupsManager::xgroups()[1].indexes, (std::vector<int32_t>{0, 1}));
}

namespace {

std::vector<BcsFile::Record> manyRecords(int n, float L = 50)
{
    std::vector<BcsFile::Record> r;
    r.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        r.push_back({QString("Farbe %1").arg(i), L, float(i % 100), -float(i % 50)});
    return r;
}

}

// A full disk during any library save: the old files stay byte for byte, the call fails and
// the user is told why. Run with a fault injected into the writes and, where a tmpfs can be
// mounted, on a really full file system.
TEST_F(Library, FullDiskKeepsEveryFile)
{
    SmallDisk disk(1024);
    for (const bool real : {false, true}) {
        SCOPED_TRACE(real ? "full tmpfs" : "injected ENOSPC");
        if (real && !moveToSmallDisk(disk))
            continue;
        const QString src = dir.path() + "/in/Gross.bcs";
        QDir().mkpath(dir.path() + "/in");
        ASSERT_TRUE(BcsFile::WriteFile(src, "clf", "Gross", 3006, manyRecords(3006)));
        ASSERT_EQ(GroupsManager::AddBCSToLibrary(src), GroupsManager::AddResult::Added);
        ASSERT_TRUE(GroupsManager::SaveGroups());
        ASSERT_TRUE(lib()[0].setInfo("alter Text"));
        const QByteArray groupsBefore = readBytes(root + "/groups.xml");
        const QByteArray infoBefore = readBytes(lib()[0].infopath);
        const QByteArray bcsBefore = readBytes(root + "/Gross.bcs");
        const QStringList filesBefore = QDir(root).entryList(QDir::Files);
        messages.clear();
        const QString other = dir.path() + "/in/Neu.bcs";
        ASSERT_TRUE(BcsFile::WriteFile(other, "clf", "Neu", 3006, manyRecords(3006)));
        const QString changed = dir.path() + "/in/changed/Gross.bcs";
        QDir().mkpath(dir.path() + "/in/changed");
        ASSERT_TRUE(BcsFile::WriteFile(changed, "clf", "Gross", 3006, manyRecords(3006, 60)));

        if (real)
            disk.fill();
        else
            AtomicSave::Testing::FailWritesAfter(0, ENOSPC);
        EditLibrary().xgroups[0].description = "geändert";
        EXPECT_FALSE(GroupsManager::SaveGroups());
        QString why;
        EXPECT_FALSE(lib()[0].setInfo("neuer Text", &why));
        EXPECT_EQ(why, "No space left on device");
        EXPECT_EQ(GroupsManager::AddBCSToLibrary(other), GroupsManager::AddResult::NotAdded);
        // Replacing the system with a changed file must not cut the one in the library.
        answer = DuplicateAnswer::Replace;
        EXPECT_EQ(GroupsManager::AddBCSToLibrary(changed), GroupsManager::AddResult::NotAdded);
        AtomicSave::Testing::FailWritesAfter(-1, 0);

        ASSERT_EQ(messages.size(), 3);
        for (const QString& m : messages)
            EXPECT_TRUE(m.contains("No space left on device")) << m.toStdString();
        EXPECT_EQ(readBytes(root + "/groups.xml"), groupsBefore);
        EXPECT_EQ(readBytes(lib()[0].infopath), infoBefore);
        EXPECT_EQ(readBytes(root + "/Gross.bcs"), bcsBefore);
        EXPECT_EQ(QDir(root).entryList(QDir::Files), filesBefore) << "no stray temporary file";
        EXPECT_EQ(lib().size(), 1u);
        EXPECT_EQ(lib()[0].count, 3006);
        answer = DuplicateAnswer::Cancel;
    }
    if (!disk.available())
        GTEST_SKIP() << "the injected case ran; " << SmallDisk::skipReason;
}

TEST_F(Library, StrayTemporariesAreRemovedAtStart)
{
    writeBytes(root + "/groups.xml.Ab12Cd", "half");
    writeBytes(root + "/Muster.bcs.~Ab12Cd", "half");
    writeBytes(root + "/Info/Muster.txt.~Zz9900", "half");
    writeBytes(root + "/Info/Muster.txt.backup", "kept: the user's own");
    GroupsManager::LoadGroups();
    EXPECT_EQ(QDir(root).entryList(QDir::Files), QStringList{"groups.xml"});
    EXPECT_EQ(QDir(root + "/Info").entryList(QDir::Files), QStringList{"Muster.txt.backup"});
}

// Sets the library's folders' modification times to one time long past, as folders nobody
// touched lately have them: only then may a reading of the groups file be taken again. Set
// again after a change, they stand as before it, as coarse timestamps may leave them.
void settleFolders(const QString& root)
{
    const timespec times[2] = {{1700000000, 0}, {1700000000, 0}};
    for (const QString& folder : {root, root + "/Disabled", root + "/Info"})
        ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0), 0) << folder.toStdString();
}

// The groups file is parsed again when its bytes or the library's folders changed since the
// last reading, whoever changed them, also where the folders' times stand as before (coarse
// timestamps), and only then.
TEST_F(Library, GroupsFileReadAgainWhenItOrItsFoldersChange)
{
    writeBytes(dir.path() + "/in/Muster.txt", "[German]\nHallo\n");
    ASSERT_EQ(GroupsManager::AddBCSToLibrary(source("Muster.bcs")), GroupsManager::AddResult::Added);
    ASSERT_EQ(GroupsManager::AddBCSToLibrary(source("Zweite.bcs")), GroupsManager::AddResult::Added);
    ASSERT_TRUE(GroupsManager::SaveGroups());
    const QString file = root + "/groups.xml";
    struct Change {
        const char* what;
        bool inFolders; // made, removed or renamed a file
        std::function<void()> make;
        std::function<void()> check;
    };
    const Change changes[] = {
        {"nothing", false, [] {}, [&] { EXPECT_EQ(lib()[0].name, "Muster"); }},
        {"saved by the program", true,
         [&] {
             lib()[0].name = "Gespeichert";
             ASSERT_TRUE(GroupsManager::SaveGroups());
         },
         [&] { EXPECT_EQ(lib()[0].name, "Gespeichert"); }},
        {"rewritten in place outside, same length", false,
         [&] {
             QByteArray bytes = readBytes(file);
             ASSERT_TRUE(bytes.contains("<name>Gespeichert</name>"));
             bytes.replace("<name>Gespeichert</name>", "<name>Geschrieben</name>");
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_EQ(f.write(bytes), bytes.size());
         },
         [&] { EXPECT_EQ(lib()[0].name, "Geschrieben"); }},
        {"system file removed outside", true, [&] { ASSERT_TRUE(QFile::remove(root + "/Zweite.bcs")); },
         [&] { EXPECT_EQ(lib()[1].bcspath, QString()); }},
        {"system file put back outside", true,
         [&] { writeBytes(root + "/Zweite.bcs", readBytes(dir.path() + "/in/Zweite.bcs")); },
         [&] { EXPECT_EQ(lib()[1].bcspath, root + "/Zweite.bcs"); }},
        {"info file removed outside", true, [&] { ASSERT_TRUE(QFile::remove(root + "/Info/Muster.txt")); },
         [&] { EXPECT_EQ(lib()[0].infopath, QString()); }},
    };
    ASSERT_FALSE(lib()[0].infopath.isEmpty());
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        settleFolders(root);
        GroupsManager::LoadGroups();
        ASSERT_EQ(lib().size(), 2u);
        const int parses = GroupsManager::Testing::GroupsFileParses();
        c.make();
        if (c.inFolders)
            settleFolders(root);
        GroupsManager::LoadGroups();
        ASSERT_EQ(lib().size(), 2u);
        c.check();
        EXPECT_EQ(GroupsManager::Testing::GroupsFileParses(), parses + (std::string(c.what) == "nothing" ? 0 : 1));
    }
}

// A stray temporary file that turns up after a scan is removed by the next reading, also
// where the folder's time stands as before.
TEST_F(Library, StrayTemporariesMadeLaterAreRemovedToo)
{
    settleFolders(root);
    GroupsManager::LoadGroups();
    writeBytes(root + "/Info/Muster.txt.~Zz9900", "half");
    settleFolders(root);
    GroupsManager::LoadGroups();
    EXPECT_EQ(QDir(root + "/Info").entryList(QDir::Files), QStringList());
}

// The library shows the records a file holds, also beyond what the 16-bit field can hold.
TEST_F(Library, CountsOfLargeSystems)
{
    for (const int n : {32768, 40000, 65535, 70000}) {
        SCOPED_TRACE(n);
        EditLibrary().xgroups.front().elements.clear();
        const QString src = dir.path() + QString("/in/Gross%1.bcs").arg(n);
        QDir().mkpath(dir.path() + "/in");
        ASSERT_TRUE(BcsFile::WriteFile(src, "clf", QString("Gross%1").arg(n), n, manyRecords(n)));
        BcsFile::Header h;
        ASSERT_TRUE(BcsFile::ReadHeader(src, h));
        EXPECT_EQ(h.storedCount, BcsFile::EncodeEntryCount(n)) << "the file's field stays as the format has it";
        ASSERT_EQ(GroupsManager::AddBCSToLibrary(src), GroupsManager::AddResult::Added);
        EXPECT_EQ(lib()[0].count, n);
        ASSERT_TRUE(GroupsManager::SaveGroups());
        GroupsManager::LoadGroups();
        EXPECT_EQ(lib()[0].count, n);
    }
}

// <count> values from a damaged or hostile groups.xml: never an overflowing cast.
TEST_F(Library, CountValuesOutOfRange)
{
    BcsFile::WriteFile(root + "/Vierzig.bcs", "clf", "Vierzig", 40000, manyRecords(40000));
    struct Case {
        const char* count;
        const char* file;
        int32_t expected;
    } cases[] = {
        {"1e300", "", 0},        {"-1e300", "", 0},          {"-9.2e18", "", 0},
        {"9.2e18", "", 0},       {"2147483648", "", 0},      {"2147483647", "", 2147483647},
        {"nan", "", 0},          {"-inf", "", 0},            {"-0.5", "", 0},
        {"12.9", "", 12},        {"-1", "", 65535},          {"-32768", "", 32768},
        {"-32769", "", 0},       {"-25536", "Vierzig.bcs", 40000}, // legacy field, counted from the file
    };
    for (const Case& c : cases) {
        const groupElement e(QStringList{"S", QString(c.file) + "//", "RGB", c.count, "true"});
        EXPECT_EQ(e.count, c.expected) << c.count;
    }
}

// Systems with the same name each keep their own info text and artwork, also after a reload
// and also when an older groups.xml made them share one file.
TEST_F(Library, SameNamedSystemsKeepTheirOwnInfo)
{
    const QString a = source("Demo.bcs", "clf", "Demo");
    QDir().mkpath(dir.path() + "/other");
    const QString b = dir.path() + "/other/Demo.bcs";
    BcsFile::WriteFile(b, "jqv", "Demo", 1, {{"Z", 5, 5, 5}});
    ASSERT_EQ(GroupsManager::AddBCSToLibrary(a), GroupsManager::AddResult::Added);
    ASSERT_EQ(GroupsManager::AddBCSToLibrary(b), GroupsManager::AddResult::Added);
    ASSERT_TRUE(lib()[0].setInfo("eins"));
    ASSERT_TRUE(GroupsManager::SaveGroups());
    GroupsManager::LoadGroups();
    ASSERT_EQ(lib().size(), 2u);
    EXPECT_EQ(lib()[0].getInfo(), "eins");
    EXPECT_EQ(lib()[1].getInfo(), groupElement::HintText());
    ASSERT_TRUE(lib()[1].setInfo("zwei"));
    ASSERT_TRUE(GroupsManager::SaveGroups());
    GroupsManager::LoadGroups();
    EXPECT_EQ(lib()[0].getInfo(), "eins");
    EXPECT_EQ(lib()[1].getInfo(), "zwei");

    // An older file that names one info text and artwork for both.
    writeBytes(root + "/Info/Geteilt.txt", "geteilt");
    writeBytes(root + "/Info/Geteilt.jpg", "bild");
    QString text = QString::fromUtf8(readBytes(root + "/groups.xml"));
    text.replace(QRegularExpression("<files>([^/<]*)/[^<]*</files>"), "<files>\\1/Geteilt.txt/Geteilt.jpg</files>");
    writeBytes(root + "/groups.xml", text.toUtf8());
    GroupsManager::LoadGroups();
    ASSERT_EQ(lib().size(), 2u);
    EXPECT_NE(lib()[0].infopath, lib()[1].infopath);
    EXPECT_NE(lib()[0].artworkpath, lib()[1].artworkpath);
    EXPECT_EQ(lib()[1].getInfo(), "geteilt");
    ASSERT_TRUE(lib()[1].setInfo("nur meins"));
    EXPECT_EQ(lib()[0].getInfo(), "geteilt");
    GroupsManager::LoadGroups();
    EXPECT_EQ(lib()[1].getInfo(), "nur meins");
    EXPECT_EQ(lib()[0].getInfo(), "geteilt");
}

namespace {

const char* killStep = "";
int killAtPass = 1; // the how-manieth pass through killStep is cut
void killAtStep(const char* step)
{
    if (std::strcmp(step, killStep) == 0 && --killAtPass == 0)
        ::kill(::getpid(), SIGKILL);
}

// The files of the "Colour Systems" tree, relative, without groups.xml.
QStringList libraryFiles(const QString& root)
{
    QStringList out;
    for (const QString& sub : {QString(), QStringLiteral("Disabled/"), QStringLiteral("Info/")})
        for (const QString& f : QDir(root + u'/' + sub).entryList(QDir::Files | QDir::Hidden))
            if (f != u"groups.xml")
                out << sub + f;
    return out;
}

}

// Switching a system and removing it record the change in groups.xml at once. On a full disk
// the record cannot be written: the files go back, the old record stays, and the user is told.
TEST_F(Library, SwitchAndRemoveOnAFullDiskKeepFilesAndRecordTogether)
{
    SmallDisk disk(512);
    for (const bool real : {false, true}) {
        SCOPED_TRACE(real ? "full tmpfs" : "injected ENOSPC");
        if (real && !moveToSmallDisk(disk))
            continue;
        for (const char* name : {"Erstes.bcs", "Zweites.bcs"}) {
            writeBytes(dir.path() + "/in/" + QString(name).chopped(4) + ".txt", "Info");
            ASSERT_EQ(GroupsManager::AddBCSToLibrary(source(name)), GroupsManager::AddResult::Added);
        }
        ASSERT_TRUE(GroupsManager::SaveGroups());
        // Switching off records at once, before the manager closes.
        ASSERT_TRUE(GroupsManager::EnableSystems({1}, false).isEmpty());
        EXPECT_TRUE(QFileInfo::exists(root + "/Disabled/Zweites.bcs"));
        EXPECT_TRUE(readBytes(root + "/groups.xml").contains("<name>Zweites</name>\r<files>Zweites.bcs/Zweites.txt/Zweites.jpg</files>\r<type>L*a*b*</type>\r<count>1</count>\r<enabled>false</enabled>"));
        const QByteArray recordBefore = readBytes(root + "/groups.xml");
        const QStringList filesBefore = libraryFiles(root);

        if (real)
            disk.fill();
        else
            AtomicSave::Testing::FailWritesAfter(0, ENOSPC);
        QString why;
        EXPECT_EQ(GroupsManager::EnableSystems({0}, false, &why), QStringList{"Erstes"});
        EXPECT_EQ(why, "Die Datei „groups.xml“ konnte nicht gespeichert werden: No space left on device");
        EXPECT_TRUE(lib()[0].enabled);
        EXPECT_EQ(lib()[0].bcspath, root + "/Erstes.bcs");
        EXPECT_EQ(GroupsManager::EnableSystems({1}, true, &why), QStringList{"Zweites"});
        EXPECT_EQ(lib()[1].bcspath, root + "/Disabled/Zweites.bcs");
        why.clear();
        EXPECT_EQ(GroupsManager::RemoveSystems({0, 1}, &why), (QStringList{"Erstes", "Zweites"}));
        EXPECT_TRUE(why.endsWith("No space left on device"));
        AtomicSave::Testing::FailWritesAfter(-1, 0);

        ASSERT_EQ(lib().size(), 2u);
        EXPECT_EQ(GroupsManager::xgroups()[1].indexes, (std::vector<int32_t>{0, 1}));
        EXPECT_EQ(readBytes(root + "/groups.xml"), recordBefore);
        EXPECT_EQ(libraryFiles(root), filesBefore) << "every file back in its place";
        for (const char* sub : {"", "/Disabled", "/Info"})
            EXPECT_EQ(QDir(root + sub + "/.removing").entryList(QDir::Files), QStringList{}) << "nothing set aside";
        GroupsManager::LoadGroups();
        ASSERT_EQ(lib().size(), 2u);
        EXPECT_TRUE(lib()[0].enabled);
        EXPECT_FALSE(lib()[1].enabled);
        EXPECT_EQ(lib()[1].bcspath, root + "/Disabled/Zweites.bcs");
    }
    if (!disk.available())
        GTEST_SKIP() << "the injected case ran; " << SmallDisk::skipReason;
}

// A kill between moving a file and recording it: the next load (and the start-up) finds the
// library and its files in step again, whichever step the kill cut. A replacement never leaves
// the system's place empty: the old file stays there until the new one takes it.
TEST_F(Library, KillBetweenFileAndRecordIsMendedAtNextStart)
{
    GTEST_FLAG_SET(death_test_style, "fast"); // the child must see this test's folder
    struct Case {
        const char* what;
        const char* step;
        bool startEnabled;
        bool listed;       // the system is in the library afterwards
        bool enabledAfter; // ... and switched on
        bool newStands = false; // a replacement: the new system is there, the old file gone
        int pass = 1;           // the how-manieth pass through the step is cut
    };
    const Case cases[] = {
        {"disable", "moved", true, true, false},
        {"enable", "moved", false, true, true},
        {"remove", "set aside", true, true, true},
        {"remove", "recorded", true, false, false},
        {"remove", "set aside", false, true, false},
        // "Ersetzen" with a switched-on file, over a switched-on system (the same place) and
        // over a switched-off one (the new file goes to the other folder).
        {"replace", "set aside", true, true, true, false},
        {"replace", "set aside", false, true, false, false},
        {"replace", "replaced", true, true, true, true},
        {"replace", "replaced", false, true, true, true},
        {"replace", "copied", true, true, true, true},
        {"replace", "copied", false, true, true, true},
        {"replace", "recorded", true, true, true, true},
        {"replace", "recorded", false, true, true, true},
        // One drop of two files of one name, the second replacing the first.
        {"drop twice", "copied", true, true, true, false, 1},
        {"drop twice", "copied", true, true, true, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " killed after " + c.step + " #" + std::to_string(c.pass) +
                     (c.startEnabled ? "" : " (off)"));
        QDir(dir.path() + "/xdg/Trash").removeRecursively();
        QDir().mkpath(dir.path() + "/xdg/Trash");
        emptyLibrary();
        writeBytes(dir.path() + "/in/Muster.txt", "Info");
        ASSERT_EQ(GroupsManager::AddBCSToLibrary(source("Muster.bcs")), GroupsManager::AddResult::Added);
        ASSERT_EQ(GroupsManager::AddBCSToLibrary(source("Andere.bcs")), GroupsManager::AddResult::Added);
        const int muster = lib()[0].name == "Muster" ? 0 : 1;
        ASSERT_TRUE(lib()[muster].Enable(c.startEnabled));
        ASSERT_TRUE(GroupsManager::SaveGroups());

        const bool replace = std::strcmp(c.what, "replace") == 0;
        const bool dropTwice = std::strcmp(c.what, "drop twice") == 0;
        const QString replacement = dir.path() + "/in/neu/Muster.bcs";
        QDir().mkpath(dir.path() + "/in/neu");
        ASSERT_TRUE(BcsFile::WriteFile(replacement, "clf", "Muster", 2, {{"B", 4, 5, 6}, {"C", 7, 8, 9}}));
        ASSERT_TRUE(writeBytes(dir.path() + "/in/neu/Muster.txt", "Neue Info"));
        const QString doubles[2] = {source("Doppel.bcs"), dir.path() + "/in/neu/Doppel.bcs"};
        ASSERT_TRUE(BcsFile::WriteFile(doubles[1], "clf", "Doppel", 2, {{"D", 1, 1, 1}, {"E", 2, 2, 2}}));
        answer = replace || dropTwice ? DuplicateAnswer::Replace : DuplicateAnswer::Cancel;
        const QString oldPlace = lib()[muster].bcspath;
        const QByteArray oldBytes = readBytes(oldPlace);

        killStep = c.step;
        killAtPass = c.pass;
        GroupsManager::Testing::BetweenSteps = killAtStep;
        const bool enable = std::strcmp(c.what, "enable") == 0;
        EXPECT_EXIT(
            {
                if (replace) {
                    GroupsManager::AddBCSToLibrary(replacement);
                    GroupsManager::SaveGroups();
                } else if (dropTwice) {
                    for (const QString& file : doubles)
                        GroupsManager::AddBCSToLibrary(file);
                    GroupsManager::SaveGroups();
                } else if (std::strcmp(c.what, "remove") == 0)
                    GroupsManager::RemoveSystems({muster});
                else
                    GroupsManager::EnableSystems({muster}, enable);
                std::_Exit(0);
            },
            ::testing::KilledBySignal(SIGKILL), "");
        GroupsManager::Testing::BetweenSteps = [](const char*) {};
        if (replace) {
            // The killed run left the old file in its place or the new one in its own.
            const bool held = readBytes(oldPlace) == oldBytes || readBytes(oldPlace) == readBytes(replacement) ||
                              readBytes(root + "/Muster.bcs") == readBytes(replacement);
            EXPECT_TRUE(held) << "the system's place is empty: " << qPrintable(libraryFiles(root).join(", "));
            const QByteArray info = readBytes(root + "/Info/Muster.txt");
            EXPECT_TRUE(info == "Info" || info == "Neue Info") << "the info text's place is empty";
        }

        GroupsManager::RepairLibraryAtStart();
        const QByteArray record = readBytes(root + "/groups.xml");
        EXPECT_EQ(record.contains("<name>Muster</name>"), c.listed);
        for (const char* sub : {"", "/Disabled", "/Info"})
            EXPECT_FALSE(QFileInfo::exists(root + sub + "/.removing")) << "nothing left set aside";
        GroupsManager::LoadGroups();
        EXPECT_EQ(readBytes(root + "/groups.xml"), record) << "the start-up already wrote the mended record";
        ASSERT_EQ(lib().size(), (c.listed ? 2u : 1u) + (dropTwice ? 1u : 0u));
        EXPECT_EQ(libraryFiles(root).filter(QRegularExpression("^(Disabled/)?[^/]*\\.bcs$")).size(), lib().size())
            << "every system file is listed: " << qPrintable(libraryFiles(root).join(", "));
        for (const groupElement& e : lib()) {
            SCOPED_TRACE(e.name.toStdString());
            ASSERT_FALSE(e.bcspath.isEmpty()) << "every listed system has its file";
            EXPECT_EQ(QFileInfo(e.bcspath).absolutePath(), e.enabled ? root : root + "/Disabled");
            if (e.name == "Muster") {
                EXPECT_EQ(e.enabled, c.enabledAfter);
                EXPECT_EQ(readBytes(e.infopath), c.newStands ? "Neue Info" : "Info");
                EXPECT_EQ(readBytes(e.bcspath), c.newStands ? readBytes(replacement) : oldBytes);
                EXPECT_EQ(e.count, c.newStands ? 2 : 1);
            }
            if (e.name == "Doppel") {
                EXPECT_EQ(readBytes(e.bcspath), readBytes(doubles[c.pass - 1])) << "the last file copied";
            }
        }
        if (replace && !c.newStands) {
            EXPECT_EQ(QDir(dir.path() + "/xdg/Trash/files").entryList(QDir::Files).join(", ").toStdString(), "")
                << "a file still in its place goes to no trash";
        }
        if (!c.listed) {
            EXPECT_TRUE(QFileInfo::exists(dir.path() + "/xdg/Trash/files/Muster.bcs"));
            EXPECT_TRUE(QFileInfo::exists(dir.path() + "/xdg/Trash/files/Muster.txt"));
            EXPECT_FALSE(QFileInfo::exists(root + "/Muster.bcs"));
        }
    }
}

namespace {
// The records of a trash folder: file name in files/ -> the decoded Path line of its record
// (or "<empty>" / "<no Path>" for a record that cannot be restored).
std::map<std::string, std::string> trashRecords(const QString& trash)
{
    std::map<std::string, std::string> out;
    for (const QString& name : QDir(trash + "/info").entryList({"*.trashinfo"}, QDir::Files | QDir::Hidden)) {
        const QByteArray bytes = readBytes(trash + "/info/" + name);
        QString path = bytes.isEmpty() ? QStringLiteral("<empty>") : QStringLiteral("<no Path>");
        for (const QByteArray& line : bytes.split('\n'))
            if (line.startsWith("Path="))
                path = QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(5)));
        out[name.chopped(10).toStdString()] = path.toStdString();
    }
    return out;
}
}

// A removed system can be restored from the trash: every record names the file's place in
// the library (never the hidden folder it passed through), and a restored file stays where it
// was put, also over the next start.
TEST_F(Library, TrashRecordsNameTheRealPlace)
{
    writeBytes(dir.path() + "/in/Muster.txt", "Info");
    ASSERT_EQ(GroupsManager::AddBCSToLibrary(source("Muster.bcs")), GroupsManager::AddResult::Added);
    ASSERT_EQ(GroupsManager::AddBCSToLibrary(source("Aus.bcs")), GroupsManager::AddResult::Added);
    const int aus = lib()[0].name == "Aus" ? 0 : 1;
    ASSERT_TRUE(lib()[aus].Enable(false));
    ASSERT_TRUE(GroupsManager::SaveGroups());
    QString why;
    EXPECT_TRUE(GroupsManager::RemoveSystems({0, 1}, &why).isEmpty()) << qPrintable(why);
    const QString trash = dir.path() + "/xdg/Trash";
    const std::map<std::string, std::string> expected{{"Aus.bcs", (root + "/Disabled/Aus.bcs").toStdString()},
                                                      {"Muster.bcs", (root + "/Muster.bcs").toStdString()},
                                                      {"Muster.txt", (root + "/Info/Muster.txt").toStdString()}};
    EXPECT_EQ(trashRecords(trash), expected);
    for (const auto& [name, place] : expected)
        EXPECT_TRUE(QFileInfo::exists(trash + "/files/" + QString::fromStdString(name))) << name;
    // Restoring puts each file back where its record says; the next start leaves it there and
    // takes the restored systems into the library again.
    for (const auto& [name, place] : trashRecords(trash)) {
        const QString file = QString::fromStdString(name);
        if (!QFile::rename(trash + "/files/" + file, QString::fromStdString(place)))
            ADD_FAILURE() << "cannot restore " << name << " to " << place;
        QFile::remove(trash + "/info/" + file + ".trashinfo");
    }
    GroupsManager::RepairLibraryAtStart();
    GroupsManager::LoadGroups();
    for (const auto& [name, place] : expected)
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(place))) << place;
    EXPECT_EQ(QDir(trash + "/files").entryList(QDir::Files), QStringList{});
    ASSERT_EQ(lib().size(), 2u);
    EXPECT_EQ(lib()[0].name.toStdString() + " " + lib()[1].name.toStdString(), "Aus Muster");
    EXPECT_EQ(lib()[1].getInfo().toStdString(), "Info");
    // A second removal of the same name gets a record of its own; the first stays.
    QDir(trash).removeRecursively();
    QDir().mkpath(trash);
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(GroupsManager::AddBCSToLibrary(source("Zwei.bcs")), GroupsManager::AddResult::Added);
        int zwei = -1;
        for (size_t i = 0; i < lib().size(); ++i)
            if (lib()[i].name == "Zwei")
                zwei = static_cast<int>(i);
        ASSERT_TRUE(GroupsManager::RemoveSystems({zwei}, &why).isEmpty()) << qPrintable(why);
    }
    const std::map<std::string, std::string> records = trashRecords(trash);
    ASSERT_EQ(records.size(), 2u);
    for (const auto& [name, place] : records) {
        EXPECT_EQ(place, (root + "/Zwei.bcs").toStdString()) << name;
        EXPECT_TRUE(QFileInfo::exists(trash + "/files/" + QString::fromStdString(name))) << name;
    }
}

// The trash on a disk that fills up while the files go there: no record is left empty or
// without its place; a file the trash could not record stays in the library.
TEST_F(Library, TrashOnAFullDiskLeavesNoEmptyRecord)
{
    SmallDisk disk(512);
    if (!moveToSmallDisk(disk))
        GTEST_SKIP() << SmallDisk::skipReason;
    const QString trash = disk.file("xdg/Trash");
    QDir().mkpath(trash);
    qputenv("XDG_DATA_HOME", disk.file("xdg").toUtf8());
    writeBytes(dir.path() + "/in/Muster.txt", "Info");
    ASSERT_EQ(GroupsManager::AddBCSToLibrary(source("Muster.bcs")), GroupsManager::AddResult::Added);
    ASSERT_TRUE(GroupsManager::SaveGroups());
    static const SmallDisk* full = nullptr;
    full = &disk;
    GroupsManager::Testing::BetweenSteps = [](const char* step) {
        if (std::strcmp(step, "recorded") == 0)
            full->fill();
    };
    QString why;
    const QStringList kept = GroupsManager::RemoveSystems({0}, &why);
    GroupsManager::Testing::BetweenSteps = [](const char*) {};
    QFile::remove(disk.file(".filler"));
    // The home trash, or the disk's own trash should the file have gone there.
    bool trashed = false;
    for (const QString& t : {trash, disk.file(".Trash-" + QString::number(::getuid())), disk.file(".Trash/" + QString::number(::getuid()))}) {
        for (const auto& [name, place] : trashRecords(t)) {
            EXPECT_EQ(place.rfind((root + "/").toStdString(), 0), 0u) << name << " restores to " << place;
            EXPECT_TRUE(QFileInfo::exists(t + "/files/" + QString::fromStdString(name))) << name;
        }
        trashed = trashed || QFileInfo::exists(t + "/files/Muster.bcs");
    }
    if (kept.isEmpty()) {
        EXPECT_TRUE(trashed);
    } else {
        EXPECT_EQ(kept, QStringList{"Muster"});
        EXPECT_TRUE(QFileInfo::exists(root + "/Muster.bcs"));
        EXPECT_FALSE(why.isEmpty());
    }
}

// A removal that leaves a system in the library says why.
TEST_F(Library, ARemovalThatKeepsASystemSaysWhy)
{
    ASSERT_EQ(GroupsManager::AddBCSToLibrary(source("Muster.bcs")), GroupsManager::AddResult::Added);
    ASSERT_TRUE(GroupsManager::SaveGroups());
    // A file stands where the hidden folder for setting files aside would go.
    ASSERT_TRUE(writeBytes(root + "/.removing", "x"));
    QString why;
    EXPECT_EQ(GroupsManager::RemoveSystems({0}, &why), QStringList{"Muster"});
    EXPECT_TRUE(QFileInfo::exists(root + "/Muster.bcs"));
    EXPECT_TRUE(why.contains(root + "/.removing")) << qPrintable(why);
    EXPECT_TRUE(why.contains("Muster.bcs")) << qPrintable(why);
}

// "BCS Importieren" refuses a file with values no colour has, and says which and why; the
// library and its folder stay as they were. A file cut inside its only or last record is
// taken without that record, as the tools offer it, unchanged, and the cut is said.
TEST_F(Library, ImportRefusesBrokenColourValues)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The writer takes no such values: a marker value is written and its bytes replaced.
    constexpr float marker = 4321.5f;
    struct Case {
        const char* file;
        std::vector<BcsFile::Record> records;
        float bad;
        int cut; // bytes cut off the end
        const char* reason;
        bool taken;
    } cases[] = {
        {"Nan.bcs", {{"Gut", 50, 1, 2}, {"Schlecht", marker, 0, 0}}, nan, 0, "Schlecht", false},
        {"Unendlich.bcs", {{"Weit", 50, marker, 0}}, inf, 0, "Weit", false},
        {"Minus.bcs", {{"Gut", 50, 1, 2}, {"Tief", 50, 0, marker}}, -inf, 0, "Tief", false},
        {"Riesig.bcs", {{"Gross", marker, 0, 0}}, 1e30f, 0, "Gross", false},
        {"Winzig.bcs", {{"Gut", 50, 1, 2}, {"Klein", 50, marker, 0}}, -1e30f, 0, "Klein", false},
        {"Einzeln.bcs", {{"Nur", 50, 1, 2}}, 0, 3, "unvollständige", true},
        {"Letzter.bcs", {{"Gut", 50, 1, 2}, {"Halb", 50, 1, 2}}, 0, 5, "unvollständige", true},
    };
    QDir().mkpath(dir.path() + "/in");
    QStringList taken{"groups.xml"}; // the files in the library's folder, by name
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        messages.clear();
        const QString p = dir.path() + "/in/" + c.file;
        ASSERT_TRUE(BcsFile::WriteFile(p, "clf", QString(c.file).chopped(4), 1, c.records));
        QByteArray b = readBytes(p);
        const QByteArray from(reinterpret_cast<const char*>(&marker), 4);
        const QByteArray to(reinterpret_cast<const char*>(&c.bad), 4);
        b.replace(from, to);
        b.chop(c.cut);
        ASSERT_TRUE(writeBytes(p, b));
        EXPECT_EQ(GroupsManager::AddBCSToLibrary(p),
                  c.taken ? GroupsManager::AddResult::Added : GroupsManager::AddResult::NotAdded);
        ASSERT_EQ(messages.size(), 1) << qPrintable(messages.join(" | "));
        EXPECT_TRUE(messages.front().contains(c.file)) << qPrintable(messages.front());
        EXPECT_TRUE(messages.front().contains(c.reason)) << qPrintable(messages.front());
        if (c.taken) {
            taken << c.file;
            taken.sort(Qt::CaseInsensitive);
            ASSERT_EQ(lib().size(), size_t(taken.size() - 1));
            EXPECT_EQ(lib().back().count, int(c.records.size()) - 1);
            EXPECT_EQ(readBytes(root + "/" + c.file), b);
        }
        EXPECT_EQ(lib().size(), size_t(taken.size() - 1));
        EXPECT_EQ(QDir(root).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase).join(", ").toStdString(),
                  taken.join(", ").toStdString());
    }
    // Ordinary values far out in the gamut are colours.
    const QString wide = dir.path() + "/in/Weit.bcs";
    ASSERT_TRUE(BcsFile::WriteFile(wide, "clf", "Weit", 2, {{"Hell", 100, 127, -128}, {"Dunkel", 0, -200, 200}}));
    messages.clear();
    EXPECT_EQ(GroupsManager::AddBCSToLibrary(wide), GroupsManager::AddResult::Added);
    EXPECT_TRUE(messages.isEmpty());
}

namespace {

// The .bcs files lying in the library's two folders, relative ("Disabled/" for the second).
QStringList systemFiles(const QString& root)
{
    QStringList out;
    for (const QString& f : libraryFiles(root))
        if (f.endsWith(".bcs") && !f.startsWith("Info/"))
            out << f;
    return out;
}

}

// An import or export whose record cannot be written on a full disk: the copy is taken back,
// the command fails and says so, and the library stays as before it. With room again the same
// system goes in once, under its own name.
TEST_F(Library, ImportAndExportCutByAFullDiskLeaveTheLibraryAsBefore)
{
    SmallDisk disk(512);
    if (!moveToSmallDisk(disk))
        GTEST_SKIP() << SmallDisk::skipReason;
    QDir().mkpath(dir.path() + "/in");
    const QStringList lines{"Rot\t50\t60\t40", "Blau\t30\t10\t-50"};
    ASSERT_TRUE(writeBytes(dir.path() + "/in/Klein Import.clf", lines.join('\n').toUtf8()));
    const QString bcs = dir.path() + "/in/Klein Import.bcs";
    ASSERT_TRUE(BcsFile::WriteFile(bcs, "clf", "Klein Import", 2, {{"Rot", 50, 60, 40}, {"Blau", 30, 10, -50}}));
    SystemsPrompts::Get().openFile = [&](const SystemsPrompts::FileDialogRequest&) {
        return dir.path() + "/in/Klein Import.clf";
    };
    struct Case {
        const char* what;
        bool startDisabled; // the library holds a switched-off "Klein Import" to be replaced
        std::function<QString()> run; // the failure the caller reports ("" for a success)
        const char* said;             // what the user is told on the full disk
    };
    const Case cases[] = {
        {"text import", false,
         [&] {
             CSFiles::ConvertToBinary();
             return messages.join('\n');
         },
         "„Klein Import.clf“ wurde nicht importiert: Die Datei „groups.xml“ konnte nicht gespeichert werden: "
         "No space left on device"},
        {"export to the library", false,
         [&] {
             const CSFiles::ListToLibraryResult r = CSFiles::AddListToLibrary("Klein Import", lines);
             return r.ok ? QString() : r.error;
         },
         "Die Datei „groups.xml“ konnte nicht gespeichert werden: No space left on device"},
        {"BCS import", false,
         [&] {
             GroupsManager::AddBCSToLibrary(bcs);
             EditLibrary().xgroups.front().UpdateLockList();
             return GroupsManager::SaveGroups() ? QString() : messages.join('\n');
         },
         "Die Datei „groups.xml“ konnte nicht gespeichert werden: No space left on device\n"
         "Das Farbsystem „Klein Import“ wurde deshalb nicht in die Bibliothek aufgenommen."},
        {"BCS import replacing a switched-off system", true,
         [&] {
             GroupsManager::AddBCSToLibrary(bcs);
             return GroupsManager::SaveGroups() ? QString() : messages.join('\n');
         },
         "Die Datei „groups.xml“ konnte nicht gespeichert werden: No space left on device\n"
         "Das Farbsystem „Klein Import“ wurde deshalb nicht in die Bibliothek aufgenommen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emptyLibrary();
        ASSERT_EQ(GroupsManager::AddBCSToLibrary(source("Muster.bcs")), GroupsManager::AddResult::Added);
        if (c.startDisabled) {
            const QString old = dir.path() + "/in/old/Klein Import.bcs";
            QDir().mkpath(dir.path() + "/in/old");
            ASSERT_TRUE(BcsFile::WriteFile(old, "clf", "Klein Import", 1, {{"Alt", 1, 2, 3}}, false));
            ASSERT_EQ(GroupsManager::AddBCSToLibrary(old), GroupsManager::AddResult::Added);
            answer = DuplicateAnswer::Replace;
        }
        ASSERT_TRUE(GroupsManager::SaveGroups());
        CSFiles::ScanAllSystems(root);
        const QByteArray recordBefore = readBytes(root + "/groups.xml");
        const QStringList filesBefore = libraryFiles(root);
        const QByteArray oldBytes = readBytes(root + "/Disabled/Klein Import.bcs");
        const size_t sizeBefore = lib().size();
        messages.clear();
        questions = 0;

        // Room for the system's file, none for the record.
        ASSERT_TRUE(writeBytes(disk.file("spare"), QByteArray(4096, 's')));
        disk.fill();
        QFile::remove(disk.file("spare"));
        const QString failure = c.run();
        QFile::remove(disk.file(".filler"));

        EXPECT_EQ(failure.toStdString(), std::string(c.said));
        EXPECT_EQ(messages.size(), std::strcmp(c.what, "export to the library") == 0 ? 0 : 1)
            << qPrintable(messages.join(" | "));
        EXPECT_EQ(readBytes(root + "/groups.xml"), recordBefore);
        EXPECT_EQ(libraryFiles(root).join(", ").toStdString(), filesBefore.join(", ").toStdString()) << "the copy is taken back";
        EXPECT_EQ(readBytes(root + "/Disabled/Klein Import.bcs"), oldBytes);
        EXPECT_EQ(lib().size(), sizeBefore);
        ASSERT_TRUE(CSFiles::ColourSystems());
        EXPECT_FALSE(CSFiles::ColourSystems()->contains("Klein Import")) << "no tool lists what the manager does not";
        GroupsManager::LoadGroups();
        EXPECT_EQ(lib().size(), sizeBefore);

        // With room again: the same system goes in once.
        messages.clear();
        questions = 0;
        EXPECT_EQ(c.run().toStdString(), "");
        EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(" | "));
        EXPECT_EQ(questions, c.startDisabled ? 1 : 0);
        ASSERT_TRUE(CSFiles::ColourSystems());
        EXPECT_TRUE(CSFiles::ColourSystems()->contains("Klein Import"));
        EXPECT_FALSE(CSFiles::ColourSystems()->contains("Klein Import (2)"));
        EXPECT_EQ(systemFiles(root).join(", ").toStdString(), "Klein Import.bcs, Muster.bcs");
        answer = DuplicateAnswer::Cancel;
    }
}

namespace {

// Every file of the "Colour Systems" tree, hidden ones and sub-folders included, relative, with
// its bytes.
std::map<QString, QByteArray> libraryContent(const QString& root)
{
    std::map<QString, QByteArray> out;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        out[f.mid(root.size() + 1)] = readBytes(f);
    }
    return out;
}

QString listing(const std::map<QString, QByteArray>& content)
{
    QStringList out;
    for (const auto& [name, bytes] : content)
        out << name + ":" + QString::number(qHash(bytes));
    return out.join(", ");
}

// The L*a*b* systems a user finds in the manager (the switched-on entries of the library) and
// those the tools offer (the registry the scan filled), as sorted file paths.
QStringList shownInTheLibrary(const std::vector<groupElement>& library)
{
    QStringList out;
    for (const groupElement& e : library)
        if (e.enabled && e.type() == "L*a*b*")
            out << QFileInfo(e.bcspath).absoluteFilePath();
    out.sort();
    return out;
}

QStringList offeredByTheTools()
{
    QStringList out;
    if (CSFiles::ColourSystems())
        for (const QString& p : CSFiles::ColourSystems()->values())
            out << QFileInfo(p).absoluteFilePath();
    out.sort();
    return out;
}

}

// One command that adds one system name several times (a drop of files of one name, a folder
// with "A.clf" and "A.CLF"), each later one answered "Ersetzen" or "Neu hinzufügen", whose
// record then cannot be written on a full disk: the library's folder is as before, byte for
// byte, no tool lists the system, the next start has nothing to take in, and the message
// names the system once.
TEST_F(Library, ACommandAddingOneNameTwiceIsTakenBackWhole)
{
    SmallDisk disk(1024);
    if (!moveToSmallDisk(disk))
        GTEST_SKIP() << SmallDisk::skipReason;
    struct Add {
        const char* from; // folder under in/ holding Muster.bcs and Muster.txt
        DuplicateAnswer answer;
        bool on;
    };
    struct Case {
        const char* what;
        int recorded; // 0: no "Muster" in the library, 1: a switched-on one, 2: a switched-off one
        std::vector<Add> adds;
    };
    const DuplicateAnswer replace = DuplicateAnswer::Replace, addNew = DuplicateAnswer::AddNew;
    const Case cases[] = {
        {"added, then replaced", 0, {{"a", replace, true}, {"b", replace, true}}},
        {"added, then replaced twice", 0, {{"a", replace, true}, {"b", replace, true}, {"c", replace, true}}},
        {"a recorded system replaced twice", 1, {{"b", replace, true}, {"c", replace, true}}},
        {"replaced by a switched-off one, then by a switched-on one", 1, {{"b", replace, false}, {"c", replace, true}}},
        {"a switched-off system replaced, then replaced again", 2, {{"b", replace, true}, {"c", replace, true}}},
        {"added, added anew beside, then replaced", 0, {{"a", replace, true}, {"b", addNew, true}, {"c", replace, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emptyLibrary();
        answer = DuplicateAnswer::Cancel;
        ASSERT_EQ(GroupsManager::AddBCSToLibrary(source("Andere.bcs")), GroupsManager::AddResult::Added);
        int n = 0;
        for (const char* from : {"alt", "a", "b", "c"}) {
            const QString folder = dir.path() + "/in/" + from;
            QDir().mkpath(folder);
            ++n;
            ASSERT_TRUE(BcsFile::WriteFile(folder + "/Muster.bcs", "clf", "Muster", n, manyRecords(n),
                                           std::strcmp(from, "alt") != 0 || c.recorded == 1));
            ASSERT_TRUE(writeBytes(folder + "/Muster.txt", QByteArray("Info ") + from));
        }
        if (c.recorded > 0) {
            ASSERT_EQ(GroupsManager::AddBCSToLibrary(dir.path() + "/in/alt/Muster.bcs"), GroupsManager::AddResult::Added);
        }
        ASSERT_TRUE(GroupsManager::SaveGroups());
        CSFiles::ScanAllSystems(root);
        const std::map<QString, QByteArray> before = libraryContent(root);
        const CSFiles::Registry listedBefore = CSFiles::ColourSystems().value_or(CSFiles::Registry{});
        const size_t sizeBefore = lib().size();
        messages.clear();

        for (const Add& a : c.adds) {
            answer = a.answer;
            const QString file = dir.path() + "/in/" + a.from + "/Muster.bcs";
            if (!a.on) {
                ASSERT_TRUE(BcsFile::WriteFile(file, "clf", "Muster", 9, manyRecords(9), false));
            }
            ASSERT_NE(GroupsManager::AddBCSToLibrary(file), GroupsManager::AddResult::NotAdded)
                << qPrintable(messages.join(" | "));
        }
        EditLibrary().xgroups.front().UpdateLockList();
        disk.fill();
        EXPECT_FALSE(GroupsManager::SaveGroups());
        QFile::remove(disk.file(".filler"));

        EXPECT_EQ(messages.join(" | ").toStdString(),
                  "Die Datei „groups.xml“ konnte nicht gespeichert werden: No space left on device\n"
                  "Das Farbsystem „Muster“ wurde deshalb nicht in die Bibliothek aufgenommen.");
        EXPECT_EQ(listing(libraryContent(root)).toStdString(), listing(before).toStdString());
        EXPECT_TRUE(libraryContent(root) == before) << "every file as before, byte for byte";
        EXPECT_EQ(lib().size(), sizeBefore);
        EXPECT_TRUE(CSFiles::ColourSystems().value_or(CSFiles::Registry{}) == listedBefore)
            << "the tools list what they listed before: "
            << qPrintable(CSFiles::ColourSystems().value_or(CSFiles::Registry{}).keys().join(", "));
        // The next start finds nothing to take in.
        messages.clear();
        GroupsManager::RepairLibraryAtStart();
        GroupsManager::LoadGroups();
        EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(" | "));
        EXPECT_TRUE(libraryContent(root) == before);
        EXPECT_EQ(lib().size(), sizeBefore);
    }
}

// "Ersetzen" takes the old system's file away in the same command, whichever folder it lay
// in and whichever folder the new one goes to: no unlisted file stays behind.
TEST_F(Library, ReplacingASystemLeavesNoOldFileBehind)
{
    struct Case {
        bool oldOn;
        bool newOn;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    answer = DuplicateAnswer::Replace;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("old ") + (c.oldOn ? "on" : "off") + ", new " + (c.newOn ? "on" : "off"));
        emptyLibrary();
        const QString src = dir.path() + "/in/Muster.bcs";
        QDir().mkpath(dir.path() + "/in");
        ASSERT_TRUE(BcsFile::WriteFile(src, "clf", "Muster", 1, {{"Alt", 1, 2, 3}}, c.oldOn));
        writeBytes(dir.path() + "/in/Muster.txt", "alte Info");
        ASSERT_EQ(GroupsManager::AddBCSToLibrary(src), GroupsManager::AddResult::Added);
        ASSERT_TRUE(GroupsManager::SaveGroups());
        QFile::remove(dir.path() + "/in/Muster.txt");

        ASSERT_TRUE(BcsFile::WriteFile(src, "clf", "Muster", 2, {{"Neu", 4, 5, 6}, {"Neu 2", 7, 8, 9}}, c.newOn));
        EXPECT_EQ(GroupsManager::AddBCSToLibrary(src), GroupsManager::AddResult::Replaced);
        ASSERT_TRUE(GroupsManager::SaveGroups());
        const QString place = c.newOn ? "Muster.bcs" : "Disabled/Muster.bcs";
        EXPECT_EQ(systemFiles(root).join(", ").toStdString(), place.toStdString()) << "the old file is gone";
        for (const char* sub : {"", "/Disabled", "/Info"})
            EXPECT_FALSE(QFileInfo::exists(root + sub + "/.removing")) << "nothing left set aside";
        GroupsManager::LoadGroups();
        ASSERT_EQ(lib().size(), 1u);
        EXPECT_EQ(lib()[0].bcspath.toStdString(), (root + "/" + place).toStdString());
        EXPECT_EQ(lib()[0].enabled, c.newOn);
        EXPECT_EQ(lib()[0].count, 2);
        EXPECT_EQ(readBytes(lib()[0].bcspath), readBytes(src));
        EXPECT_EQ(lib()[0].getInfo().toStdString(), "alte Info") << "a replacement without an info text keeps the old one";
    }
}

// A kill between copying a system into the library's folder and recording it leaves the file
// unlisted: the next start takes every such file into the library and says so once; print
// tables, hidden files and files that are no colour system are left alone. A file cut inside
// its last record is taken in without that record, as the tools offer it, and is named once.
TEST_F(Library, StartUpTakesInSystemsTheRecordMisses)
{
    ASSERT_EQ(GroupsManager::AddBCSToLibrary(source("Muster.bcs")), GroupsManager::AddResult::Added);
    ASSERT_TRUE(GroupsManager::SaveGroups());
    // What an import and a switched-off import cut short by a kill leave behind.
    ASSERT_TRUE(BcsFile::WriteFile(root + "/Klein Import.bcs", "clf", "Klein Import", 2,
                                   {{"Rot", 50, 60, 40}, {"Blau", 30, 10, -50}}));
    writeBytes(root + "/Info/Klein Import.txt", "[German]\nvom Import");
    ASSERT_TRUE(BcsFile::WriteFile(root + "/Disabled/Aus.bcs", "jqv", "Aus", 1, {{"C", 1, 2, 3}}, false));
    writeBytes(root + "/Info/Aus.txt", "ausgeschaltet");
    // Not systems of the library.
    ASSERT_TRUE(BcsFile::WriteTable(root + "/velkorbuch Q.bcs", "fog", "velkorbuch Q", 1, {{50, 0, 0}}));
    ASSERT_TRUE(BcsFile::WriteFile(root + "/.versteckt.bcs", "clf", "Versteckt", 1, {{"A", 1, 2, 3}}));
    writeBytes(root + "/Kaputt.bcs", "\x01garbage");
    ASSERT_TRUE(BcsFile::WriteFile(root + "/Halb.bcs", "clf", "Halb", 2, {{"Ganz", 50, 1, 2}, {"Halb", 60, 3, 4}}));
    QByteArray cut = readBytes(root + "/Halb.bcs");
    cut.chop(5);
    ASSERT_TRUE(writeBytes(root + "/Halb.bcs", cut));
    CSFiles::TakeDataProblems();
    messages.clear();

    // As at start-up: the repair, then the scan, which tells what it found wrong.
    GroupsManager::RepairLibraryAtStart();
    CSFiles::ScanAllSystemsWithProgress(root, nullptr, 0);
    CSFiles::ReportDataProblems();
    ASSERT_EQ(messages.size(), 2) << qPrintable(messages.join(" | "));
    EXPECT_TRUE(messages[0].contains("„Klein Import“ (Klein Import.bcs)")) << qPrintable(messages[0]);
    EXPECT_TRUE(messages[0].contains("„Aus“ (Aus.bcs)")) << qPrintable(messages[0]);
    for (const char* other : {"velkorbuch", "Versteckt", "Kaputt"})
        EXPECT_FALSE(messages[0].contains(other)) << other;
    EXPECT_TRUE(messages[0].contains("„Halb“ (Halb.bcs; der letzte, unvollständige Farbeintrag fehlt)"))
        << qPrintable(messages[0]);
    EXPECT_TRUE(messages[1].contains("Kaputt.bcs")) << qPrintable(messages[1]);
    EXPECT_FALSE(messages[1].contains("Halb.bcs")) << "named once: " << qPrintable(messages[1]);

    GroupsManager::LoadGroups();
    EXPECT_EQ(shownInTheLibrary(lib()).join(", ").toStdString(), offeredByTheTools().join(", ").toStdString());
    std::map<QString, const groupElement*> byName;
    for (const groupElement& e : lib())
        byName[e.name] = &e;
    ASSERT_EQ(byName.size(), 4u);
    ASSERT_TRUE(byName.count("Halb"));
    EXPECT_EQ(byName["Halb"]->count, 1);
    EXPECT_EQ(readBytes(root + "/Halb.bcs"), cut) << "the file stays as it was";
    ASSERT_TRUE(byName.count("Klein Import") && byName.count("Aus"));
    EXPECT_EQ(byName["Klein Import"]->bcspath.toStdString(), (root + "/Klein Import.bcs").toStdString());
    EXPECT_EQ(byName["Klein Import"]->count, 2);
    EXPECT_EQ(byName["Klein Import"]->getInfo().toStdString(), "vom Import");
    EXPECT_FALSE(byName["Aus"]->enabled);
    EXPECT_EQ(byName["Aus"]->getInfo().toStdString(), "ausgeschaltet");
    EXPECT_EQ(byName["Aus"]->bcspath.toStdString(), (root + "/Disabled/Aus.bcs").toStdString());
    EXPECT_EQ(GroupsManager::xgroups()[1].indexes.size(), 3u) << "the type groups follow";
    EXPECT_EQ(GroupsManager::xgroups()[3].indexes.size(), 1u);

    // Told once: the next start finds the record complete.
    GroupsManager::RepairLibraryAtStart();
    EXPECT_EQ(messages.size(), 2);
    // Importing the same file again meets the listed system instead of storing a second copy.
    const QString again = source("Klein Import.bcs");
    EXPECT_EQ(GroupsManager::AddBCSToLibrary(again), GroupsManager::AddResult::Cancelled);
    EXPECT_EQ(questions, 1);
    CSFiles::ScanAllSystems(root);
    ASSERT_TRUE(CSFiles::ColourSystems());
    EXPECT_FALSE(CSFiles::ColourSystems()->contains("Klein Import (2)"));
}

namespace {

// The text of groups.xml with the <system> element of `name` given once more, renamed, and a
// user group holding that copy's library position.
QString withCopiedEntry(const QString& text, const QString& name, const QString& copyName, int copyPosition)
{
    const qsizetype at = text.indexOf("<name>" + name + "</name>");
    const qsizetype start = text.lastIndexOf("<system>", at);
    const qsizetype end = text.indexOf("</system>", at) + 9;
    QString copy = text.mid(start, end - start);
    copy.replace("<name>" + name + "</name>", "<name>" + copyName + "</name>");
    QString out = text;
    out.insert(end, copy);
    const QString group = QString("<group><name>Meine</name><description></description><artwork>defgroup</artwork>"
                                  "<indexes>%1</indexes><grouptype>any</grouptype></group>")
                              .arg(copyPosition);
    out.insert(out.lastIndexOf("</root>"), group);
    return out;
}

}

// A groups.xml that lists one system file twice (a copied element, a hand edit): the library
// keeps one entry for the file, a group that held the other holds the kept one, and the user
// is told once, also when the mended record cannot be written. Removing the system then
// leaves no entry without its file.
TEST_F(Library, TwoEntriesOnOneSystemFileBecomeOne)
{
    ASSERT_EQ(GroupsManager::AddBCSToLibrary(source("Blau.bcs")), GroupsManager::AddResult::Added);
    ASSERT_EQ(GroupsManager::AddBCSToLibrary(source("Rot.bcs")), GroupsManager::AddResult::Added);
    ASSERT_TRUE(GroupsManager::SaveGroups());
    const QString good = QString::fromUtf8(readBytes(root + "/groups.xml"));
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "disk full" : "disk with room");
        const QByteArray twice = withCopiedEntry(good, "Rot", "Rot (alt)", 2).toUtf8();
        ASSERT_TRUE(writeBytes(root + "/groups.xml", twice));
        messages.clear();
        if (full)
            AtomicSave::Testing::FailWritesAfter(0, ENOSPC);
        GroupsManager::LoadGroups();
        GroupsManager::LoadGroups(); // a second window reads the library
        AtomicSave::Testing::FailWritesAfter(-1, 0);
        ASSERT_EQ(messages.size(), 1) << qPrintable(messages.join("\n"));
        EXPECT_TRUE(messages[0].contains("„Rot.bcs“")) << qPrintable(messages[0]);
        EXPECT_TRUE(messages[0].contains("„Rot (alt)“")) << qPrintable(messages[0]);
        EXPECT_EQ(messages[0].contains("No space left on device"), full) << qPrintable(messages[0]);
        ASSERT_EQ(lib().size(), 2u);
        EXPECT_EQ(lib()[1].name, "Rot");
        ASSERT_EQ(GroupsManager::xgroups().size(), 5u);
        EXPECT_EQ(GroupsManager::xgroups()[1].indexes, (std::vector<int32_t>{0, 1}));
        EXPECT_EQ(GroupsManager::xgroups()[4].indexes, std::vector<int32_t>{1});
        EXPECT_EQ(readBytes(root + "/groups.xml").count("Rot.bcs/"), full ? 2 : 1);
    }
    messages.clear();
    GroupsManager::LoadGroups();
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join("\n"));
    QString why;
    EXPECT_TRUE(GroupsManager::RemoveSystems({1}, &why).isEmpty()) << qPrintable(why);
    EXPECT_FALSE(QFileInfo::exists(root + "/Rot.bcs"));
    ASSERT_EQ(lib().size(), 1u);
    EXPECT_EQ(lib()[0].name, "Blau");
    GroupsManager::LoadGroups();
    EXPECT_EQ(lib().size(), 1u);
}

// A damaged groups.xml that cannot be written back (a full disk, a read-only program folder)
// is found damaged by every window that loads the library, but the user is told once, in one
// message that names the user groups the salvage lost and where the copy lies, or that the
// file stays as it is.
TEST_F(Library, DamagedGroupsFileIsToldOnceWithWhatWasLost)
{
    ASSERT_EQ(GroupsManager::AddBCSToLibrary(source("Blau.bcs")), GroupsManager::AddResult::Added);
    ASSERT_EQ(GroupsManager::AddBCSToLibrary(source("Rot.bcs")), GroupsManager::AddResult::Added);
    for (const char* name : {"Entwurf", "Kunde A"}) {
        colorsystemsGroup g("0", "any");
        g.name = name;
        EditLibrary().xgroups.push_back(g);
    }
    ASSERT_TRUE(GroupsManager::SaveGroups());
    const QByteArray good = readBytes(root + "/groups.xml");
    // The group a hand added that the salvage cannot read to its end.
    const QByteArray foreign = QByteArray(good).insert(good.lastIndexOf("</root>"),
                                                       "<group>\r<name>Fremd</name>\r<description>");
    SmallDisk disk(1024);
    const struct {
        const char* damage;
        QByteArray bytes;
        QStringList lost, kept;
    } cases[] = {
        {"cut in the library", good.left(good.indexOf("Rot")), {"Entwurf", "Kunde A"}, {}},
        {"cut in a user group", good.left(good.indexOf("Kunde A") + 12), {"Kunde A"}, {"Entwurf"}},
        {"a group cut short", foreign, {"Fremd"}, {"Entwurf", "Kunde A"}},
    };
    for (const auto& c : cases)
        for (const char* where : {"room", "injected full disk", "full tmpfs"}) {
            SCOPED_TRACE(std::string(c.damage) + ", " + where);
            const bool full = std::string(where) != "room";
            if (std::string(where) == "full tmpfs") {
                if (!disk.available())
                    continue; // skipped visibly at the end
                // The same library on the small disk, read once whole.
                const QString from = root;
                CSFiles::xparent = disk.file("program");
                root = CSFiles::xparent + "/Colour Systems";
                CSFiles::CSystemsFolder = root;
                QDir().mkpath(root + "/Info");
                QDir().mkpath(root + "/Disabled");
                for (const char* f : {"/Blau.bcs", "/Rot.bcs"})
                    QFile::copy(from + f, root + f);
                ASSERT_TRUE(writeBytes(root + "/groups.xml", good));
                GroupsManager::LoadGroups();
                ASSERT_EQ(GroupsManager::xgroups().size(), 6u);
            }
            ASSERT_TRUE(writeBytes(root + "/groups.xml", c.bytes));
            QFile::remove(root + "/groups.damaged.xml");
            messages.clear();
            if (std::string(where) == "full tmpfs")
                disk.fill();
            else if (full)
                AtomicSave::Testing::FailWritesAfter(0, ENOSPC);
            GroupsManager::LoadGroups();
            GroupsManager::LoadGroups(); // a second window
            GroupsManager::LoadGroups(); // and a third
            AtomicSave::Testing::FailWritesAfter(-1, 0);
            ASSERT_EQ(messages.size(), 1) << qPrintable(messages.join("\n"));
            const QString& m = messages[0];
            EXPECT_TRUE(m.startsWith("Die Datei „groups.xml“ ist beschädigt")) << qPrintable(m);
            for (const QString& g : c.lost)
                EXPECT_TRUE(m.contains("„" + g + "“")) << qPrintable(m);
            for (const QString& g : c.kept)
                EXPECT_FALSE(m.contains("„" + g + "“")) << qPrintable(m);
            EXPECT_TRUE(m.contains("„" + root + "“")) << qPrintable(m);
            EXPECT_EQ(m.contains("groups.damaged.xml"), !full) << qPrintable(m);
            EXPECT_EQ(m.contains("No space left on device"), full) << qPrintable(m);
            EXPECT_EQ(readBytes(root + "/groups.xml") == c.bytes, full);
            EXPECT_EQ(lib().size(), 2u);
            if (std::string(where) == "full tmpfs") {
                QFile::remove(disk.file(".filler"));
                CSFiles::xparent = dir.path() + "/program";
                root = CSFiles::xparent + "/Colour Systems";
                CSFiles::CSystemsFolder = root;
            }
            ASSERT_TRUE(writeBytes(root + "/groups.xml", good));
            GroupsManager::LoadGroups();
        }
    if (!disk.available())
        GTEST_SKIP() << "the other cases ran; " << SmallDisk::skipReason;
}

// A print table cut short (to a third, or inside a record) is named at start with the other
// damaged data, whichever of the five it is; the entries it still holds are used, and CMYK
// beyond them falls back to the plain complement.
TEST_F(Library, PrintTablesCutShortAreNamedAtStart)
{
    std::vector<BcsFile::TableRecord> main(5007, {50, 1, 2}), grid(20736, {40, -1, -2});
    std::vector<BcsFile::Record> book;
    for (int i = 0; i < 30; ++i)
        book.push_back({QString("K-%1 000050100020").arg(i, 4, 10, QChar('0')), 50, float(i), 2});
    auto writeTables = [&] {
        ASSERT_TRUE(BcsFile::WriteTable(root + "/tvrcmyk2labZJX.bcs", "clf", "tvrcmyk2labZJX", 5007, main));
        ASSERT_TRUE(BcsFile::WriteTable(root + "/tvrcmyk2labKZQ.bcs", "clf", "tvrcmyk2labKZQ", 20736, grid));
        for (const char* g : {"K", "N", "Z"})
            ASSERT_TRUE(BcsFile::WriteFile(root + QString("/velkorbuch %1.bcs").arg(g), "fog",
                                           QString("velkorbuch %1").arg(g), 30, book));
    };
    writeTables();
    CSFiles::TakeDataProblems();
    CSFiles::ReadCMYKTavorinValues();
    EXPECT_TRUE(CSFiles::TakeDataProblems().isEmpty());
    const struct {
        const char* file;
        int keep; // of every hundred bytes after the header; 100 with `cut` bytes cut off the end
        int cut;
        size_t entries;
    } cases[] = {
        {"tvrcmyk2labKZQ.bcs", 33, 0, 6842}, {"tvrcmyk2labZJX.bcs", 33, 0, 1652},
        {"tvrcmyk2labKZQ.bcs", 100, 5, 20735}, {"velkorbuch N.bcs", 100, 5, 29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.keep) + " " + std::to_string(c.cut));
        writeTables();
        const QString path = root + "/" + c.file;
        BcsFile::Header h;
        ASSERT_TRUE(BcsFile::ReadHeader(path, h));
        QByteArray b = readBytes(path);
        const qint64 body = b.size() - h.recordsStart;
        b.truncate(h.recordsStart + body * c.keep / 100 - c.cut);
        ASSERT_TRUE(writeBytes(path, b));
        messages.clear();
        CSFiles::ReadCMYKTavorinValues();
        CSFiles::ScanAllSystemsWithProgress(root, nullptr, 0);
        CSFiles::ReportDataProblems();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QString("„%1“").arg(c.file))) << qPrintable(messages[0]);
        const size_t held = QString(c.file) == "tvrcmyk2labKZQ.bcs"   ? CSFiles::CMYK2LabValuesAux.size()
                            : QString(c.file) == "tvrcmyk2labZJX.bcs" ? CSFiles::CMYK2LabValues.size()
                                                                      : CSFiles::Lab2CMYKArrayN.size();
        EXPECT_EQ(held, c.entries);
    }
    CSFiles::CMYK2LabValues.clear();
    CSFiles::CMYK2LabValuesAux.clear();
    CSFiles::Lab2CMYKArrayK.clear();
    CSFiles::Lab2CMYKArrayN.clear();
    CSFiles::Lab2CMYKArrayZ.clear();
}

// An export or a text import with no room for its system file fails with that reason alone,
// told once: no other message, nothing recorded, nothing left behind. Also with 8 KB free,
// where the record would still fit but the system does not.
TEST_F(Library, AnExportWithoutRoomForItsSystemFileFailsWithThatReason)
{
    SmallDisk disk(512);
    if (!moveToSmallDisk(disk))
        GTEST_SKIP() << SmallDisk::skipReason;
    ASSERT_EQ(GroupsManager::AddBCSToLibrary(source("Muster.bcs")), GroupsManager::AddResult::Added);
    ASSERT_TRUE(GroupsManager::SaveGroups());
    CSFiles::ScanAllSystems(root);
    QStringList lines;
    for (int i = 0; i < 1000; ++i)
        lines << QString("Farbe %1\t50\t%2\t-10").arg(i).arg(i % 100);
    QDir().mkpath(dir.path() + "/in");
    ASSERT_TRUE(writeBytes(dir.path() + "/in/Gross Export.clf", lines.join('\n').toUtf8()));
    SystemsPrompts::Get().openFile = [&](const SystemsPrompts::FileDialogRequest&) {
        return dir.path() + "/in/Gross Export.clf";
    };
    // Each command gives the failure it reports; the export reports it to its window, the text
    // import tells it itself.
    struct Command {
        const char* what;
        std::function<QString()> run;
    };
    const Command commands[] = {
        {"export to the library",
         [&] {
             const CSFiles::ListToLibraryResult r = CSFiles::AddListToLibrary("Gross Export", lines);
             EXPECT_FALSE(r.ok);
             EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(" | "));
             return r.error;
         }},
        {"text import",
         [&] {
             CSFiles::ConvertToBinary();
             EXPECT_EQ(messages.size(), 1) << qPrintable(messages.join(" | "));
             return messages.join(" | ");
         }},
    };
    const QByteArray recordBefore = readBytes(root + "/groups.xml");
    const QStringList filesBefore = libraryFiles(root);
    for (const Command& c : commands)
        for (const int spare : {0, 8 * 1024}) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(spare) + " bytes free");
            messages.clear();
            if (spare > 0) {
                ASSERT_TRUE(writeBytes(disk.file("spare"), QByteArray(spare, 's')));
            }
            disk.fill();
            QFile::remove(disk.file("spare"));
            const QString error = c.run();
            QFile::remove(disk.file(".filler"));

            EXPECT_TRUE(error.startsWith("Die Datei „Gross Export.bcs“ konnte nicht nach „" + root + "“ kopiert werden"))
                << qPrintable(error);
            EXPECT_TRUE(error.endsWith("No space left on device")) << qPrintable(error);
            EXPECT_FALSE(error.contains("groups.xml")) << qPrintable(error);
            EXPECT_EQ(readBytes(root + "/groups.xml"), recordBefore);
            EXPECT_EQ(libraryFiles(root), filesBefore);
            EXPECT_FALSE(CSFiles::ColourSystems()->contains("Gross Export"));
        }
}

// A system file the record misses, in a library whose record cannot be written (a full disk,
// a read-only mount): the start takes it into the library all the same, so that the manager
// shows what the tools offer, and says once that the record follows at the next save.
// Importing the file again meets the listed system instead of storing a second copy, and the
// next save records it.
TEST_F(Library, SystemsTheRecordMissesAreTakenInWhereTheRecordCannotBeWritten)
{
    SmallDisk disk(512);
    if (!moveToSmallDisk(disk))
        GTEST_SKIP() << SmallDisk::skipReason;
    ASSERT_EQ(GroupsManager::AddBCSToLibrary(source("Muster.bcs")), GroupsManager::AddResult::Added);
    ASSERT_TRUE(GroupsManager::SaveGroups());
    const QByteArray recorded = readBytes(root + "/groups.xml");
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only mount" : "full disk");
        // What an import cut short by a kill leaves behind.
        ASSERT_TRUE(writeBytes(root + "/groups.xml", recorded));
        ASSERT_TRUE(BcsFile::WriteFile(root + "/Klein Import.bcs", "clf", "Klein Import", 2,
                                       {{"Rot", 50, 60, 40}, {"Blau", 30, 10, -50}}));
        EditLibrary().xgroups.clear(); // a new run
        messages.clear();
        if (readOnly) {
            ASSERT_TRUE(disk.setReadOnly(true));
        } else {
            disk.fill();
        }

        GroupsManager::RepairLibraryAtStart();
        CSFiles::ScanAllSystems(root);
        GroupsManager::LoadGroups();
        GroupsManager::LoadGroups(); // a second window
        ASSERT_EQ(messages.size(), 1) << qPrintable(messages.join(" | "));
        EXPECT_TRUE(messages[0].contains("„Klein Import“ (Klein Import.bcs)")) << qPrintable(messages[0]);
        EXPECT_TRUE(messages[0].contains("Die Datei „groups.xml“ konnte nicht gespeichert werden: " +
                                         QString(readOnly ? "Read-only file system" : "No space left on device")))
            << qPrintable(messages[0]);
        EXPECT_TRUE(messages[0].contains("beim nächsten Speichern")) << qPrintable(messages[0]);
        EXPECT_EQ(shownInTheLibrary(lib()).join(", ").toStdString(), offeredByTheTools().join(", ").toStdString());
        EXPECT_EQ(lib().size(), 2u);
        EXPECT_EQ(readBytes(root + "/groups.xml"), recorded);

        // With room again.
        if (readOnly) {
            ASSERT_TRUE(disk.setReadOnly(false));
        } else {
            QFile::remove(disk.file(".filler"));
        }
        questions = 0;
        EXPECT_EQ(GroupsManager::AddBCSToLibrary(source("Klein Import.bcs")), GroupsManager::AddResult::Cancelled);
        EXPECT_EQ(questions, 1);
        ASSERT_TRUE(GroupsManager::SaveGroups());
        CSFiles::ScanAllSystems(root);
        EXPECT_FALSE(CSFiles::ColourSystems()->contains("Klein Import (2)"));
        EXPECT_EQ(systemFiles(root).join(", ").toStdString(), "Klein Import.bcs, Muster.bcs");
        messages.clear();
        EditLibrary().xgroups.clear(); // the next run
        GroupsManager::RepairLibraryAtStart();
        GroupsManager::LoadGroups();
        EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(" | "));
        EXPECT_EQ(lib().size(), 2u);
    }
}

// A kill during "Ersetzen", then a start where groups.xml cannot be written (a read-only
// mount), with and without a system file the record misses beside it: the library in memory
// is the repaired one, whatever the repair could not do on the disk. The replaced system is
// listed once, on the file the tools offer, with that file's colours; the start says once
// that the record follows, and once the disk takes writes again the next save records it, so
// that the next start finds nothing to mend.
TEST_F(Library, AStartThatCannotWriteTheRecordKeepsTheRepairOfAKilledReplace)
{
    GTEST_FLAG_SET(death_test_style, "fast"); // the child must see this test's folder
    SmallDisk disk(1024);
    if (!moveToSmallDisk(disk))
        GTEST_SKIP() << SmallDisk::skipReason;
    struct Case {
        const char* step;
        bool startEnabled;
        bool newStands;
    };
    const Case cases[] = {
        {"set aside", true, false}, {"set aside", false, false}, {"replaced", true, true}, {"replaced", false, true},
        {"copied", true, true},     {"copied", false, true},     {"recorded", true, true}, {"recorded", false, true},
    };
    const QString replacement = dir.path() + "/in/neu/Muster.bcs";
    QDir().mkpath(dir.path() + "/in/neu");
    ASSERT_TRUE(BcsFile::WriteFile(replacement, "clf", "Muster", 2, {{"B", 4, 5, 6}, {"C", 7, 8, 9}}));
    for (const Case& c : cases)
        for (const bool stray : {false, true}) {
            SCOPED_TRACE(std::string("killed after ") + c.step + (c.startEnabled ? "" : " (off)") +
                         (stray ? ", beside an unrecorded import" : ""));
            emptyLibrary();
            ASSERT_EQ(GroupsManager::AddBCSToLibrary(source("Muster.bcs")), GroupsManager::AddResult::Added);
            ASSERT_EQ(GroupsManager::AddBCSToLibrary(source("Andere.bcs")), GroupsManager::AddResult::Added);
            const int muster = lib()[0].name == "Muster" ? 0 : 1;
            ASSERT_TRUE(lib()[muster].Enable(c.startEnabled));
            ASSERT_TRUE(GroupsManager::SaveGroups());
            const QByteArray oldBytes = readBytes(lib()[muster].bcspath);
            answer = DuplicateAnswer::Replace;
            killStep = c.step;
            killAtPass = 1;
            GroupsManager::Testing::BetweenSteps = killAtStep;
            EXPECT_EXIT(
                {
                    GroupsManager::AddBCSToLibrary(replacement);
                    GroupsManager::SaveGroups();
                    std::_Exit(0);
                },
                ::testing::KilledBySignal(SIGKILL), "");
            GroupsManager::Testing::BetweenSteps = [](const char*) {};
            if (stray) {
                ASSERT_TRUE(BcsFile::WriteFile(root + "/Klein Import.bcs", "clf", "Klein Import", 1, {{"Rot", 50, 60, 40}}));
            }
            const QByteArray killed = readBytes(root + "/groups.xml");

            // The next run, on a read-only mount.
            ASSERT_TRUE(disk.setReadOnly(true));
            EditLibrary().xgroups.clear();
            messages.clear();
            GroupsManager::RepairLibraryAtStart();
            CSFiles::ScanAllSystems(root);
            GroupsManager::LoadGroups();
            GroupsManager::LoadGroups(); // a second window
            auto holdsTheRepair = [&](const char* when) {
                SCOPED_TRACE(when);
                QStringList names;
                for (const groupElement& e : lib())
                    names << e.name;
                EXPECT_EQ(names.count("Muster"), 1) << qPrintable(names.join(", "));
                EXPECT_EQ(names.count("Klein Import"), stray ? 1 : 0) << qPrintable(names.join(", "));
                for (const groupElement& e : lib()) {
                    SCOPED_TRACE(e.name.toStdString());
                    ASSERT_TRUE(QFileInfo(e.bcspath).isFile()) << "every listed system has its file";
                    EXPECT_EQ(QFileInfo(e.bcspath).absolutePath(), e.enabled ? root : root + "/Disabled");
                    EXPECT_EQ(e.count, BcsFile::CountRecords(e.bcspath));
                    if (e.name == "Muster") {
                        EXPECT_EQ(readBytes(e.bcspath), c.newStands ? readBytes(replacement) : oldBytes);
                    }
                }
                EXPECT_EQ(shownInTheLibrary(lib()).join(", ").toStdString(), offeredByTheTools().join(", ").toStdString());
            };
            holdsTheRepair("read-only");
            EXPECT_EQ(readBytes(root + "/groups.xml"), killed);
            EXPECT_LE(messages.size(), 1) << qPrintable(messages.join(" | "));

            // Writable again: the next save records the repaired library.
            ASSERT_TRUE(disk.setReadOnly(false));
            ASSERT_TRUE(GroupsManager::SaveGroups());
            messages.clear();
            EditLibrary().xgroups.clear();
            GroupsManager::RepairLibraryAtStart();
            CSFiles::ScanAllSystems(root);
            GroupsManager::LoadGroups();
            holdsTheRepair("the run after");
            EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(" | "));
        }
    answer = DuplicateAnswer::Cancel;
}

// A replacement whose record cannot be written is taken back: the replaced file is put back
// in its place. Where that rename fails too (the disk went read-only after the copy), the
// message says which file could not be put back and why, for the import (SaveGroups' own
// message) and for the export (the export's error).
TEST_F(Library, ATakeBackThatCannotPutAFileBackSaysSo)
{
    SmallDisk disk(1024);
    if (!moveToSmallDisk(disk))
        GTEST_SKIP() << SmallDisk::skipReason;
    static const SmallDisk* turnReadOnly = nullptr;
    turnReadOnly = &disk;
    for (const bool exported : {false, true}) {
        SCOPED_TRACE(exported ? "export" : "import");
        emptyLibrary();
        ASSERT_EQ(GroupsManager::AddBCSToLibrary(source("Muster.bcs")), GroupsManager::AddResult::Added);
        ASSERT_TRUE(GroupsManager::SaveGroups());
        const QString replacement = dir.path() + "/in/neu/Muster.bcs";
        QDir().mkpath(dir.path() + "/in/neu");
        ASSERT_TRUE(BcsFile::WriteFile(replacement, "clf", "Muster", 2, {{"B", 4, 5, 6}, {"C", 7, 8, 9}}));
        answer = DuplicateAnswer::Replace;
        messages.clear();
        GroupsManager::Testing::BetweenSteps = [](const char* step) {
            if (std::strcmp(step, "copied") == 0) {
                ASSERT_TRUE(turnReadOnly->setReadOnly(true));
            }
        };
        QString said;
        if (exported) {
            const CSFiles::ListToLibraryResult r = CSFiles::AddListToLibrary("Muster", {"B\t4\t5\t6", "C\t7\t8\t9"});
            EXPECT_FALSE(r.ok);
            said = r.error;
        } else {
            EXPECT_EQ(GroupsManager::AddBCSToLibrary(replacement), GroupsManager::AddResult::Replaced);
            EXPECT_FALSE(GroupsManager::SaveGroups());
            ASSERT_EQ(messages.size(), 1) << qPrintable(messages.join(" | "));
            said = messages[0];
        }
        GroupsManager::Testing::BetweenSteps = [](const char*) {};
        ASSERT_TRUE(disk.setReadOnly(false));
        EXPECT_TRUE(said.contains("Read-only file system")) << qPrintable(said);
        EXPECT_TRUE(said.contains("„" + root + "/Muster.bcs“ konnte nicht zurückgelegt werden: Read-only file system"))
            << qPrintable(said);
    }
    answer = DuplicateAnswer::Cancel;
}
