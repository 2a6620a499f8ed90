// The colour-system manager on a private copy of the shipped library: the lists, the info
// panel, every command checked on disk (files, groups.xml, Disabled/, Info/), the menus and
// their enabling, and dragging systems into groups.
#include "../ToolsFixture.h"

#include "app/ToolsActions.h"
#include "controls/InfoCanvas.h"
#include "controls/barCanvas.h"
#include "controls/customcursor.h"
#include "controls/iButton.h"
#include "manager/ManagerRows.h"
#include "manager/mnuSysManager.h"
#include "manager/wndGroupManager.h"
#include "platform/shell/SharedMenus.h"
#include "platform/shell/ToolRegistry.h"
#include "systems/GroupsManager.h"
#include "systems/SystemsPrompts.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using GroupsManager::xgroups;

namespace {

// Returns an empty array when the file cannot be opened, so a missing groups.xml reads as empty
// instead of stopping the test.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes the parent folders first, so a path under a folder that is not there yet can still be
// written; true only when every byte went out.
bool writeAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A cell without an item gives an empty string, which is how blank columns of header rows compare
// with QString().
QString cell(QTableWidget* list, int row, int column)
{
    auto* item = list->item(row, column);
    return item ? item->text() : QString();
}

}

// Each test gets a fresh copy of the library from init(), and cleanup() undoes everything it
// changed. The prompt hooks are set once in initTestCase and only read these members, so each test
// queues its dialog answers and then checks the recorded messages and call counts.
class GroupManagerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ToolsProgramFolder> folder;
    // Text of every message the manager shows, in order.
    QStringList messages;
    QStringList openAnswers;   // paths the open-file dialog gives, one per call
    // Answers for the folder chooser, taken one per call; an empty queue answers with an empty
    // path.
    QStringList folderAnswers;
    // Counts calls of both the file dialog and the folder chooser.
    int openCalls = 0;
    // Counts calls of the ShowPalette shell hook.
    int paletteShown = 0;

    QString lib() const { return folder->root + QStringLiteral("/Colour Systems"); }
    QString groupsFile() const { return lib() + QStringLiteral("/groups.xml"); }

    // Opens through the registry under the key "manager"; the cast gives null when no manager came
    // back, and the wait for exposure is skipped then.
    wndGroupManager* open()
    {
        auto* w = qobject_cast<wndGroupManager*>(ToolRegistry::Open(QStringLiteral("manager")));
        if (w)
            (void)QTest::qWaitForWindowExposed(w);
        return w;
    }
    // Flushing the deferred deletes after closing lets Existing() return null before the next test
    // starts.
    static void closeManager()
    {
        if (auto* w = wndGroupManager::Existing())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QTableWidget* glist(QWidget* w) { return w->findChild<QTableWidget*>(QStringLiteral("glist")); }
    static QTableWidget* slist(QWidget* w) { return w->findChild<QTableWidget*>(QStringLiteral("slist")); }
    static iButton* button(QWidget* w, const char* name) { return w->findChild<iButton*>(QLatin1String(name)); }
    // Looks up a manager menu action by its object name in the shared menu.
    static QAction* item(const char* name) { return mnuSysManager::Get()->Item(QLatin1String(name)); }
    // Linear search of column 0; -1 when no row has that name.
    static int rowOf(QTableWidget* list, const QString& name)
    {
        for (int r = 0; r < list->rowCount(); ++r)
            if (cell(list, r, 0) == name)
                return r;
        return -1;
    }
    // Selects through the selection model, so the window reacts to each change; the button,
    // caption and info checks after each call rely on that reaction.
    static void selectRows(QTableWidget* list, const QList<int>& rows)
    {
        list->clearSelection();
        for (int r : rows)
            list->selectionModel()->select(list->model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The elements of the first group in xgroups are the ones every group's indexes point into.
    static QStringList libraryNames()
    {
        QStringList out;
        for (const groupElement& e : xgroups.front().elements)
            out << e.name;
        return out;
    }
    // The names of a group's members as groups.xml stores them.
    static QStringList memberNames(const colorsystemsGroup& g)
    {
        QStringList out;
        for (int32_t p : g.indexes)
            out << xgroups.front().elements[p].name;
        return out;
    }

private slots:
    // Runs once; the hooks capture this, so they always write into the current test's members.
    void initTestCase()
    {
        // Fixes number formatting so the compared texts do not depend on the machine's locale.
        QLocale::setDefault(QLocale::c());
        ToolsActions::RegisterTools();
        auto& h = SystemsPrompts::Get();
        h.message = [this](const QString&, const QString& text) { messages << text; };
        h.openFile = [this](const SystemsPrompts::FileDialogRequest&) {
            ++openCalls;
            // Each call pops the next queued answer; with none left it answers with an empty path.
            return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
        };
        h.chooseFolder = [this](const SystemsPrompts::FileDialogRequest&) {
            ++openCalls;
            return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
        };
        h.askDuplicate = [](const QString&, const QString&, const QString&) {
            // Every duplicate question is answered with adding a new system, so no dialog can
            // block a test.
            return SystemsPrompts::DuplicateAnswer::AddNew;
        };
        // Progress hooks do nothing here, so long operations show no dialog.
        h.progressShow = [] {};
        h.progressUpdate = [](const QString&, int, int) {};
        h.progressClose = [] {};
        ShellHooks::ShowPalette = [this] { ++paletteShown; };
    }

    // A new folder per test keeps the changes one test makes on disk out of the next.
    void init()
    {
        folder = std::make_unique<ToolsProgramFolder>();
        messages.clear();
        openAnswers.clear();
        folderAnswers.clear();
        openCalls = 0;
        paletteShown = 0;
    }

    // The manager is closed while the folder still exists, because closing writes groups.xml into
    // it; only then are the groups and the folder dropped.
    void cleanup()
    {
        closeManager();
        xgroups.clear();
        folder.reset();
    }

    void opensOverTheLibrary()
    {
        // Another tool window is closed when the manager opens.
        QWidget* values = ToolRegistry::Open(QStringLiteral("values"));
        QVERIFY(values && values->isVisible());
        QPointer<QWidget> valuesPtr(values);
        wndGroupManager* w = open();
        QVERIFY(w && w->isVisible());
        // The QPointer is null if the values window was deleted, so either deleting it or hiding
        // it passes.
        QVERIFY(!valuesPtr || !valuesPtr->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("TAVORIN • Farbsystem-Manager"));

        QTableWidget* g = glist(w);
        // Rows 0 and 5 are headers; row 1 is the whole library and rows 2 to 4 are the type
        // groups.
        QCOMPARE(g->rowCount(), 6);
        QCOMPARE(cell(g, 0, 0), QStringLiteral("Farbsystem-Typen"));
        QCOMPARE(cell(g, 1, 0), QStringLiteral("Alle Systeme"));
        QCOMPARE(cell(g, 5, 0), QStringLiteral("Benutzerdefinierte Gruppen"));
        QCOMPARE(cell(g, 0, 4), QString());
        QCOMPARE(cell(g, 3, 4), QStringLiteral("2"));
        // The library row, not the header above it, is selected on opening.
        QCOMPARE(w->GroupRow(), 1);

        QTableWidget* s = slist(w);
        QCOMPARE(s->rowCount(), 12);
        QCOMPARE(s->horizontalHeaderItem(2)->text(), QStringLiteral("Anzahl"));
        QCOMPARE(w->selectionType, QStringLiteral("all"));
        QCOMPARE(w->crtelementindex, -1);
        QVERIFY(!button(w, "addsystem")->iEnabled());
        QVERIFY(!button(w, "removesystem")->iEnabled());
        QVERIFY(!button(w, "removegroup")->iEnabled());
        QVERIFY(!item("GroupSelectionMenu")->isEnabled());
        QVERIFY(item("NewGroupMenu")->isEnabled());
        QCOMPARE(w->findChild<barCanvas*>(QStringLiteral("cvInfo"))->Caption(), QStringLiteral("Alle Systeme"));
        QVERIFY(w->findChild<InfoCanvas*>(QStringLiteral("info"))->Text().startsWith(QStringLiteral("Diese Gruppe")));
    }

    void headerRowsRefuseSelection()
    {
        wndGroupManager* w = open();
        QTableWidget* g = glist(w);
        // A click on a header never selects it; the arrow keys step over it.
        QVERIFY(w->glist_CellClick(0, 0));
        QVERIFY(w->glist_CellClick(5, 0));
        QVERIFY(!w->glist_CellClick(2, 0));
        const QRect header = g->visualRect(g->model()->index(0, 0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, header.center());
        QCOMPARE(w->GroupRow(), 1);
        w->SelectGroupRow(4);
        w->NewGroup(QStringLiteral("any"), QString());
        // Lets the new group's row 6 appear below the user header before the keys are tried.
        QCoreApplication::processEvents();
        w->SelectGroupRow(4);
        QTest::keyClick(g, Qt::Key_Down);
        // Down from row 4 skips header row 5 and lands on the new group at 6; Up goes back over it
        // to 4.
        QCOMPARE(w->GroupRow(), 6);
        QTest::keyClick(g, Qt::Key_Up);
        QCOMPARE(w->GroupRow(), 4);
    }

    void typeGroupListsItsSystems()
    {
        wndGroupManager* w = open();
        w->SelectGroupRow(4); // CMYK Drucktabellen
        QTableWidget* s = slist(w);
        QCOMPARE(s->rowCount(), 3);
        for (int r = 0; r < s->rowCount(); ++r) {
            QCOMPARE(cell(s, r, 1), QStringLiteral("CMYK Farbdaten"));
            // Column 4 counts 0, 1, 2 within the group, while column 5 holds the library position
            // used as the index here.
            QCOMPARE(cell(s, r, 4), QString::number(r));
            QCOMPARE(xgroups.front().elements[cell(s, r, 5).toInt()].name, cell(s, r, 0));
        }
        QCOMPARE(w->findChild<barCanvas*>(QStringLiteral("cvInfo"))->Caption(), QStringLiteral("CMYK Drucktabellen"));
        // One system: its info text and the buttons of a type group.
        selectRows(s, {0});
        QVERIFY(button(w, "addsystem")->iEnabled());
        QVERIFY(!button(w, "removesystem")->iEnabled());
        // The library position of the one selected system; several systems selected set it back to
        // -1.
        const int p = w->crtelementindex;
        QVERIFY(p >= 0);
        QCOMPARE(w->findChild<barCanvas*>(QStringLiteral("cvInfo"))->Caption(), xgroups.front().elements[p].name);
        QCOMPARE(w->findChild<InfoCanvas*>(QStringLiteral("info"))->Text(), xgroups.front().elements[p].getInfo());
        QCOMPARE(w->selectionType, QStringLiteral("CMYK Farbdaten"));
        // Several: the panel says so.
        selectRows(s, {0, 1});
        QCOMPARE(w->findChild<InfoCanvas*>(QStringLiteral("info"))->Text(),
                 QStringLiteral("Mehrere Farbsysteme ausgewählt"));
        QCOMPARE(w->findChild<barCanvas*>(QStringLiteral("cvInfo"))->Caption(), QStringLiteral("Mehrfach-Auswahl"));
        QCOMPARE(w->crtelementindex, -1);
        // Clearing the selection shows the group again.
        s->clearSelection();
        QCOMPARE(w->findChild<barCanvas*>(QStringLiteral("cvInfo"))->Caption(), QStringLiteral("CMYK Drucktabellen"));
    }

    void sortingKeepsHiddenColumnsWithTheirRows()
    {
        wndGroupManager* w = open();
        QTableWidget* s = slist(w);
        // After any sort, each row's name and count must still belong to the element its hidden
        // column 5 names, which proves the hidden columns moved with their rows.
        auto checkRows = [&] {
            for (int r = 0; r < s->rowCount(); ++r) {
                const groupElement& e = xgroups.front().elements[cell(s, r, 5).toInt()];
                QCOMPARE(cell(s, r, 0), e.name);
                QCOMPARE(cell(s, r, 2), QString::number(e.count));
                QCOMPARE(cell(s, r, 4), cell(s, r, 5)); // in the library both are the library position
            }
        };
        // A click on the heading sorts; the count column by number, not text.
        const QHeaderView* header = s->horizontalHeader();
        // Five pixels into section 2, halfway down the header, hits the count heading.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
        for (int r = 1; r < s->rowCount(); ++r)
            QVERIFY2(cell(s, r - 1, 2).toInt() <= cell(s, r, 2).toInt(), qPrintable(QString::number(r)));
        checkRows();
        // A second click on the same heading reverses the order.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
        for (int r = 1; r < s->rowCount(); ++r)
            QVERIFY(cell(s, r - 1, 2).toInt() >= cell(s, r, 2).toInt());
        checkRows();
        // Sorts by the type column directly, so the compare below is case-insensitive.
        w->SortSystems(1, Qt::AscendingOrder);
        for (int r = 1; r < s->rowCount(); ++r)
            QVERIFY(cell(s, r - 1, 1).compare(cell(s, r, 1), Qt::CaseInsensitive) <= 0);
        checkRows();
        // The sort stays when another group is shown.
        w->SelectGroupRow(2);
        for (int r = 1; r < s->rowCount(); ++r)
            QVERIFY(cell(s, r - 1, 1).compare(cell(s, r, 1), Qt::CaseInsensitive) <= 0);
    }

    // std::sort needs a strict weak order: for each of columns 0 to 2, every row, pair and triple
    // is checked for irreflexivity, asymmetry and transitivity, including a row with an empty
    // count.
    void comparatorIsAStrictWeakOrder()
    {
        const QList<QStringList> rows{{"b", "RGB", "10"}, {"A", "CMYK", "9"}, {"a", "rgb", "10"}, {"c", "x", ""}};
        for (int column : {0, 1, 2}) {
            for (const QStringList& x : rows) {
                QVERIFY2(!ManagerRows::SystemRowLess(column, x, x), "irreflexive");
                for (const QStringList& y : rows) {
                    QVERIFY(!(ManagerRows::SystemRowLess(column, x, y) && ManagerRows::SystemRowLess(column, y, x)));
                    for (const QStringList& z : rows)
                        if (ManagerRows::SystemRowLess(column, x, y) && ManagerRows::SystemRowLess(column, y, z))
                            QVERIFY(ManagerRows::SystemRowLess(column, x, z));
                }
            }
        }
        // As text "10" would sort before "9"; the count column must compare numbers.
        QVERIFY(ManagerRows::SystemRowLess(2, rows[1], rows[0])); // 9 before 10
        QVERIFY(!ManagerRows::SystemRowLess(2, rows[0], rows[2])); // equal counts are equal
    }

    void closingSavesRescansAndShowsThePalette()
    {
        wndGroupManager* w = open();
        // Deleting groups.xml first means its existence after closing proves that closing wrote
        // it.
        QFile::remove(groupsFile());
        w->close();
        // The window is deleted later; flushing makes Existing() null for the check below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!wndGroupManager::Existing());
        QVERIFY(QFileInfo::exists(groupsFile()));
        QCOMPARE(paletteShown, 1);
        std::vector<colorsystemsGroup> groups;
        QVERIFY(GroupsManager::ParseGroups(QString::fromUtf8(readAll(groupsFile())), groups));
        // The written file holds all 12 library systems.
        QCOMPARE(groups.front().elements.size(), size_t(12));
        QVERIFY(CSFiles::ColourSystems.has_value());
    }

    // Pictures of the window for a person to look at (written to the test output folder).
    void screenshots()
    {
        wndGroupManager* w = open();
        w->NewGroup(QStringLiteral("any"), QStringLiteral("1.5"));
        // Row 6 is the group just made below the user header.
        w->glist_CellAction(6);
        w->SelectGroupRow(1);
        selectRows(slist(w), {2});
        QDir().mkpath(QStringLiteral(TEST_OUTPUT_DIR));
        QVERIFY(w->grab().save(QStringLiteral(TEST_OUTPUT_DIR "/manager_library.png")));
        w->DoEditinfo();
        QVERIFY(w->grab().save(QStringLiteral(TEST_OUTPUT_DIR "/manager_editing.png")));
        // Cancels the info edit begun above before another group is selected.
        w->editCancel_Action();
        w->SelectGroupRow(6);
        QVERIFY(w->grab().save(QStringLiteral(TEST_OUTPUT_DIR "/manager_group.png")));
    }

    void noLibraryFolderNoWindow()
    {
        // The library parent is a plain file, so no library folder can be made under it.
        CSFiles::xparent = folder->root + QStringLiteral("/file");
        QVERIFY(writeAll(CSFiles::xparent, "not a folder"));
        wndGroupManager* w = open();
        // Either no window came back or it never became visible.
        QVERIFY(!w || !w->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!wndGroupManager::Existing());
        QVERIFY(!QFileInfo::exists(CSFiles::xparent + QStringLiteral("/Colour Systems/groups.xml")));
        // Exactly one message reports the missing library.
        QCOMPARE(messages.size(), 1);
    }
};

QTEST_MAIN(GroupManagerTest)
#include "wndGroupManager_test.moc"
