// The colour-system manager on a private copy of the shipped library: the lists, the info
// panel, every command checked on disk (files, groups.xml, Disabled/, Info/), the menus and
// their enabling, and dragging systems into groups.
#include "../../tools/ToolsFixture.h"

#include "app/ToolsActions.h"
#include "controls/InfoCanvas.h"
#include "controls/barCanvas.h"
#include "controls/customcursor.h"
#include "controls/iButton.h"
#include "manager/ManagerRows.h"
#include "manager/ui/mnuSysManager.h"
#include "manager/ui/wndGroupManager.h"
#include "platform/shell/SharedMenus.h"
#include "platform/shell/ToolRegistry.h"
#include "controls/pick/registeredListBox.h"
#include "systems/BcsFile.h"
#include "systems/GroupsManager.h"
#include "systems/LibraryEdit.h"
#include "systems/ListToLibrary.h"
#include "systems/SystemsLibrary.h"
#include "systems/SystemsPrompts.h"

#include <QAction>
#include <QComboBox>
#include <QCloseEvent>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QDirIterator>
#include <QDrag>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QShortcut>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>
#include <QTableWidget>
#include "../../support/SmallDisk.h"
#include "../../support/WindowActivation.h"
#include <QtTest>

#include <memory>

using GroupsManager::xgroups;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString cell(QTableWidget* list, int row, int column)
{
    auto* item = list->item(row, column);
    return item ? item->text() : QString();
}

}

// A window with unsaved work whose user keeps it open.
class KeepsOpen : public QWidget {
public:
    int asked = 0;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        ++asked;
        e->ignore();
    }
};

class GroupManagerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ToolsProgramFolder> folder;
    QStringList messages;
    QStringList openAnswers;   // paths the open-file dialog gives, one per call
    QStringList folderAnswers;
    int openCalls = 0;
    int paletteShown = 0;
    SystemsPrompts::DuplicateAnswer duplicateAnswer = SystemsPrompts::DuplicateAnswer::AddNew;
    int duplicateQuestions = 0;
    std::unique_ptr<SmallDisk> disk; // where a test moved the program folder

    QString lib() const { return folder->root + QStringLiteral("/Colour Systems"); }
    QString groupsFile() const { return lib() + QStringLiteral("/groups.xml"); }

    wndGroupManager* open()
    {
        auto* w = qobject_cast<wndGroupManager*>(ToolRegistry::Open(QStringLiteral("manager")));
        if (w)
            (void)QTest::qWaitForWindowExposed(w);
        return w;
    }
    static void closeManager()
    {
        if (auto* w = wndGroupManager::Existing())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QTableWidget* glist(QWidget* w) { return w->findChild<QTableWidget*>(QStringLiteral("glist")); }
    static QTableWidget* slist(QWidget* w) { return w->findChild<QTableWidget*>(QStringLiteral("slist")); }
    static iButton* button(QWidget* w, const char* name) { return w->findChild<iButton*>(QLatin1String(name)); }
    static QAction* item(const char* name) { return mnuSysManager::Get()->Item(QLatin1String(name)); }
    static int rowOf(QTableWidget* list, const QString& name)
    {
        for (int r = 0; r < list->rowCount(); ++r)
            if (cell(list, r, 0) == name)
                return r;
        return -1;
    }
    static void selectRows(QTableWidget* list, const QList<int>& rows)
    {
        list->clearSelection();
        for (int r : rows)
            list->selectionModel()->select(list->model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    static QStringList libraryNames()
    {
        QStringList out;
        for (const groupElement& e : xgroups().front().elements)
            out << e.name;
        return out;
    }
    // The names of a group's members as groups.xml stores them.
    static QStringList memberNames(const colorsystemsGroup& g)
    {
        QStringList out;
        for (int32_t p : g.indexes)
            out << xgroups().front().elements[p].name;
        return out;
    }

    // A small text colour file converted into a .bcs file outside the library.
    QString makeBcs(const QString& name, bool withInfo)
    {
        const QString in = folder->root + QStringLiteral("/in");
        const QString clf = in + u'/' + name + QStringLiteral(".clf");
        if (!writeAll(clf, "Rot\t50\t60\t40\nBlau\t30\t10\t-50\n"))
            return {};
        if (withInfo)
            writeAll(in + u'/' + name + QStringLiteral(".txt"), "[German]\nEine Probe\n");
        const auto r = CSFiles::ConvertToBinary(clf, in + u'/' + name + QStringLiteral(".bcs"));
        return r.ok ? r.destination : QString();
    }
    static QPoint rowPoint(QTableWidget* list, int row) { return list->visualRect(list->model()->index(row, 0)).center(); }
    static QString savedGroups(const QString& path)
    {
        return QString::fromUtf8(readAll(path));
    }
    // Files of the library folder and its sub-folders, relative to it, with their sizes.
    QStringList tree() const
    {
        QStringList out;
        QDirIterator it(lib(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            out << f.mid(lib().size() + 1) + u':' + QString::number(QFileInfo(f).size());
        }
        out.sort();
        return out;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        ToolsActions::RegisterTools();
        auto& h = SystemsPrompts::Get();
        h.message = [this](const QString&, const QString& text) { messages << text; };
        h.openFile = [this](const SystemsPrompts::FileDialogRequest&) {
            ++openCalls;
            return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
        };
        h.chooseFolder = [this](const SystemsPrompts::FileDialogRequest&) {
            ++openCalls;
            return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
        };
        h.askDuplicate = [this](const QString&, const QString&, const QString&) {
            ++duplicateQuestions;
            return duplicateAnswer;
        };
        h.progressShow = [] {};
        h.progressUpdate = [](const QString&, int, int) {};
        h.progressClose = [] {};
        ShellHooks::ShowPalette = [this] { ++paletteShown; };
    }

    void init()
    {
        folder = std::make_unique<ToolsProgramFolder>();
        messages.clear();
        openAnswers.clear();
        folderAnswers.clear();
        openCalls = 0;
        paletteShown = 0;
        duplicateAnswer = SystemsPrompts::DuplicateAnswer::AddNew;
        duplicateQuestions = 0;
    }

    void cleanup()
    {
        closeManager();
        EditLibrary().xgroups.clear();
        folder.reset();
        disk.reset();
    }

    void opensOverTheLibrary()
    {
        // Another tool window is closed when the manager opens.
        QWidget* values = ToolRegistry::Open(QStringLiteral("values"));
        QVERIFY(values && values->isVisible());
        QPointer<QWidget> valuesPtr(values);
        wndGroupManager* w = open();
        QVERIFY(w && w->isVisible());
        QVERIFY(!valuesPtr || !valuesPtr->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("TAVORIN • Farbsystem-Manager"));

        QTableWidget* g = glist(w);
        QCOMPARE(g->rowCount(), 6);
        QCOMPARE(cell(g, 0, 0), QStringLiteral("Farbsystem-Typen"));
        QCOMPARE(cell(g, 1, 0), QStringLiteral("Alle Systeme"));
        QCOMPARE(cell(g, 5, 0), QStringLiteral("Benutzerdefinierte Gruppen"));
        QCOMPARE(cell(g, 0, 4), QString());
        QCOMPARE(cell(g, 3, 4), QStringLiteral("2"));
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

    void aWindowThatStaysOpenKeepsTheManagerShut()
    {
        KeepsOpen other;
        other.setWindowTitle(QStringLiteral("TAVORIN • Entwurf"));
        other.show();
        int hidden = 0;
        const auto oldHide = ShellHooks::HidePalette;
        ShellHooks::HidePalette = [&] { ++hidden; };
        wndGroupManager* w = qobject_cast<wndGroupManager*>(ToolRegistry::Open(QStringLiteral("manager")));
        ShellHooks::HidePalette = oldHide;
        QCOMPARE(other.asked, 1); // asked once, never again and again
        QVERIFY(!w || !w->isVisible());
        QCOMPARE(hidden, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!wndGroupManager::Existing());
        QVERIFY(other.isVisible());
        // Once the other window is gone the manager opens, and the palette is hidden.
        other.hide();
        ShellHooks::HidePalette = [&] { ++hidden; };
        QVERIFY(open());
        ShellHooks::HidePalette = oldHide;
        QCOMPARE(hidden, 1);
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
        QCoreApplication::processEvents();
        w->SelectGroupRow(4);
        QTest::keyClick(g, Qt::Key_Down);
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
            QCOMPARE(cell(s, r, 4), QString::number(r));
            QCOMPARE(xgroups().front().elements[cell(s, r, 5).toInt()].name, cell(s, r, 0));
        }
        QCOMPARE(w->findChild<barCanvas*>(QStringLiteral("cvInfo"))->Caption(), QStringLiteral("CMYK Drucktabellen"));
        // One system: its info text and the buttons of a type group.
        selectRows(s, {0});
        QVERIFY(button(w, "addsystem")->iEnabled());
        QVERIFY(!button(w, "removesystem")->iEnabled());
        const int p = w->crtelementindex;
        QVERIFY(p >= 0);
        QCOMPARE(w->findChild<barCanvas*>(QStringLiteral("cvInfo"))->Caption(), xgroups().front().elements[p].name);
        QCOMPARE(w->findChild<InfoCanvas*>(QStringLiteral("info"))->Text(), xgroups().front().elements[p].getInfo());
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

    void selectionKeepsToOneDisplayType()
    {
        wndGroupManager* w = open();
        QTableWidget* s = slist(w);
        const int cmykA = rowOf(s, QStringLiteral("CMYK Tafel Kunstdruck"));
        const int lab = rowOf(s, QStringLiteral("Referenztafel A24"));
        const int cmykB = rowOf(s, QStringLiteral("FOGRA39L Kunstdruck"));
        QTest::mouseClick(s->viewport(), Qt::LeftButton, {}, rowPoint(s, cmykA));
        QCOMPARE(w->selectionType, QStringLiteral("CMYK Farbdaten"));
        // A Ctrl-click on another type is ignored; on the same type it adds the row.
        QTest::mouseClick(s->viewport(), Qt::LeftButton, Qt::ControlModifier, rowPoint(s, lab));
        QCOMPARE(w->SelectedPositions().size(), size_t(1));
        QTest::mouseClick(s->viewport(), Qt::LeftButton, Qt::ControlModifier, rowPoint(s, cmykB));
        QCOMPARE(w->SelectedPositions().size(), size_t(2));
        QCOMPARE(w->crtelementindex, -1);
        QVERIFY(button(w, "addsystem")->iEnabled() && button(w, "removesystem")->iEnabled());
        // A Shift-click over several types keeps only the systems of the first one's type.
        QTest::mouseClick(s->viewport(), Qt::LeftButton, {}, rowPoint(s, cmykA));
        QTest::mouseClick(s->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowPoint(s, cmykB));
        const std::vector<int> kept = w->SelectedPositions();
        QCOMPARE(kept.size(), size_t(3)); // CMYK Tafel, FOGRA29L, FOGRA39L
        for (int p : kept)
            QCOMPARE(xgroups().front().elements[p].displayType, QStringLiteral("CMYK Farbdaten"));
        QCOMPARE(w->crtelementindex, cell(s, cmykA, 5).toInt());
        // Return with several rows selected edits the first one alone.
        QTest::keyClick(s, Qt::Key_Return);
        QCOMPARE(w->SelectedPositions(), std::vector<int>{cell(s, cmykA, 5).toInt()});
        QVERIFY(w->findChild<QPlainTextEdit*>(QStringLiteral("editinfo"))->isVisible());
        w->editCancel_Action();
    }

    void splitterAndWindowSize()
    {
        wndGroupManager* w = open();
        auto* bar = w->findChild<barCanvas*>(QStringLiteral("cvInfo"));
        auto* panel = w->findChild<InfoCanvas*>(QStringLiteral("info"));
        QWidget* content = w->centralWidget();
        QCOMPARE(content->size(), QSize(880, 580));
        QCOMPARE(bar->geometry(), QRect(0, 456, 159, 20));
        // At its lowest place the bar leaves 96 pixels: nothing moves.
        w->cvInfo_ResizeAll();
        QCOMPARE(glist(w)->height(), 456);
        bar->move(0, 300);
        w->cvInfo_ResizeAll();
        QCOMPARE(glist(w)->height(), 300);
        QCOMPARE(panel->geometry(), QRect(0, 320, 245, 580 - 28 - 300 - 20));
        QCOMPARE(button(w, "editEdit")->y(), 300);
        // A larger window: the lists, the status bar and the info bar follow the bottom edge.
        w->resize(1000, w->height() + 100);
        QTRY_COMPARE(content->height(), 680);
        QCOMPARE(slist(w)->geometry(), QRect(245, 0, 755, 653));
        QCOMPARE(w->findChild<QWidget*>(QStringLiteral("cvstatus"))->geometry(), QRect(0, 652, 1000, 28));
        QCOMPARE(button(w, "exitManager")->x() + button(w, "exitManager")->width(), 1000 - 4);
        QCOMPARE(bar->y(), 400);
        QCOMPARE(glist(w)->height(), 400);
        QCOMPARE(panel->height(), 680 - 28 - 400 - 20);
    }

    void sortingKeepsHiddenColumnsWithTheirRows()
    {
        wndGroupManager* w = open();
        QTableWidget* s = slist(w);
        auto checkRows = [&] {
            for (int r = 0; r < s->rowCount(); ++r) {
                const groupElement& e = xgroups().front().elements[cell(s, r, 5).toInt()];
                QCOMPARE(cell(s, r, 0), e.name);
                QCOMPARE(cell(s, r, 2), QString::number(e.count));
                QCOMPARE(cell(s, r, 4), cell(s, r, 5)); // in the library both are the library position
            }
        };
        // A click on the heading sorts; the count column by number, not text.
        const QHeaderView* header = s->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
        for (int r = 1; r < s->rowCount(); ++r)
            QVERIFY2(cell(s, r - 1, 2).toInt() <= cell(s, r, 2).toInt(), qPrintable(QString::number(r)));
        checkRows();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
        for (int r = 1; r < s->rowCount(); ++r)
            QVERIFY(cell(s, r - 1, 2).toInt() >= cell(s, r, 2).toInt());
        checkRows();
        w->SortSystems(1, Qt::AscendingOrder);
        for (int r = 1; r < s->rowCount(); ++r)
            QVERIFY(cell(s, r - 1, 1).compare(cell(s, r, 1), Qt::CaseInsensitive) <= 0);
        checkRows();
        // The sort stays when another group is shown.
        w->SelectGroupRow(2);
        for (int r = 1; r < s->rowCount(); ++r)
            QVERIFY(cell(s, r - 1, 1).compare(cell(s, r, 1), Qt::CaseInsensitive) <= 0);
    }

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
        QVERIFY(ManagerRows::SystemRowLess(2, rows[1], rows[0])); // 9 before 10
        QVERIFY(!ManagerRows::SystemRowLess(2, rows[0], rows[2])); // equal counts are equal
    }

    void closingSavesRescansAndShowsThePalette()
    {
        wndGroupManager* w = open();
        QFile::remove(groupsFile());
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!wndGroupManager::Existing());
        QVERIFY(QFileInfo::exists(groupsFile()));
        QCOMPARE(paletteShown, 1);
        std::vector<colorsystemsGroup> groups;
        QVERIFY(GroupsManager::ParseGroups(QString::fromUtf8(readAll(groupsFile())), groups));
        QCOMPARE(groups.front().elements.size(), size_t(12));
        QVERIFY(CSFiles::ColourSystems().has_value());
    }

    void checkBoxMovesTheSystemFile()
    {
        wndGroupManager* w = open();
        QTableWidget* s = slist(w);
        const int r = rowOf(s, QStringLiteral("RGB Web-Tafel"));
        QVERIFY(r >= 0);
        s->item(r, 3)->setCheckState(Qt::Unchecked);
        QVERIFY(!QFileInfo::exists(lib() + QStringLiteral("/RGB Web-Tafel.bcs")));
        QVERIFY(QFileInfo::exists(lib() + QStringLiteral("/Disabled/RGB Web-Tafel.bcs")));
        // The library records the move at once, not only when the window closes.
        QVERIFY(savedGroups(groupsFile()).contains(QStringLiteral("<name>RGB Web-Tafel</name>\r<files>RGB Web-Tafel.bcs/")));
        QVERIFY(savedGroups(groupsFile()).contains(QRegularExpression(QStringLiteral("RGB Web-Tafel</name>[^/]*/[^<]*</files>\r<type>RGB</type>\r<count>\\d+</count>\r<enabled>false"))));
        // The space key switches it back on.
        selectRows(s, {rowOf(s, QStringLiteral("RGB Web-Tafel"))});
        QTest::keyClick(s, Qt::Key_Space);
        QVERIFY(QFileInfo::exists(lib() + QStringLiteral("/RGB Web-Tafel.bcs")));
        QVERIFY(!QFileInfo::exists(lib() + QStringLiteral("/Disabled/RGB Web-Tafel.bcs")));
        s->item(rowOf(s, QStringLiteral("RGB Web-Tafel")), 3)->setCheckState(Qt::Unchecked);
        w->close();
        std::vector<colorsystemsGroup> groups;
        QVERIFY(GroupsManager::ParseGroups(savedGroups(groupsFile()), groups));
        for (const groupElement& e : groups.front().elements)
            QCOMPARE(e.enabled, e.name != QLatin1String("RGB Web-Tafel"));
        QVERIFY(!CSFiles::ColourSystems()->contains(QStringLiteral("RGB Web-Tafel")) &&
                !CSFiles::RGBTavorins()->contains(QStringLiteral("RGB Web-Tafel")));
    }

    // Two systems of one name ("Neu hinzufügen"): each row shows the name the popups give its
    // file, right after one of them is switched off or on here, or elsewhere, and after it is
    // removed; a system chosen in the list stays chosen by its file when the names move.
    void twinsShowTheirNamesAfterEachChange()
    {
        const QString name = QStringLiteral("Aac Doppel"), twin = name + QStringLiteral(" (2)");
        for (const char* colour : {"Rot\t50\t60\t40", "Blau\t30\t10\t-50"})
            QVERIFY(CSFiles::AddListToLibrary(name, {QLatin1String(colour)}).ok);
        const QByteArray oldXdg = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", (folder->root + QStringLiteral("/xdg")).toLocal8Bit());
        QDir().mkpath(folder->root + QStringLiteral("/xdg"));
        wndGroupManager* w = open();
        w->SelectGroupRow(1);
        QTableWidget* s = slist(w);
        // The row of a library position, and what the rows of the two show.
        auto rowOfPosition = [s](int position) {
            for (int r = 0; r < s->rowCount(); ++r)
                if (cell(s, r, 5).toInt() == position)
                    return r;
            return -1;
        };
        auto shown = [&](const QString& step) {
            for (int r = 0; r < s->rowCount(); ++r) {
                const groupElement& e = xgroups().front().elements[size_t(cell(s, r, 5).toInt())];
                const QString registered = SystemsLibrary::NameOfFile(e.bcspath);
                QVERIFY2(cell(s, r, 0) == (registered.isEmpty() ? e.name : registered),
                         qPrintable(step + QStringLiteral(": row %1 shows %2").arg(r).arg(cell(s, r, 0))));
            }
        };
        const int first = rowOf(s, name), second = rowOf(s, twin);
        QVERIFY(first >= 0 && second >= 0);
        const int firstPosition = cell(s, first, 5).toInt(), secondPosition = cell(s, second, 5).toInt();

        selectRows(s, {first});
        QTest::keyClick(s, Qt::Key_Space);
        QVERIFY(!xgroups().front().elements[size_t(firstPosition)].enabled);
        shown(QStringLiteral("switched off"));
        QCOMPARE(cell(s, rowOfPosition(secondPosition), 0), name);
        selectRows(s, {rowOfPosition(firstPosition)});
        QTest::keyClick(s, Qt::Key_Space);
        QVERIFY(xgroups().front().elements[size_t(firstPosition)].enabled);
        shown(QStringLiteral("switched on"));
        QCOMPARE(cell(s, rowOfPosition(firstPosition), 0), name);
        QCOMPARE(cell(s, rowOfPosition(secondPosition), 0), twin);

        // Switched off elsewhere while the twin is chosen here: the twin alone stays chosen.
        selectRows(s, {rowOfPosition(secondPosition)});
        w->slist_Change();
        QVERIFY(GroupsManager::EnableSystems({firstPosition}, false).isEmpty());
        shown(QStringLiteral("switched off elsewhere"));
        QCOMPARE(s->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(s->selectionModel()->selectedRows().front().row(), rowOfPosition(secondPosition));
        QVERIFY(GroupsManager::EnableSystems({firstPosition}, true).isEmpty());
        shown(QStringLiteral("switched on elsewhere"));

        selectRows(s, {rowOfPosition(firstPosition)});
        QTest::keyClick(s, Qt::Key_Delete);
        if (oldXdg.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", oldXdg);
        QCOMPARE(libraryNames().count(name), 1);
        shown(QStringLiteral("removed"));
        QVERIFY(rowOf(s, name) >= 0);
        QCOMPARE(rowOf(s, twin), -1);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
    }

    // A change made by another part of the program while the manager is open (an export
    // from a tool, a system switched off) shows at once, with the chosen group and system kept.
    void followsLibraryChangesMadeElsewhere()
    {
        wndGroupManager* w = open();
        QTableWidget* s = slist(w);
        w->SelectGroupRow(1);
        selectRows(s, {rowOf(s, QStringLiteral("RGB Web-Tafel"))});
        const QString chosen = xgroups().front().elements[w->crtelementindex].name;
        QCOMPARE(chosen, QStringLiteral("RGB Web-Tafel"));

        const auto added = CSFiles::AddListToLibrary(QStringLiteral("Aaa Ausfuhr"), {QStringLiteral("Rot\t50\t60\t40")});
        QVERIFY2(added.ok, qPrintable(added.error));
        QCOMPARE(s->rowCount(), 13);
        QVERIFY(rowOf(s, QStringLiteral("Aaa Ausfuhr")) >= 0);
        QCOMPARE(w->GroupRow(), 1);
        QCOMPARE(s->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(cell(s, s->selectionModel()->selectedRows().front().row(), 0), chosen);
        QCOMPARE(xgroups().front().elements[w->crtelementindex].name, chosen);

        // Switched off elsewhere: the row's box follows, the row stays chosen.
        const int p = w->crtelementindex;
        QVERIFY(GroupsManager::EnableSystems({p}, false).isEmpty());
        QCOMPARE(s->item(rowOf(s, chosen), 3)->checkState(), Qt::Unchecked);
        QCOMPARE(cell(s, s->selectionModel()->selectedRows().front().row(), 0), chosen);

        // In a type group the group stays chosen; a system of another type leaves no trace.
        w->SelectGroupRow(4);
        QCOMPARE(s->rowCount(), 3);
        QVERIFY(CSFiles::AddListToLibrary(QStringLiteral("Aab Ausfuhr"), {QStringLiteral("Blau\t30\t10\t-50")}).ok);
        QCOMPARE(w->GroupRow(), 4);
        QCOMPARE(s->rowCount(), 3);
        QVERIFY(messages.isEmpty());
    }

    void userGroupCommands()
    {
        wndGroupManager* w = open();
        QTableWidget* g = glist(w);
        QTableWidget* s = slist(w);
        // A group from a selection in a type group: its type, its members in row order.
        w->SelectGroupRow(4);
        selectRows(s, {2, 0});
        QVERIFY(item("GroupSelectionMenu")->isEnabled());
        const QString second = cell(s, 2, 5), first = cell(s, 0, 5);
        item("GroupSelectionMenu")->trigger();
        QCOMPARE(g->rowCount(), 7);
        QCOMPARE(w->GroupRow(), 6);
        QCOMPARE(xgroups()[4].grouptype, QStringLiteral("CMYK Farbdaten"));
        QCOMPARE(colorsystemsGroup::PositionText(xgroups()[4].indexes), first + u'.' + second);
        QVERIFY(!button(w, "removegroup")->iEnabled()); // until the group is chosen again
        // Renaming: blanks restore the old name, other text is taken without the blanks around it.
        g->item(6, 0)->setText(QStringLiteral("   "));
        w->glist_CellAction(6);
        QCOMPARE(cell(g, 6, 0), QStringLiteral("new group"));
        g->item(6, 0)->setText(QStringLiteral(" Druck "));
        w->glist_CellAction(6);
        QCOMPARE(xgroups()[4].name, QStringLiteral("Druck"));

        // Switching the whole group off and on moves its files; the menus follow the state.
        w->SelectGroupRow(6);
        QVERIFY(button(w, "removegroup")->iEnabled());
        QVERIFY(item("RemoveGroupMenu")->isEnabled());
        QCOMPARE(cell(g, 6, 3), QStringLiteral("2"));
        QVERIFY(!item("EnableGroupMenu")->isEnabled());
        QVERIFY(item("DisableGroupMenu")->isEnabled());
        item("DisableGroupMenu")->trigger();
        QCOMPARE(cell(g, 6, 3), QStringLiteral("0"));
        for (int r = 0; r < s->rowCount(); ++r) {
            QVERIFY(QFileInfo::exists(lib() + QStringLiteral("/Disabled/") + cell(s, r, 0) + QStringLiteral(".bcs")));
            QCOMPARE(s->item(r, 3)->checkState(), Qt::Unchecked);
        }
        QVERIFY(item("EnableGroupMenu")->isEnabled());
        QVERIFY(!item("DisableGroupMenu")->isEnabled());
        // One system on again: state 1, both commands offered; a click on the box switches all on.
        s->item(0, 3)->setCheckState(Qt::Checked);
        QCOMPARE(cell(g, 6, 3), QStringLiteral("1"));
        QVERIFY(item("EnableGroupMenu")->isEnabled() && item("DisableGroupMenu")->isEnabled());
        QVERIFY(w->glist_CellClick(6, 2));
        QCOMPARE(cell(g, 6, 3), QStringLiteral("2"));
        QVERIFY(QDir(lib() + QStringLiteral("/Disabled")).entryList(QDir::Files).isEmpty());

        // Removing a system from a user group leaves library and files alone.
        const QStringList before = tree();
        selectRows(s, {0});
        QVERIFY(item("RemoveSelectionMenu")->isEnabled());
        item("RemoveSelectionMenu")->trigger();
        QCOMPARE(s->rowCount(), 1);
        QCOMPARE(xgroups().front().elements.size(), size_t(12));
        QCOMPARE(tree(), before);

        // A second group, then deleting groups: the last user group, then the library is selected.
        item("NewGroupMenu")->trigger();
        w->glist_CellAction(7);
        QCOMPARE(g->rowCount(), 8);
        QCOMPARE(xgroups()[5].grouptype, QStringLiteral("any"));
        w->SelectGroupRow(6);
        item("RemoveGroupMenu")->trigger();
        QCOMPARE(g->rowCount(), 7);
        QCOMPARE(w->GroupRow(), 6);
        QCOMPARE(cell(g, 6, 0), QStringLiteral("new group"));
        button(w, "removegroup")->Push();
        QCOMPARE(g->rowCount(), 6);
        QCOMPARE(w->GroupRow(), 1);

        item("NewGroupMenu")->trigger();
        g->item(6, 0)->setText(QStringLiteral("Bleibt"));
        w->glist_CellAction(6);
        item("CloseWindow")->trigger();
        std::vector<colorsystemsGroup> groups;
        QVERIFY(GroupsManager::ParseGroups(savedGroups(groupsFile()), groups));
        QCOMPARE(groups.size(), size_t(5));
        QCOMPARE(groups.back().name, QStringLiteral("Bleibt"));
    }

    // Group edits live in the library until the manager closes and writes them. A reload of
    // the groups meanwhile (another window opening, an export from another window) keeps them,
    // and each edit is announced as the library's other changes are.
    void groupEditsOutliveAReload()
    {
        // On file: the user groups "Alt" and "Weg".
        wndGroupManager* w = open();
        for (const char* name : {"Alt", "Weg"}) {
            item("NewGroupMenu")->trigger();
            glist(w)->item(glist(w)->rowCount() - 1, 0)->setText(QLatin1String(name));
            w->glist_CellAction(glist(w)->rowCount() - 1);
        }
        closeManager();
        const QByteArray onDisk = readAll(groupsFile());

        w = open();
        QTableWidget* g = glist(w);
        QTableWidget* s = slist(w);
        auto* editor = w->findChild<QPlainTextEdit*>(QStringLiteral("editinfo"));
        QSignalSpy heard(&SystemsLibrary::Get(), &SystemsLibrary::changed);
        QStringList unannounced;
        auto edit = [&](const char* what, auto&& body) {
            const qsizetype before = heard.size();
            body();
            if (heard.size() == before)
                unannounced << QLatin1String(what);
        };
        auto typeName = [&](const QString& name) {
            QLineEdit* field = nullptr;
            for (QLineEdit* e : g->findChildren<QLineEdit*>())
                if (e->isVisible())
                    field = e;
            QVERIFY(field);
            QTest::keyClicks(field, name);
            QTest::keyClick(field, Qt::Key_Return);
            QCoreApplication::processEvents(); // the list takes the typed text in its next turn
        };
        edit("rename", [&] {
            w->SelectGroupRow(rowOf(g, QStringLiteral("Alt")));
            QTest::keyClick(g, Qt::Key_Return);
            typeName(QStringLiteral("Entwurf"));
        });
        edit("delete", [&] {
            w->SelectGroupRow(rowOf(g, QStringLiteral("Weg")));
            QTest::keyClick(g, Qt::Key_Delete);
        });
        edit("new group", [&] {
            QTest::keyClick(g, Qt::Key_Plus);
            typeName(QStringLiteral("Neu"));
        });
        edit("description", [&] {
            w->SelectGroupRow(rowOf(g, QStringLiteral("Entwurf")));
            w->DoEditinfo();
            editor->setPlainText(QStringLiteral("Zum Drucken"));
            button(w, "editOK")->Push();
        });
        edit("drop", [&] {
            w->SelectGroupRow(1);
            QList<int> cmyk;
            for (int r = 0; r < s->rowCount(); ++r)
                if (cell(s, r, 1) == QLatin1String("CMYK Farbdaten"))
                    cmyk << r;
            selectRows(s, {cmyk[0], cmyk[1], cmyk[2]});
            std::unique_ptr<QMimeData> data(w->BuildDragData());
            w->glist_DropObject(rowPoint(g, rowOf(g, QStringLiteral("Entwurf"))), data.get());
        });
        edit("remove from group", [&] {
            selectRows(s, {0});
            item("RemoveSelectionMenu")->trigger();
        });
        // Each group by its name, description, type and members.
        auto userGroups = [] {
            QStringList out;
            for (size_t i = 4; i < xgroups().size(); ++i)
                out << xgroups()[i].name + u'|' + xgroups()[i].description + u'|' + xgroups()[i].grouptype + u'|' +
                           memberNames(xgroups()[i]).join(u',');
            return out;
        };
        const QStringList edited = userGroups();
        QCOMPARE(edited.size(), 2);
        QVERIFY2(edited[0].startsWith(QStringLiteral("Entwurf|Zum Drucken|CMYK Farbdaten|")), qPrintable(edited[0]));
        QCOMPARE(edited[0].count(u','), 1);
        QVERIFY2(edited[1].startsWith(QStringLiteral("Neu||any|")), qPrintable(edited[1]));

        // Another window opening reads the groups again: the edits stay, not yet written.
        GroupsManager::LoadGroups();
        QCOMPARE(userGroups(), edited);
        QCOMPARE(readAll(groupsFile()), onDisk);
        // An export from another window reloads and saves the library: the edits stay, shown.
        QVERIFY(CSFiles::AddListToLibrary(QStringLiteral("Aaa Ausfuhr"), {QStringLiteral("Rot\t50\t60\t40")}).ok);
        QCOMPARE(userGroups(), edited);
        QVERIFY(rowOf(g, QStringLiteral("Entwurf")) >= 6 && rowOf(g, QStringLiteral("Neu")) >= 6);
        QCOMPARE(rowOf(g, QStringLiteral("Weg")), -1);
        QCOMPARE(unannounced, QStringList());
        QVERIFY(messages.isEmpty());

        closeManager();
        std::vector<colorsystemsGroup> saved;
        QVERIFY(GroupsManager::ParseGroups(savedGroups(groupsFile()), saved));
        QCOMPARE(saved.size(), size_t(6));
        QCOMPARE(saved[4].name, QStringLiteral("Entwurf"));
        QCOMPARE(saved[4].description, QStringLiteral("Zum Drucken"));
        QCOMPARE(saved[5].name, QStringLiteral("Neu"));
    }

    // A group made on a full disk: "Fertig" cannot write groups.xml and says so, and that the
    // group is kept and written at the next save; with room again the next "Fertig" writes it.
    void groupMadeOnAFullDiskIsKeptForTheNextSave()
    {
        SmallDisk disk(2048);
        if (!disk.available())
            QSKIP(SmallDisk::skipReason);
        folder = std::make_unique<ToolsProgramFolder>(ToolsProgramFolder::ShippedLibrary, disk.path());
        const QByteArray before = readAll(groupsFile());
        QVERIFY(!before.isEmpty());
        wndGroupManager* w = open();
        w->SelectGroupRow(4);
        selectRows(slist(w), {2, 0});
        disk.fill();
        button(w, "addsystem")->Push();
        QCOMPARE(xgroups().size(), size_t(5));
        button(w, "exitManager")->Push();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QFile::remove(disk.file(".filler"));
        QVERIFY(!wndGroupManager::Existing());
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(QStringLiteral("Die Datei „groups.xml“ konnte nicht gespeichert werden: "
                                                       "No space left on device")),
                 qPrintable(messages[0]));
        QVERIFY2(messages[0].contains(QStringLiteral("Die Gruppen bleiben so erhalten und werden beim nächsten "
                                                     "Speichern geschrieben")),
                 qPrintable(messages[0]));
        QCOMPARE(readAll(groupsFile()), before);

        w = open();
        QCOMPARE(glist(w)->rowCount(), 7);
        button(w, "exitManager")->Push();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::vector<colorsystemsGroup> saved;
        QVERIFY(GroupsManager::ParseGroups(savedGroups(groupsFile()), saved));
        QCOMPARE(saved.size(), size_t(5));
        QCOMPARE(messages.size(), 1);
        EditLibrary().xgroups.clear();
        folder = std::make_unique<ToolsProgramFolder>();
    }

    // A name typed with blanks around it is kept without them, now and after reopening; list
    // rows have their own heights whatever the font.
    void groupNamesAndRowHeights()
    {
        wndGroupManager* w = open();
        QCOMPARE(slist(w)->rowHeight(0), 16);
        QCOMPARE(glist(w)->rowHeight(1), 20);
        item("NewGroupMenu")->trigger();
        glist(w)->item(6, 0)->setText(QStringLiteral("  Meine Gruppe "));
        w->glist_CellAction(6);
        QCOMPARE(xgroups()[4].name, QStringLiteral("Meine Gruppe"));
        QCOMPARE(cell(glist(w), 6, 0), QStringLiteral("Meine Gruppe"));
        closeManager();
        w = open();
        QCOMPARE(xgroups()[4].name, QStringLiteral("Meine Gruppe"));
        QCOMPARE(cell(glist(w), 6, 0), QStringLiteral("Meine Gruppe"));
        // Blanks alone keep the name it had.
        glist(w)->item(6, 0)->setText(QStringLiteral("   "));
        w->glist_CellAction(6);
        QCOMPARE(cell(glist(w), 6, 0), QStringLiteral("Meine Gruppe"));
    }

    void removingFromTheLibraryUsesTheTrash()
    {
        const QByteArray oldXdg = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", (folder->root + QStringLiteral("/xdg")).toLocal8Bit());
        QDir().mkpath(folder->root + QStringLiteral("/xdg"));
        wndGroupManager* w = open();
        // A user group of two CMYK systems keeps pointing at the one that stays.
        w->SelectGroupRow(4);
        selectRows(slist(w), {0, 1});
        w->GroupSelection();
        w->glist_CellAction(6);
        const QStringList members = memberNames(xgroups()[4]);
        w->SelectGroupRow(1);
        QTableWidget* s = slist(w);
        const QString gone = members.front();
        selectRows(s, {rowOf(s, gone)});
        QVERIFY(item("RemoveSelectionMenu")->isEnabled());
        QTest::keyClick(s, Qt::Key_Delete);
        if (oldXdg.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", oldXdg);
        if (xgroups().front().elements.size() == 12)
            QSKIP("no usable trash for the temporary folder on this machine");
        QVERIFY(!libraryNames().contains(gone));
        QVERIFY2(!savedGroups(groupsFile()).contains(QStringLiteral("<name>") + gone + u'<'), "recorded at once");
        QVERIFY(QFileInfo::exists(folder->root + QStringLiteral("/xdg/Trash/files/") + gone + QStringLiteral(".bcs")));
        QVERIFY(!QFileInfo::exists(lib() + u'/' + gone + QStringLiteral(".bcs")));
        QVERIFY(!QFileInfo::exists(lib() + QStringLiteral("/Info/") + gone + QStringLiteral(".txt")));
        QVERIFY(!QFileInfo::exists(lib() + QStringLiteral("/Info/") + gone + QStringLiteral(".jpg")));
        QCOMPARE(memberNames(xgroups()[4]), QStringList{members.back()});
        QCOMPARE(memberNames(xgroups()[3]).contains(gone), false);
        QCOMPARE(slist(w)->rowCount(), 11);
        QVERIFY(messages.isEmpty());
    }

    void removalWithoutTrashKeepsFilesAndLibrary()
    {
        QTemporaryDir work;
        const QString oldCwd = QDir::currentPath();
        const QByteArray oldXdg = qgetenv("XDG_DATA_HOME");
        QVERIFY(QDir::setCurrent(work.path()));
        // A file stands where the trash's folder would go.
        QVERIFY(writeAll(folder->root + QStringLiteral("/blocked"), ""));
        qputenv("XDG_DATA_HOME", (folder->root + QStringLiteral("/blocked/share")).toLocal8Bit());
        wndGroupManager* w = open();
        w->SelectGroupRow(4);
        selectRows(slist(w), {0, 1});
        w->GroupSelection();
        w->glist_CellAction(6);
        const QStringList members = memberNames(xgroups()[4]);
        const QStringList names = libraryNames();
        // groups.xml is written at once either way (it now holds the new group too); every
        // other file stays as it was.
        auto systemFiles = [this] { return tree().filter(QRegularExpression(QStringLiteral("^(?!groups\\.xml:)"))); };
        const QStringList before = systemFiles();
        w->SelectGroupRow(1);
        selectRows(slist(w), {0, 1, 2});
        w->RemoveSelection();
        QDir::setCurrent(oldCwd);
        if (oldXdg.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", oldXdg);
        if (libraryNames() != names && messages.isEmpty())
            QSKIP("this machine has a usable trash for the temporary folder");
        QCOMPARE(libraryNames(), names);
        QCOMPARE(systemFiles(), before);
        QCOMPARE(memberNames(xgroups()[4]), members);
        QVERIFY(QDir(work.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.front().contains(names[0]));
        // The message says why: what stands in the trash's way.
        QVERIFY2(messages.front().contains(QStringLiteral("„") + folder->root + QStringLiteral("/blocked“ ist kein Ordner")),
                 qPrintable(messages.front()));
        w->close();
        std::vector<colorsystemsGroup> groups;
        QVERIFY(GroupsManager::ParseGroups(savedGroups(groupsFile()), groups));
        QCOMPARE(groups.front().elements.size(), size_t(12));
    }

    void importAndConversions()
    {
        wndGroupManager* w = open();
        // Import of a .bcs file: copied into the library with its info text, groups.xml written.
        const QString bcs = makeBcs(QStringLiteral("Probe"), true);
        QVERIFY(!bcs.isEmpty());
        openAnswers << bcs;
        item("AddBCSMenu")->trigger();
        QVERIFY(QFileInfo::exists(lib() + QStringLiteral("/Probe.bcs")));
        QCOMPARE(readAll(lib() + QStringLiteral("/Info/Probe.txt")), QByteArray("[German]\nEine Probe\n"));
        QVERIFY(savedGroups(groupsFile()).contains(QStringLiteral("<name>Probe</name>")));
        QCOMPARE(w->GroupRow(), 1);
        QCOMPARE(slist(w)->rowCount(), 13);
        // A cancelled dialog changes nothing and writes nothing.
        QFile::remove(groupsFile());
        button(w, "addbcs")->Push();
        QVERIFY(!QFileInfo::exists(groupsFile()));
        QCOMPARE(slist(w)->rowCount(), 13);
        QVERIFY(GroupsManager::SaveGroups());

        // Conversion of one text file, by the button before any menu choice.
        writeAll(folder->root + QStringLiteral("/clf/Eins.clf"), "Grau\t50\t0\t0\n");
        writeAll(folder->root + QStringLiteral("/clf/Zwei.clf"), "Weiss\t100\t0\t0\n");
        writeAll(folder->root + QStringLiteral("/clf/Drei.clf"), "Schwarz\t0\t0\t0\n");
        openAnswers << folder->root + QStringLiteral("/clf/Eins.clf");
        button(w, "convertionButton")->Push();
        QVERIFY(QFileInfo::exists(lib() + QStringLiteral("/Eins.bcs")));
        QCOMPARE(slist(w)->rowCount(), 14);
        QCOMPARE(w->GroupRow(), 1);
        // A dismissed menu starts nothing and keeps the last choice.
        const int calls = openCalls;
        emit button(w, "convertionButton")->MenuChanged(QString(), -1);
        QCOMPARE(openCalls, calls);
        QCOMPARE(w->conversionMenu, 0);
        // Choosing the folder entry converts a folder at once; later clicks repeat it.
        QFile::remove(folder->root + QStringLiteral("/clf/Eins.clf"));
        folderAnswers << folder->root + QStringLiteral("/clf");
        emit button(w, "convertionButton")->MenuChanged(QStringLiteral("Verzeichnis konvertieren"), 1);
        QCOMPARE(w->conversionMenu, 1);
        QVERIFY(QFileInfo::exists(lib() + QStringLiteral("/Zwei.bcs")));
        QVERIFY(QFileInfo::exists(lib() + QStringLiteral("/Drei.bcs")));
        QCOMPARE(slist(w)->rowCount(), 16);
        QVERIFY(savedGroups(groupsFile()).contains(QStringLiteral("<name>Drei</name>")));
        button(w, "convertionButton")->Push();
        QCOMPARE(openCalls, calls + 2); // the folder dialog again, cancelled
        QCOMPARE(slist(w)->rowCount(), 16);
        // The menu items do not change what the button does.
        openAnswers << QString();
        item("MnuConvertCLF")->trigger();
        QCOMPARE(w->conversionMenu, 1);
        QVERIFY(messages.isEmpty());
    }

    // Each import command announces its change once, after groups.xml recorded it: the
    // windows that follow never list a system the record misses. Where the record cannot be
    // written (a full disk), the command takes its additions back, also a name it added
    // twice, the second "Ersetzen": the library's folder is as before, nothing is announced
    // as added, the next start has nothing to take in, and the message names the system once.
    void importsAreAnnouncedOnceAfterTheRecord_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("full");
        for (const char* command : {"BCS Importieren", "drop of two files of one name", "Verzeichnis konvertieren",
                                    "Textdatei konvertieren"})
            for (const bool full : {false, true})
                QTest::addRow("%s, %s", command, full ? "full tmpfs" : "room") << QString::fromLatin1(command) << full;
    }
    void importsAreAnnouncedOnceAfterTheRecord()
    {
        QFETCH(QString, command);
        QFETCH(bool, full);
        if (full) {
            // The program folder moves onto a small disk, its library with it.
            disk = std::make_unique<SmallDisk>(2048);
            if (!disk->available())
                QSKIP(SmallDisk::skipReason);
            const QString to = disk->file(QStringLiteral("Colour Systems"));
            QDirIterator it(lib(), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString f = it.next();
                QVERIFY(writeAll(to + f.mid(lib().size()), readAll(f)));
            }
            folder->root = disk->path();
            CSFiles::xparent = disk->path();
            CSFiles::CSystemsFolder = to;
            CSFiles::ScanAllSystems(to);
        }
        wndGroupManager* w = open();
        const QString in = folder->root + QStringLiteral("/in");
        const bool drop = command.startsWith(QLatin1String("drop"));
        const bool folderConversion = command == QLatin1String("Verzeichnis konvertieren");
        // Two files of one name, the second answered "Ersetzen".
        QStringList files;
        if (command == QLatin1String("BCS Importieren") || drop) {
            files << makeBcs(QStringLiteral("Probe"), true);
            if (drop) {
                QVERIFY(writeAll(in + QStringLiteral("/b/Probe.bcs"), readAll(files[0])));
                QVERIFY(writeAll(in + QStringLiteral("/b/Probe.txt"), "[German]\nDie zweite\n"));
                files << in + QStringLiteral("/b/Probe.bcs");
            }
        } else {
            files << in + QStringLiteral("/clf/Probe.clf");
            if (folderConversion)
                files << in + QStringLiteral("/clf/Probe.CLF");
            for (const QString& f : files)
                QVERIFY(writeAll(f, "Rot\t50\t60\t40\nBlau\t30\t10\t-50\n"));
        }
        duplicateAnswer = SystemsPrompts::DuplicateAnswer::Replace;
        const QStringList treeBefore = tree();
        const QByteArray recordBefore = readAll(groupsFile());
        const QStringList namesBefore = libraryNames();
        const QString recorded = QStringLiteral("<name>Probe</name>");

        // At each announcement: whether the record and the tools' list hold the new system,
        // and the library's folder.
        struct Heard {
            bool recorded, listed;
            QStringList tree;
        };
        std::vector<Heard> heard;
        const QMetaObject::Connection listener = connect(&SystemsLibrary::Get(), &SystemsLibrary::changed, this, [&] {
            heard.push_back({savedGroups(groupsFile()).contains(recorded),
                             CSFiles::ColourSystems() && CSFiles::ColourSystems()->contains(QStringLiteral("Probe")),
                             tree()});
        });
        // The disk fills up once the last copy is in.
        static SmallDisk* fillAfterCopies = nullptr;
        static int copiesLeft = 0;
        fillAfterCopies = full ? disk.get() : nullptr;
        copiesLeft = int(files.size());
        GroupsManager::Testing::BetweenSteps = [](const char* step) {
            if (std::strcmp(step, "copied") == 0 && --copiesLeft == 0 && fillAfterCopies)
                fillAfterCopies->fill();
        };
        if (drop) {
            w->slist_DropFiles(files);
        } else if (folderConversion) {
            folderAnswers << in + QStringLiteral("/clf");
            item("MnuConvertFolder")->trigger();
        } else {
            openAnswers << files[0];
            item(command == QLatin1String("BCS Importieren") ? "AddBCSMenu" : "MnuConvertCLF")->trigger();
        }
        GroupsManager::Testing::BetweenSteps = [](const char*) {};
        disconnect(listener);
        if (full)
            QFile::remove(disk->file(QStringLiteral(".filler")));

        QCOMPARE(copiesLeft, 0);
        QCOMPARE(savedGroups(groupsFile()).count(recorded), full ? 0 : 1);
        QCOMPARE(rowOf(slist(w), QStringLiteral("Probe")) >= 0, !full);
        if (full) {
            QCOMPARE(tree(), treeBefore);
            QCOMPARE(readAll(groupsFile()), recordBefore);
            QCOMPARE(libraryNames(), namesBefore);
            QCOMPARE(messages.size(), 1);
            QVERIFY2(messages[0].contains(QStringLiteral("No space left on device")), qPrintable(messages[0]));
            QVERIFY2(messages[0].count(QStringLiteral("Probe")) == 1, qPrintable(messages[0]));
        } else {
            QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QStringLiteral(" | "))));
        }
        QCOMPARE(heard.size(), size_t(1));
        QCOMPARE(heard[0].recorded, !full);
        QCOMPARE(heard[0].listed, !full);
        if (!full)
            return;
        QCOMPARE(heard[0].tree, treeBefore);
        // The next start finds nothing to take in.
        closeManager();
        messages.clear();
        GroupsManager::RepairLibraryAtStart();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QStringLiteral(" | "))));
        QCOMPARE(tree(), treeBefore);
    }

    // The program folder on a small disk of its own (false where none can be mounted).
    bool onSmallDisk()
    {
        disk = std::make_unique<SmallDisk>(2048);
        if (!disk->available())
            return false;
        folder = std::make_unique<ToolsProgramFolder>(ToolsProgramFolder::ShippedLibrary, disk->path());
        return true;
    }
    // What the tools offer: the popup of Farbwerte (filled from the registries the scan makes)
    // and the systems Nächste Farben lists for the group "Farbsysteme" (the library's entries).
    static QStringList offeredByValues()
    {
        QWidget* values = ToolRegistry::Open(QStringLiteral("values"));
        auto* pm = values ? values->findChild<QComboBox*>(QStringLiteral("pmSystems")) : nullptr;
        QStringList out;
        for (int i = 0; pm && i < pm->count(); ++i)
            out << pm->itemText(i);
        delete values;
        out.sort();
        return out;
    }
    static QStringList offeredByNearest()
    {
        QWidget* nearest = ToolRegistry::Open(QStringLiteral("nearest"));
        auto* groups = nearest ? nearest->findChild<QComboBox*>(QStringLiteral("pmGroups")) : nullptr;
        auto* targets = nearest ? nearest->findChild<registeredListBox*>(QStringLiteral("targetList")) : nullptr;
        QStringList out;
        if (groups && targets) {
            groups->setCurrentIndex(groups->findText(QStringLiteral("Farbsysteme")));
            for (int r = 0; r < targets->rowCount(); ++r)
                out << targets->Cell(r, 0);
        }
        delete nearest;
        out.sort();
        return out;
    }

    // A system is switched on by the folder its file lies in, whatever the switched-on byte of
    // its header says, and whether or not groups.xml can be written: after a start, the
    // L*a*b* systems the manager shows ticked "Aktiviert" are the ones Farbwerte and Nächste
    // Farben offer. The systems: one whose header says off, imported (it goes to "Disabled")
    // and then ticked "Aktiviert"; and two the record misses (additions cut short), one
    // lying in "Colour Systems" with the byte saying off, one in "Disabled" with it saying on.
    void toolsOfferWhatTheManagerShowsSwitchedOn_data()
    {
        QTest::addColumn<QString>("where");
        for (const char* where : {"writable tmpfs", "read-only tmpfs", "full tmpfs"})
            QTest::newRow(where) << QString::fromLatin1(where);
    }
    void toolsOfferWhatTheManagerShowsSwitchedOn()
    {
        QFETCH(QString, where);
        if (!onSmallDisk())
            QSKIP(SmallDisk::skipReason);
        const std::vector<BcsFile::Record> colours{{QStringLiteral("Rot"), 50, 60, 40}, {QStringLiteral("Blau"), 30, 10, -50}};
        const QString imported = folder->root + QStringLiteral("/in/Aad Kopf aus.bcs");
        QDir().mkpath(folder->root + QStringLiteral("/in"));
        QVERIFY(BcsFile::WriteFile(imported, QStringLiteral("clf"), QStringLiteral("Aad Kopf aus"), 2, colours, false));
        wndGroupManager* w = open();
        openAnswers << imported;
        button(w, "addbcs")->Push();
        QVERIFY(QFileInfo::exists(lib() + QStringLiteral("/Disabled/Aad Kopf aus.bcs")));
        slist(w)->item(rowOf(slist(w), QStringLiteral("Aad Kopf aus")), 3)->setCheckState(Qt::Checked);
        QVERIFY(QFileInfo::exists(lib() + QStringLiteral("/Aad Kopf aus.bcs")));
        closeManager();
        QVERIFY(BcsFile::WriteFile(lib() + QStringLiteral("/Aae Streuner.bcs"), QStringLiteral("clf"),
                                   QStringLiteral("Aae Streuner"), 2, colours, false));
        QVERIFY(BcsFile::WriteFile(lib() + QStringLiteral("/Disabled/Aaf Abgelegt.bcs"), QStringLiteral("clf"),
                                   QStringLiteral("Aaf Abgelegt"), 2, colours, true));
        if (where.startsWith(QLatin1String("read-only")))
            QVERIFY(disk->setReadOnly(true));
        else if (where.startsWith(QLatin1String("full")))
            disk->fill();

        // The next start.
        EditLibrary().xgroups.clear();
        GroupsManager::RepairLibraryAtStart();
        CSFiles::ScanAllSystems(CSFiles::CSystemsFolder);
        GroupsManager::LoadGroups();
        w = open();
        w->SelectGroupRow(1);
        QStringList shown;
        for (int r = 0; r < slist(w)->rowCount(); ++r)
            if (cell(slist(w), r, 1) == QLatin1String("L*a*b* Farbdaten") && slist(w)->item(r, 3)->checkState() == Qt::Checked)
                shown << cell(slist(w), r, 0);
        shown.sort();
        closeManager();
        QVERIFY2(shown.contains(QStringLiteral("Aad Kopf aus")) && shown.contains(QStringLiteral("Aae Streuner")) &&
                     !shown.contains(QStringLiteral("Aaf Abgelegt")),
                 qPrintable(shown.join(QStringLiteral(", "))));
        QCOMPARE(offeredByValues(), shown);
        QCOMPARE(offeredByNearest(), shown);
    }

    // Two systems of one name, the first switched off or removed: the one the tools show under
    // the name (the second, in "<name>_.bcs") is the one an export from Farbbereich or an
    // import under that name meets. The question comes once, "Ersetzen" writes into that
    // system's file, and the switched-off one stays as it was.
    void aNameMeetsTheSystemTheToolsShowUnderIt_data()
    {
        QTest::addColumn<QString>("twin");
        QTest::addColumn<QString>("command");
        for (const char* twin : {"switched off", "removed"})
            for (const char* command : {"export from Farbbereich", "BCS Importieren"})
                QTest::addRow("%s, %s", twin, command) << QString::fromLatin1(twin) << QString::fromLatin1(command);
    }
    void aNameMeetsTheSystemTheToolsShowUnderIt()
    {
        QFETCH(QString, twin);
        QFETCH(QString, command);
        const QString name = QStringLiteral("Aag Zwilling");
        QVERIFY(CSFiles::AddListToLibrary(name, {QStringLiteral("Rot\t50\t60\t40")}).ok);
        QVERIFY(CSFiles::AddListToLibrary(name, {QStringLiteral("Blau\t30\t10\t-50"), QStringLiteral("Grau\t50\t0\t0")}).ok);
        const QString first = lib() + u'/' + name + QStringLiteral(".bcs");
        const QString second = lib() + u'/' + name + QStringLiteral("_.bcs");
        QCOMPARE(CSFiles::ColourSystems()->value(name + QStringLiteral(" (2)")), second);
        int position = -1;
        for (size_t i = 0; i < xgroups().front().elements.size(); ++i)
            if (xgroups().front().elements[i].bcspath == first)
                position = int(i);
        QVERIFY(position >= 0);
        const QByteArray oldXdg = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", (folder->root + QStringLiteral("/xdg")).toLocal8Bit());
        QDir().mkpath(folder->root + QStringLiteral("/xdg"));
        const bool off = twin == QLatin1String("switched off");
        if (off)
            QVERIFY(GroupsManager::EnableSystems({position}, false).isEmpty());
        else
            QVERIFY(GroupsManager::RemoveSystems({position}).isEmpty());
        if (oldXdg.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", oldXdg);
        const QString switchedOff = lib() + QStringLiteral("/Disabled/") + name + QStringLiteral(".bcs");
        const QByteArray offBytes = readAll(switchedOff);
        QCOMPARE(offBytes.isEmpty(), !off);
        QCOMPARE(CSFiles::ColourSystems()->value(name), second);

        duplicateAnswer = SystemsPrompts::DuplicateAnswer::Replace;
        duplicateQuestions = 0;
        qint64 records = 0;
        if (command.startsWith(QLatin1String("export"))) {
            QWidget* range = ToolRegistry::Open(QStringLiteral("range"));
            QVERIFY(range);
            auto* pm = range->findChild<QComboBox*>(QStringLiteral("pmSystems"));
            pm->setCurrentIndex(pm->findText(QStringLiteral("Referenztafel A24")));
            SystemsPrompts::Get().askText = [name](const QString&, const QString&) { return std::optional<QString>(name); };
            button(range, "toBCS")->Push();
            SystemsPrompts::Get().askText = {};
            delete range;
            records = 24;
        } else {
            const QString in = folder->root + QStringLiteral("/in/") + name + QStringLiteral(".bcs");
            QDir().mkpath(QFileInfo(in).absolutePath());
            QVERIFY(BcsFile::WriteFile(in, QStringLiteral("clf"), name, 3,
                                       {{QStringLiteral("Eins"), 10, 0, 0}, {QStringLiteral("Zwei"), 20, 0, 0},
                                        {QStringLiteral("Drei"), 30, 0, 0}}));
            wndGroupManager* w = open();
            openAnswers << in;
            button(w, "addbcs")->Push();
            closeManager();
            records = 3;
        }
        QCOMPARE(duplicateQuestions, 1);
        QCOMPARE(CSFiles::ColourSystems()->value(name), second);
        QVERIFY(!CSFiles::ColourSystems()->contains(name + QStringLiteral(" (2)")));
        QCOMPARE(BcsFile::CountRecords(second), records);
        QCOMPARE(readAll(switchedOff), offBytes);
        QCOMPARE(QFileInfo::exists(first), false);
        QCOMPARE(libraryNames().count(name), off ? 2 : 1);
        for (const groupElement& e : xgroups().front().elements)
            if (e.name == name)
                QCOMPARE(e.enabled, e.bcspath == second);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
    }

    // "BCS Importieren", a drop of a file and a cancelled command, where the library's disk
    // is full or read-only: a file that cannot be copied is refused in one message with that
    // reason; nothing is added, so nothing is written and groups.xml is not mentioned. A
    // cancelled import or folder conversion changes nothing and says nothing.
    void commandsThatAddNothingWriteNothing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("readOnly");
        for (const char* command : {"BCS Importieren", "drop of a file", "BCS Importieren, cancelled",
                                    "Verzeichnis konvertieren, cancelled"})
            for (const bool readOnly : {false, true})
                QTest::addRow("%s, %s", command, readOnly ? "read-only tmpfs" : "full tmpfs")
                    << QString::fromLatin1(command) << readOnly;
    }
    void commandsThatAddNothingWriteNothing()
    {
        QFETCH(QString, command);
        QFETCH(bool, readOnly);
        if (!onSmallDisk())
            QSKIP(SmallDisk::skipReason);
        const QString file = makeBcs(QStringLiteral("Importiert"), true);
        QVERIFY(!file.isEmpty());
        wndGroupManager* w = open();
        const QStringList treeBefore = tree();
        const QByteArray recordBefore = readAll(groupsFile());
        if (readOnly)
            QVERIFY(disk->setReadOnly(true));
        else
            disk->fill();
        const bool cancelled = command.endsWith(QLatin1String("cancelled"));
        if (command == QLatin1String("drop of a file"))
            w->slist_DropFiles({file});
        else if (command.startsWith(QLatin1String("Verzeichnis")))
            item("MnuConvertFolder")->trigger();
        else {
            if (!cancelled)
                openAnswers << file;
            button(w, "addbcs")->Push();
        }
        QCOMPARE(tree(), treeBefore);
        QCOMPARE(readAll(groupsFile()), recordBefore);
        QCOMPARE(rowOf(slist(w), QStringLiteral("Importiert")), -1);
        if (cancelled) {
            QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QStringLiteral(" | "))));
        } else {
            QVERIFY2(messages.size() == 1, qPrintable(messages.join(QStringLiteral(" | "))));
            QVERIFY2(messages[0].contains(readOnly ? QStringLiteral("Read-only file system")
                                                   : QStringLiteral("No space left on device")),
                     qPrintable(messages[0]));
            QVERIFY2(messages[0].contains(QStringLiteral("„Importiert.bcs“")), qPrintable(messages[0]));
            QVERIFY2(!messages[0].contains(QStringLiteral("groups.xml")), qPrintable(messages[0]));
        }
        if (readOnly)
            QVERIFY(disk->setReadOnly(false));
        else
            QFile::remove(disk->file(QStringLiteral(".filler")));
    }

    void infoTextEditing()
    {
        wndGroupManager* w = open();
        QTableWidget* s = slist(w);
        auto* editor = w->findChild<QPlainTextEdit*>(QStringLiteral("editinfo"));
        auto* panel = w->findChild<InfoCanvas*>(QStringLiteral("info"));
        const QString infoFile = lib() + QStringLiteral("/Info/Referenztafel A24.txt");
        const QByteArray stored = readAll(infoFile);
        const qsizetype infoFiles = QDir(lib() + QStringLiteral("/Info")).entryList(QDir::Files).size();
        selectRows(s, {rowOf(s, QStringLiteral("Referenztafel A24"))});
        QVERIFY(item("EditGroupInfoMenu")->isEnabled());
        QVERIFY(!mnuSysManager::Get()->EditMenu()->isEnabled());
        // The editor holds the German section the panel shows, without the section markers.
        QVERIFY(stored.startsWith("[English]"));
        item("EditGroupInfoMenu")->trigger();
        QVERIFY(editor->isVisible());
        QVERIFY(mnuSysManager::Get()->EditMenu()->isEnabled());
        QCOMPARE(editor->toPlainText(), panel->Text());
        QVERIFY(editor->toPlainText().startsWith(QStringLiteral("Referenztafel A24: die 24 Felder")));
        QVERIFY(!editor->toPlainText().contains(QStringLiteral("[English]")));
        QVERIFY(!editor->toPlainText().contains(QStringLiteral("[German]")));
        w->grab().save(QStringLiteral(TEST_OUTPUT_DIR "/manager_info_editor.png"));
        // Cancel by Escape stores nothing.
        editor->setPlainText(QStringLiteral("verworfen"));
        auto* escape = w->findChild<QShortcut*>(QStringLiteral("escapeShortcut"));
        QVERIFY(escape && escape->isEnabled());
        emit escape->activated();
        QVERIFY(!escape->isEnabled());
        QVERIFY(!editor->isVisible());
        QCOMPARE(readAll(infoFile), stored);
        // OK writes the edited section back in its place, atomically; the English section stays.
        w->DoEditinfo();
        editor->setPlainText(QStringLiteral("Neuer Text äöü\nZweite Zeile"));
        button(w, "editOK")->Push();
        const QByteArray english = stored.left(stored.indexOf("[German]") + 8);
        QCOMPARE(readAll(infoFile), english + QStringLiteral("\nNeuer Text äöü\nZweite Zeile\n").toUtf8());
        QCOMPARE(QDir(lib() + QStringLiteral("/Info")).entryList(QDir::Files).size(), infoFiles); // no stray temporaries
        s->clearSelection();
        selectRows(s, {rowOf(s, QStringLiteral("Referenztafel A24"))});
        QCOMPARE(panel->Text(), QStringLiteral("Neuer Text äöü\nZweite Zeile"));

        // A German-first file: the panel and the editor hold the German section alone, and OK
        // keeps the English section after it.
        const QString c35 = lib() + QStringLiteral("/Info/Referenztafel C35.txt");
        QVERIFY(writeAll(c35, "[German]\r\nDeutsch eins\r\n\r\n[English]\r\nEnglish one\r\n"));
        s->clearSelection();
        selectRows(s, {rowOf(s, QStringLiteral("Referenztafel C35"))});
        QCOMPARE(panel->Text(), QStringLiteral("Deutsch eins"));
        w->DoEditinfo();
        QCOMPARE(editor->toPlainText(), QStringLiteral("Deutsch eins"));
        editor->setPlainText(QStringLiteral("Deutsch neu"));
        button(w, "editOK")->Push();
        QCOMPARE(readAll(c35), QByteArray("[German]\r\nDeutsch neu\r\n\r\n[English]\r\nEnglish one\r\n"));
        s->clearSelection();
        selectRows(s, {rowOf(s, QStringLiteral("Referenztafel C35"))});
        QCOMPARE(panel->Text(), QStringLiteral("Deutsch neu"));

        // A system without an info text: the editor starts empty, not with the hint.
        QFile::remove(lib() + QStringLiteral("/Info/Referenztafel C35.txt"));
        EditLibrary().xgroups.front().elements[rowOf(s, QStringLiteral("Referenztafel C35"))].infopath.clear();
        s->clearSelection();
        selectRows(s, {rowOf(s, QStringLiteral("Referenztafel C35"))});
        QVERIFY(panel->Text().startsWith(QStringLiteral("Für dieses System")));
        w->DoEditinfo();
        QCOMPARE(editor->toPlainText(), QString());
        editor->setPlainText(QStringLiteral("Karte"));
        QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(readAll(lib() + QStringLiteral("/Info/Referenztafel C35.txt")), QByteArray("Karte"));

        // Several systems of a user group: the group's description is edited, never the placeholder.
        w->NewGroup(QStringLiteral("any"), QStringLiteral("0.1"));
        w->glist_CellAction(6);
        EditLibrary().xgroups[4].description = QStringLiteral("Meine Gruppe");
        w->SelectGroupRow(6);
        selectRows(s, {0, 1});
        QCOMPARE(w->info_ContextualMenuItems(), QStringList{QStringLiteral("Info bearbeiten")});
        w->info_ContextualMenuAction(QStringLiteral("Info bearbeiten"));
        QCOMPARE(editor->toPlainText(), QStringLiteral("Meine Gruppe"));
        editor->setPlainText(QStringLiteral("Geänderte Gruppe"));
        w->editOK_Action();
        QCOMPARE(xgroups()[4].description, QStringLiteral("Geänderte Gruppe"));
        w->close();
        QVERIFY(savedGroups(groupsFile()).contains(QStringLiteral("Geänderte Gruppe")));
    }

    void infoDropsRefuseBinaryData()
    {
        wndGroupManager* w = open();
        QTableWidget* s = slist(w);
        const QString infoFile = lib() + QStringLiteral("/Info/CSS Farbnamen.txt");
        const QByteArray stored = readAll(infoFile);
        selectRows(s, {rowOf(s, QStringLiteral("CSS Farbnamen"))});
        const QString in = folder->root + QStringLiteral("/drops/");
        writeAll(in + QStringLiteral("nul.txt"), QByteArray("Text\0mit Null", 13));
        writeAll(in + QStringLiteral("fake.png"), "kein Bild");
        const QString bcs = lib() + QStringLiteral("/Referenztafel A24.bcs");
        for (const QString& f : {bcs, in + QStringLiteral("nul.txt"), in + QStringLiteral("fake.png")}) {
            messages.clear();
            w->info_DropFile(f);
            QCOMPARE(readAll(infoFile), stored);
            QCOMPARE(messages.size(), 1);
        }
        // The same from the context menu's text file choice.
        openAnswers << in + QStringLiteral("nul.txt");
        w->info_ContextualMenuAction(QStringLiteral("Lese Info aus der Text Datei..."));
        QCOMPARE(readAll(infoFile), stored);
        // A text file is taken whole.
        writeAll(in + QStringLiteral("neu.txt"), "[English]\nNew\n[German]\nNeu\n");
        openAnswers << in + QStringLiteral("neu.txt");
        w->info_ContextualMenuAction(QStringLiteral("Lese Info aus der Text Datei..."));
        QCOMPARE(readAll(infoFile), QByteArray("[English]\nNew\n[German]\nNeu\n"));
        QCOMPARE(w->findChild<InfoCanvas*>(QStringLiteral("info"))->Text(), QStringLiteral("Neu"));
        // Pictures become the artwork, named after the system with their whole suffix.
        QImage pic(8, 8, QImage::Format_RGB32);
        pic.fill(Qt::red);
        QVERIFY(pic.save(in + QStringLiteral("bild.png")));
        QVERIFY2(pic.save(in + QStringLiteral("foto.jpeg"), "JPEG"), "no JPEG writer");
        w->info_DropFile(in + QStringLiteral("bild.png"));
        QVERIFY(QFileInfo::exists(lib() + QStringLiteral("/Info/CSS Farbnamen.png")));
        QVERIFY(!QFileInfo::exists(lib() + QStringLiteral("/Info/CSS Farbnamen.jpg")));
        openAnswers << in + QStringLiteral("foto.jpeg");
        w->info_ContextualMenuAction(QStringLiteral("Wähle ein Bild..."));
        QVERIFY(QFileInfo::exists(lib() + QStringLiteral("/Info/CSS Farbnamen.jpeg")));
        const QImage shown = w->findChild<InfoCanvas*>(QStringLiteral("info"))->Icon();
        QVERIFY(!shown.isNull());
        // A cut or junk picture, or no picture at all, never replaces the artwork: on the drop
        // path and on the menu path alike, the user is told which file and why.
        const QString artwork = lib() + QStringLiteral("/Info/CSS Farbnamen.jpeg");
        const QByteArray art = readAll(artwork);
        QImage big(200, 150, QImage::Format_RGB32);
        for (int y = 0; y < big.height(); ++y)
            for (int x = 0; x < big.width(); ++x)
                big.setPixel(x, y, qRgb(x, y, (x * y) & 255));
        QVERIFY(big.save(in + QStringLiteral("ganz.jpg"), "JPEG"));
        writeAll(in + QStringLiteral("cut.jpg"), readAll(in + QStringLiteral("ganz.jpg")).left(readAll(in + QStringLiteral("ganz.jpg")).size() / 2));
        writeAll(in + QStringLiteral("junk.jpg"), QByteArray("\xFF\xD8\xFF\xE0junkjunkjunkjunkjunkjunk"));
        for (const QString& bad : {QStringLiteral("cut.jpg"), QStringLiteral("junk.jpg"), QStringLiteral("neu.txt")}) {
            for (const bool menu : {false, true}) {
                if (bad.endsWith(QLatin1String(".txt")) && !menu)
                    continue; // dropped, a text file is an info text
                messages.clear();
                if (menu) {
                    openAnswers << in + bad;
                    w->info_ContextualMenuAction(QStringLiteral("Wähle ein Bild..."));
                } else {
                    w->info_DropFile(in + bad);
                }
                QCOMPARE(readAll(artwork), art);
                QCOMPARE(messages.size(), 1);
                QVERIFY2(messages.front().startsWith(QStringLiteral("Das Bild „") + bad + QStringLiteral("“ kann nicht übernommen werden.")),
                         qPrintable(messages.front()));
            }
        }
        // A copy that fails names the place and the reason: a folder stands where the copy goes.
        const QString blocked = lib() + QStringLiteral("/Info/CSS Farbnamen.png");
        QFile::remove(blocked);
        QVERIFY(QDir().mkpath(blocked + QStringLiteral("/inside")));
        messages.clear();
        w->info_DropFile(in + QStringLiteral("bild.png"));
        QCOMPARE(readAll(artwork), art);
        QCOMPARE(messages.size(), 1);
        const QString copyFailed = QStringLiteral("Die Kopie nach „") + blocked + QStringLiteral("“ ist misslungen: ");
        QVERIFY2(messages.front().contains(copyFailed), qPrintable(messages.front()));
        QVERIFY2(!messages.front().section(copyFailed, 1).section(u'\n', 0, 0).trimmed().isEmpty(),
                 qPrintable(messages.front()));
        // Without a current system a drop does nothing.
        s->clearSelection();
        w->info_DropFile(in + QStringLiteral("neu.txt"));
        QVERIFY(!QFileInfo::exists(lib() + QStringLiteral("/Info/Alle Systeme.txt")));
    }

    void dragsIntoGroups()
    {
        wndGroupManager* w = open();
        QTableWidget* g = glist(w);
        QTableWidget* s = slist(w);
        auto* cursor = w->findChild<customcursor*>(QStringLiteral("cvdrag"));
        QWidget* bar = w->findChild<QWidget*>(QStringLiteral("cvdragbar"));
        w->NewGroup(QStringLiteral("any"), QString());
        w->glist_CellAction(6);
        w->SelectGroupRow(1);
        QList<int> cmyk;
        for (int r = 0; r < s->rowCount(); ++r)
            if (cell(s, r, 1) == QLatin1String("CMYK Farbdaten"))
                cmyk << r;
        selectRows(s, {cmyk[2], cmyk[0]});
        QCOMPARE(w->selectionType, QStringLiteral("CMYK Farbdaten"));
        std::unique_ptr<QMimeData> data(w->BuildDragData());
        QVERIFY(data);
        // Headers, the library and the type groups refuse; a user group takes them.
        for (int row : {0, 1, 3, 5}) {
            QVERIFY(!w->glist_DragOver(rowPoint(g, row), data.get()));
            QCOMPARE(cursor->state, 1);
            QVERIFY(bar->isHidden());
        }
        QVERIFY(w->glist_DragOver(rowPoint(g, 6), data.get()));
        QCOMPARE(cursor->state, 0);
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->y(), g->visualRect(g->model()->index(6, 0)).top() + g->y());
        w->glist_DropObject(rowPoint(g, 6), data.get());
        QVERIFY(bar->isHidden() && cursor->isHidden());
        QCOMPARE(w->GroupRow(), 6);
        QCOMPARE(xgroups()[4].grouptype, QStringLiteral("CMYK Farbdaten"));
        std::vector<int32_t> expected{cell(s, 0, 5).toInt(), cell(s, 1, 5).toInt()};
        std::sort(expected.begin(), expected.end());
        QCOMPARE(xgroups()[4].indexes, expected);
        QCOMPARE(s->rowCount(), 2);

        // Systems of another type are refused by the group that took CMYK systems.
        w->SelectGroupRow(1);
        selectRows(s, {rowOf(s, QStringLiteral("CIELAB Atlas")), rowOf(s, QStringLiteral("X11 Farbnamen"))});
        data.reset(w->BuildDragData());
        QVERIFY(!w->glist_DragOver(rowPoint(g, 6), data.get()));
        w->glist_DropObject(rowPoint(g, 6), data.get());
        QCOMPARE(xgroups()[4].indexes, expected);
        // Below the last row: a new group of their type with the positions in drag order.
        const QPoint below(20, g->viewport()->height() - 4);
        QVERIFY(w->glist_DragOver(below, data.get()));
        QCOMPARE(cursor->state, 2);
        const QString order = cell(s, rowOf(s, QStringLiteral("CIELAB Atlas")), 5) + u'.' +
                              cell(s, rowOf(s, QStringLiteral("X11 Farbnamen")), 5);
        w->glist_DropObject(below, data.get());
        QCOMPARE(xgroups().size(), size_t(6));
        QCOMPARE(colorsystemsGroup::PositionText(xgroups()[5].indexes), order);
        QCOMPARE(xgroups()[5].grouptype, QStringLiteral("L*a*b* Farbdaten"));
        QCOMPARE(w->GroupRow(), 7);
    }

    void foreignDropsAreRefused()
    {
        wndGroupManager* w = open();
        QTableWidget* g = glist(w);
        w->NewGroup(QStringLiteral("any"), QString());
        w->glist_CellAction(6);
        w->SelectGroupRow(1);
        selectRows(slist(w), {0});
        std::unique_ptr<QMimeData> own(w->BuildDragData());
        const QByteArray header = own->data(wndGroupManager::DragMimeType()).split('\n').front();
        const QString mime = wndGroupManager::DragMimeType();
        auto drop = [&](QMimeData* d) {
            std::unique_ptr<QMimeData> data(d);
            QVERIFY(!w->glist_DragOver(rowPoint(g, 6), data.get()));
            w->glist_DropObject(rowPoint(g, 6), data.get());
            w->glist_DropObject(QPoint(20, g->viewport()->height() - 4), data.get());
        };
        auto* text = new QMimeData;
        text->setText(QStringLiteral("0.999.abc"));
        drop(text);
        const QList<QByteArray> bad{header + "\n999", header + "\n-1", header + "\nabc", header,
                                    "1:1\n0", QByteArray::number(QCoreApplication::applicationPid()) + ":99\n0"};
        for (const QByteArray& b : bad) {
            auto* d = new QMimeData;
            d->setData(mime, b);
            drop(d);
        }
        QCOMPARE(xgroups().size(), size_t(5));
        QVERIFY(xgroups()[4].indexes.empty());
        QCOMPARE(xgroups()[4].grouptype, QStringLiteral("any"));
        // The window's own drag is still taken.
        QVERIFY(w->glist_DragOver(rowPoint(g, 6), own.get()));
    }

    void statusBarAndMenusFollowEachOther()
    {
        wndGroupManager* w = open();
        for (const char* name : {"addsystem", "removesystem", "removegroup", "addgroup"}) {
            iButton* b = button(w, name);
            for (bool on : {true, false, true}) {
                b->setiEnabled(on);
                const char* menu = QByteArray(name) == "addsystem"      ? "GroupSelectionMenu"
                                   : QByteArray(name) == "removesystem" ? "RemoveSelectionMenu"
                                   : QByteArray(name) == "removegroup"  ? "RemoveGroupMenu"
                                                                        : "NewGroupMenu";
                QCOMPARE(item(menu)->isEnabled(), on);
            }
        }
        // Item order and shortcuts of the manager's menu.
        QStringList captions;
        for (QAction* a : mnuSysManager::Get()->ManagerMenu()->actions())
            captions << (a->isSeparator() ? QStringLiteral("-") : a->text() + u' ' + a->shortcut().toString());
        QCOMPARE(captions.join(u'|'),
                 QStringLiteral("Gruppe erstellen Ctrl+N|Gruppe entfernen |Gruppe aktivieren Ctrl+E|"
                                "Gruppe deaktivieren Ctrl+D|-|Neue Gruppe aus Auswahl Ctrl+G|"
                                "Aus Gruppe entfernen Ctrl+Shift+G|-|Info bearbeiten Ctrl+Return|-|"
                                "BCS Importieren Ctrl+I|Textdatei konvertieren |Verzeichnis konvertieren |-|"
                                "Fenster schließen Ctrl+W"));
        QVERIFY(!item("EnableGroupMenu")->isEnabled());
        QVERIFY(!item("DisableGroupMenu")->isEnabled());
        QCOMPARE(SharedMenus::thisHelp() ? SharedMenus::thisHelp()->text() : QStringLiteral("Farbsystem-Manager Hilfe"),
                 QStringLiteral("Farbsystem-Manager Hilfe"));
    }

    void pressArmsTheDragAndKeysCancelIt()
    {
        wndGroupManager* w = open();
        QTableWidget* s = slist(w);
        auto* timer = w->findChild<QTimer*>(QStringLiteral("dragtimer"));
        // A press on a list without a selection arms nothing; with one it arms the drag.
        QTest::mousePress(s->viewport(), Qt::LeftButton, {}, rowPoint(s, 1));
        QVERIFY(!timer->isActive());
        QTest::mouseRelease(s->viewport(), Qt::LeftButton, {}, rowPoint(s, 1));
        QTest::mousePress(s->viewport(), Qt::LeftButton, {}, rowPoint(s, 1));
        QVERIFY(timer->isActive());
        // Letting the button go disarms it.
        QTest::mouseRelease(s->viewport(), Qt::LeftButton, {}, rowPoint(s, 1));
        QVERIFY(!timer->isActive());
        // A selection made by keyboard with the button up stops an armed timer.
        timer->start();
        QTest::keyClick(s, Qt::Key_Down);
        QVERIFY(!timer->isActive());
        // Dropped files on the systems list: only .bcs files are imported.
        const QString bcs = makeBcs(QStringLiteral("Gezogen"), false);
        writeAll(folder->root + QStringLiteral("/in/notiz.txt"), "x");
        w->slist_DropFiles({bcs, folder->root + QStringLiteral("/in/notiz.txt")});
        QVERIFY(QFileInfo::exists(lib() + QStringLiteral("/Gezogen.bcs")));
        QCOMPARE(s->rowCount(), 13);
        QCOMPARE(w->GroupRow(), 1);
        QVERIFY(savedGroups(groupsFile()).contains(QStringLiteral("<name>Gezogen</name>")));
    }

    // A plain click on another row, pressed a moment and let go, is a click: even when the drag
    // timer's moment comes after the release, no drag starts, and the next clicks do what they say.
    void aPlainClickStartsNoDrag()
    {
        wndGroupManager* w = open();
        QTableWidget* s = slist(w);
        QTableWidget* g = glist(w);
        auto* timer = w->findChild<QTimer*>(QStringLiteral("dragtimer"));
        w->NewGroup(QStringLiteral("any"), QString());
        w->glist_CellAction(6);
        w->SelectGroupRow(1);
        QTest::mouseClick(s->viewport(), Qt::LeftButton, {}, rowPoint(s, 1));
        QCOMPARE(w->SelectedPositions().size(), size_t(1));
        // Another row at human speed: press, a while with the button held, release.
        QTest::mousePress(s->viewport(), Qt::LeftButton, {}, rowPoint(s, 3));
        QVERIFY(timer->isActive());
        QCoreApplication::processEvents();
        QTest::mouseRelease(s->viewport(), Qt::LeftButton, {}, rowPoint(s, 3));
        const std::vector<int> chosen = w->SelectedPositions();
        QCOMPARE(chosen, std::vector<int>{cell(s, 3, 5).toInt()});
        // The timer's moment comes after the release. Should a drag start, the user's next click
        // (into the empty groups area) ends it, and anything still running is called off.
        const QPoint below(20, g->viewport()->height() - 4);
        QVERIFY(g->rowAt(below.y()) < 0);
        bool dragged = false;
        QTimer::singleShot(0, this, [&] {
            if (!s->findChild<QDrag*>())
                return;
            dragged = true;
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, below);
            QTimer::singleShot(0, [] { QDrag::cancel(); });
        });
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        QCoreApplication::processEvents();
        QCOMPARE(xgroups().size(), size_t(5));
        QVERIFY2(!dragged, "a drag started with the button up");
        // A click into the empty groups area makes no group.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, below);
        QCOMPARE(xgroups().size(), size_t(5));
        QCOMPARE(g->rowCount(), 7);
        // A click on the user group selects it and adds nothing to it.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, rowPoint(g, 6));
        QCOMPARE(w->GroupRow(), 6);
        QVERIFY(xgroups()[4].indexes.empty());
        // "Info bearbeiten" opens the editor of the clicked system.
        w->SelectGroupRow(1);
        QTest::mouseClick(s->viewport(), Qt::LeftButton, {}, rowPoint(s, 3));
        QVERIFY(!timer->isActive());
        QTest::mouseClick(button(w, "editEdit"), Qt::LeftButton);
        QTRY_VERIFY(w->findChild<QPlainTextEdit*>(QStringLiteral("editinfo"))->isVisible());
        w->editCancel_Action();
        closeManager();
        std::vector<colorsystemsGroup> saved;
        QVERIFY(GroupsManager::ParseGroups(savedGroups(groupsFile()), saved));
        QCOMPARE(saved.size(), size_t(5));
        QVERIFY(saved[4].indexes.empty());
    }

    // On a real X display: the systems are dragged with the mouse (xdotool) onto a user group.
    void realDragWithTheMouse()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display (run by the xvfb test)");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed");
        wndGroupManager* w = open();
        QVERIFY(WindowActivation::Activate(w));
        QTableWidget* g = glist(w);
        QTableWidget* s = slist(w);
        w->NewGroup(QStringLiteral("any"), QString());
        w->glist_CellAction(6);
        w->SelectGroupRow(1);
        const int r = rowOf(s, QStringLiteral("RGB Web-Tafel"));
        selectRows(s, {r});
        const QString position = cell(s, r, 5);
        QCoreApplication::processEvents();
        const QPoint from = s->viewport()->mapToGlobal(rowPoint(s, r));
        const QPoint over = g->viewport()->mapToGlobal(rowPoint(g, 3));
        const QPoint to = g->viewport()->mapToGlobal(rowPoint(g, 6));
        const QString shot = QStringLiteral(TEST_OUTPUT_DIR "/manager_drag_xvfb.png");
        QDir().mkpath(QStringLiteral(TEST_OUTPUT_DIR));
        const QString script =
            QStringLiteral("sleep 0.5; xdotool mousemove %1 %2 mousedown 1 sleep 0.8 mousemove %3 %4 sleep 0.3 "
                           "mousemove %5 %6 sleep 0.3 mousemove %7 %8 sleep 0.4; import -window root '%9'; "
                           "xdotool mouseup 1")
                .arg(from.x()).arg(from.y()).arg(over.x()).arg(over.y()).arg(to.x() + 4).arg(to.y())
                .arg(to.x()).arg(to.y()).arg(shot);
        QVERIFY(QProcess::startDetached(QStringLiteral("sh"), {QStringLiteral("-c"), script}));
        QTRY_VERIFY_WITH_TIMEOUT(!xgroups()[4].indexes.empty(), 10000);
        QCOMPARE(colorsystemsGroup::PositionText(xgroups()[4].indexes), position);
        QCOMPARE(xgroups()[4].grouptype, QStringLiteral("RGB Farbdaten"));
        QCOMPARE(w->GroupRow(), 6);
        QVERIFY(w->findChild<QWidget*>(QStringLiteral("cvdragbar"))->isHidden());
    }

    // Pictures of the window for a person to look at (written to the test output folder).
    void screenshots()
    {
        wndGroupManager* w = open();
        w->NewGroup(QStringLiteral("any"), QStringLiteral("1.5"));
        w->glist_CellAction(6);
        w->SelectGroupRow(1);
        selectRows(slist(w), {2});
        QDir().mkpath(QStringLiteral(TEST_OUTPUT_DIR));
        QTableWidget* s = slist(w);
        QTableWidget* g = glist(w);
        auto* panel = w->findChild<InfoCanvas*>(QStringLiteral("info"));
        auto grab = [&](const char* name) {
            const QImage shot = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
            shot.save(QStringLiteral(TEST_OUTPUT_DIR "/") + QLatin1String(name));
            return shot;
        };
        // The colour at a point of a child widget, in the picture of the window.
        auto at = [&](const QImage& shot, QWidget* child, QPoint p) {
            const QPoint q = child->mapTo(w, p) * shot.devicePixelRatio();
            return QColor(shot.pixel(q));
        };
        auto near = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 &&
                   std::abs(a.blue() - b.blue()) <= 8;
        };
        // A point of a row where no text is drawn: the right end of the "Anzahl" cell, or the
        // left margin of a groups-list row.
        auto systemRow = [&](int row) { return s->visualRect(s->model()->index(row, 2)).topRight() + QPoint(-3, 3); };
        auto groupRow = [&](int row) { return g->visualRect(g->model()->index(row, 0)).topLeft() + QPoint(3, 3); };
        // How many pixels of the panel's picture square show the system's artwork.
        auto artworkPixels = [&](const QImage& shot) {
            const QImage icon = panel->Icon().convertToFormat(QImage::Format_RGB32);
            int same = 0;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    same += near(at(shot, panel, QPoint(7 + x, 7 + y)), QColor(icon.pixel(x, y))) ? 1 : 0;
            return same;
        };

        const QImage library = grab("manager_library.png");
        // Systems list: even rows tinted F0F5FA, odd rows plain white, the selected row in the
        // selection colour.
        QCOMPARE(at(library, s->viewport(), systemRow(0)), QColor(0xF0, 0xF5, 0xFA));
        QCOMPARE(at(library, s->viewport(), systemRow(1)), QColor(Qt::white));
        const QColor chosen = at(library, s->viewport(), systemRow(2));
        QVERIFY2(near(chosen, s->palette().color(QPalette::Active, QPalette::Highlight)) ||
                     near(chosen, s->palette().color(QPalette::Inactive, QPalette::Highlight)),
                 qPrintable(chosen.name()));
        // Groups list: the library row drawn selected, the next one not.
        const QColor groupChosen = at(library, g->viewport(), groupRow(1));
        QVERIFY2(!near(groupChosen, at(library, g->viewport(), groupRow(2))), qPrintable(groupChosen.name()));
        QVERIFY2(groupChosen.blue() > groupChosen.red() + 40, qPrintable(groupChosen.name()));
        // The panel shows the selected system's artwork, whole, in its 64-pixel square.
        QVERIFY(!panel->Icon().isNull());
        QCOMPARE(panel->Icon().size(), QSize(64, 64));
        QVERIFY2(artworkPixels(library) >= 64 * 64 * 95 / 100, qPrintable(QString::number(artworkPixels(library))));

        w->DoEditinfo();
        const QImage editing = grab("manager_editing.png");
        // The editor lies over the panel: its white field where the artwork was.
        auto* editor = w->findChild<QPlainTextEdit*>(QStringLiteral("editinfo"));
        QVERIFY(artworkPixels(editing) < 64 * 64 / 2);
        QCOMPARE(at(editing, editor->viewport(), QPoint(editor->viewport()->width() - 3, editor->viewport()->height() - 3)),
                 QColor(Qt::white));

        w->editCancel_Action();
        w->SelectGroupRow(6);
        const QImage group = grab("manager_group.png");
        // The user group drawn selected in the same colour, the library row plain again.
        QVERIFY2(near(at(group, g->viewport(), groupRow(6)), groupChosen), qPrintable(at(group, g->viewport(), groupRow(6)).name()));
        QCOMPARE(at(group, g->viewport(), groupRow(1)), at(library, g->viewport(), groupRow(2)));
        // Its two systems, the first tinted, nothing selected.
        QCOMPARE(s->rowCount(), 2);
        QCOMPARE(at(group, s->viewport(), systemRow(0)), QColor(0xF0, 0xF5, 0xFA));
        QCOMPARE(at(group, s->viewport(), systemRow(1)), QColor(Qt::white));
    }

    void noLibraryFolderNoWindow()
    {
        CSFiles::xparent = folder->root + QStringLiteral("/file");
        QVERIFY(writeAll(CSFiles::xparent, "not a folder"));
        wndGroupManager* w = open();
        QVERIFY(!w || !w->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!wndGroupManager::Existing());
        QVERIFY(!QFileInfo::exists(CSFiles::xparent + QStringLiteral("/Colour Systems/groups.xml")));
        QCOMPARE(messages.size(), 1);
    }
};

QTEST_MAIN(GroupManagerTest)
#include "wndGroupManager_test.moc"
