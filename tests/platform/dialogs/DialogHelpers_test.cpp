/*
 * Qt Test cases for the dialog helpers: application naming, file-name sanitising, opening help
 * pages, row search helpers on QTreeWidget and QTableWidget, pen handling in the drawing helpers,
 * folder checks, shared menus and picture-button face strips. The tests check results and
 * current-row changes on real widgets built in memory, not shown on screen. The tests that change
 * global state (the URL opener, the program folder, the shared menus) reset it before returning,
 * so later slots do not act on their temporaries.
 */
#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/ObjectExtends.h"
#include "platform/dialogs/PictureButton.h"
#include "platform/shell/SharedMenus.h"
#include "platform/pictures/Pictures.h"

#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

// QTEST_MAIN runs each private slot as one test case. A slot with a _data partner runs once per
// row that partner adds.
class DialogHelpersTest : public QObject {
    Q_OBJECT
private slots:
    void applicationName();
    void goodFilename_data();
    void goodFilename();
    void showHelp();
    void addBigRow();
    void indexOf();
    void searchIndex();
    void find();
    void tableListsBehaveAlike();
    void drawRectangleResetsPen();
    void folderTests();
    void sharedMenusAppendOnce();
    void faceStripsHaveMasks();
};

void DialogHelpersTest::applicationName()
{
    // The first flag picks the short name over the long one, and the second appends the version.
    QCOMPARE(AppRelated::ApplicationName(true, false), QStringLiteral("TVR"));
    QCOMPARE(AppRelated::ApplicationName(true, true), QStringLiteral("TVR 5.0"));
    QCOMPARE(AppRelated::ApplicationName(false, false), QStringLiteral("TAVORIN"));
    QCOMPARE(AppRelated::ApplicationName(false, true), QStringLiteral("TAVORIN 5.0"));
}

// Separators and control characters become underscores, and a name of only dots becomes one
// underscore. Leading dots are dropped. For example, "../../etc/passwd" first turns into
// ".._.._etc_passwd", and stripping its leading dots leaves "_.._etc_passwd".
void DialogHelpersTest::goodFilename_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("safe");
    QTest::newRow("plain") << "Muster Farben" << "Muster Farben";
    QTest::newRow("umlauts kept") << "Grün • Blau" << "Grün • Blau";
    QTest::newRow("empty stays empty") << "" << "";
    QTest::newRow("slashes and colons") << "a/b\\c:d" << "a_b_c_d";
    QTest::newRow("parent folder") << ".." << "_";
    QTest::newRow("current folder") << "." << "_";
    QTest::newRow("leading dots") << "..versteckt" << "versteckt";
    QTest::newRow("control characters") << QString("a\nb\tc") << "a_b_c";
    QTest::newRow("escape attempt") << "../../etc/passwd" << "_.._etc_passwd";
}

void DialogHelpersTest::goodFilename()
{
    // QFETCH reads the current row by column name and type, so these must match the addColumn
    // calls above.
    QFETCH(QString, name);
    QFETCH(QString, safe);
    QCOMPARE(AppRelated::goodFilename(name), safe);
}

void DialogHelpersTest::showHelp()
{
    QTemporaryDir dir;
    QList<QUrl> opened;
    // The lambda records URLs instead of launching a browser. Pages are looked up under
    // Help/deutsch in the program folder. The opener is called once over the whole test, so the
    // failed lookups never reach it.
    AppRelated::SetUrlOpener([&](const QUrl& u) { opened << u; return true; });
    AppRelated::SetProgramFolder(dir.path());
    QVERIFY(!AppRelated::ShowHelp(QStringLiteral("index.htm")));   // no Help folder
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Help/deutsch")));
    QVERIFY(!AppRelated::ShowHelp(QStringLiteral("index.htm")));   // no page
    QFile page(dir.filePath(QStringLiteral("Help/deutsch/index.htm")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.close();
    QVERIFY(AppRelated::ShowHelp(QStringLiteral("index.htm")));
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first(), QUrl::fromLocalFile(dir.filePath(QStringLiteral("Help/deutsch/index.htm"))));
    // A page name cannot leave the help folder.
    QVERIFY(!AppRelated::ShowHelp(QStringLiteral("../../index.htm")));
    // The opener captures the local list by reference, so it must be removed before that list goes
    // out of scope.
    AppRelated::SetUrlOpener({});
    AppRelated::SetProgramFolder(QString());
}

namespace {
// The caller owns the returned tree. Rows go through AddBigRow, so they get the same padding and
// trimming the tests check.
QTreeWidget* list(int columns, const QList<QStringList>& rows)
{
    auto* l = new QTreeWidget;
    l->setColumnCount(columns);
    for (const QStringList& r : rows)
        ObjectExtends::AddBigRow(l, r);
    return l;
}
// Returns the top-level row of the current item, or -1 when nothing is current.
int selected(QTreeWidget* l) { return l->currentItem() ? l->indexOfTopLevelItem(l->currentItem()) : -1; }
}

void DialogHelpersTest::addBigRow()
{
    // A row longer than the column count still fills the first seven columns. An empty row gets a
    // single space in column 0.
    std::unique_ptr<QTreeWidget> l(list(7, {}));
    ObjectExtends::AddBigRow(l.get(), {"Rot", "50", "60", "40", "30", "70", "12"});
    QCOMPARE(l->topLevelItem(0)->text(6), QStringLiteral("12"));
    ObjectExtends::AddBigRow(l.get(), {"a", "b", "c", "d", "e", "f", "g", "h", "i"});
    QCOMPARE(l->topLevelItem(1)->text(6), QStringLiteral("g"));
    ObjectExtends::AddBigRow(l.get(), {});
    QCOMPARE(l->topLevelItem(2)->text(0), QStringLiteral(" "));
    QCOMPARE(l->topLevelItem(2)->text(1), QString());
}

void DialogHelpersTest::indexOf()
{
    // Matching is exact and case-sensitive in one column, and it returns the first hit: the
    // duplicate "Rot" yields 0, not 2.
    std::unique_ptr<QTreeWidget> l(list(2, {{"Rot", ""}, {"Blau", "x"}, {"Rot", "y"}}));
    QCOMPARE(ObjectExtends::IndexOf(l.get(), "Rot", 0), 0);
    QCOMPARE(ObjectExtends::IndexOf(l.get(), "Blau", 0), 1);
    QCOMPARE(ObjectExtends::IndexOf(l.get(), "rot", 0), -1);    // equality, not containment
    QCOMPARE(ObjectExtends::IndexOf(l.get(), "", 1), -1);       // empty text even with an empty cell
    QCOMPARE(ObjectExtends::IndexOf(l.get(), "Rot", 2), -1);    // column out of range
}

void DialogHelpersTest::searchIndex()
{
    // The rows are "Zeile 0" to "Zeile 9", with row 1 "Treffer". SearchIndex looks for
    // case-insensitive containment starting after the current row. From row 3, "treff" finds
    // nothing in rows 4 to 9 without wrap-around, so the selection stays. Empty text or column 4
    // leaves the selection unchanged.
    QList<QStringList> rows;
    for (int i = 0; i < 10; ++i)
        rows << QStringList{i == 1 ? "Treffer" : QStringLiteral("Zeile %1").arg(i)};
    std::unique_ptr<QTreeWidget> l(list(1, rows));
    l->setCurrentItem(l->topLevelItem(3));
    ObjectExtends::SearchIndex(l.get(), "treff", 0, false);   // no wrap-around
    QCOMPARE(selected(l.get()), 3);
    ObjectExtends::SearchIndex(l.get(), "treff", 0, true);
    QCOMPARE(selected(l.get()), 1);
    ObjectExtends::SearchIndex(l.get(), "Zeile", 0, false);   // next after the selection
    QCOMPARE(selected(l.get()), 2);
    l->setCurrentItem(l->topLevelItem(9));
    ObjectExtends::SearchIndex(l.get(), "treff", 0, false);   // on the last row: from the top
    QCOMPARE(selected(l.get()), 1);
    ObjectExtends::SearchIndex(l.get(), "", 0, true);
    QCOMPARE(selected(l.get()), 1);
    ObjectExtends::SearchIndex(l.get(), "Zeile", 4, true);
    QCOMPARE(selected(l.get()), 1);
}

void DialogHelpersTest::find()
{
    // Rows with column 3 filled are skipped. Start -1 continues after the current row, and any
    // other start begins at row 0. So "Gruppe" matches only skipped rows, and row 2 stays current.
    std::unique_ptr<QTreeWidget> l(
        list(4, {{"Gruppe A", "", "", "g"}, {"Rot", "", "", ""}, {"Rotbraun", "", "", ""}, {"Gruppe Rot", "", "", "g"}}));
    ObjectExtends::Find(l.get(), "rot", 5);    // any start but -1 searches from row 0
    QCOMPARE(selected(l.get()), 1);
    ObjectExtends::Find(l.get(), "rot", -1);
    QCOMPARE(selected(l.get()), 2);
    ObjectExtends::Find(l.get(), "rot", -1);   // row 3 has column 3 filled: skipped, no wrap
    QCOMPARE(selected(l.get()), 2);
    ObjectExtends::Find(l.get(), "Gruppe", 0);
    QCOMPARE(selected(l.get()), 2);
}

void DialogHelpersTest::tableListsBehaveAlike()
{
    // The same helpers work on a table. SearchIndex moves the current cell, which emits
    // currentCellChanged. The second search, without wrap-around, moves from "Blau" on to
    // "Blaugrün".
    QTableWidget t(0, 2);
    ObjectExtends::AddBigRow(&t, {"Rot", "1"});
    ObjectExtends::AddBigRow(&t, {"Blau", "2"});
    ObjectExtends::AddBigRow(&t, {"Blaugrün", "3"});
    QCOMPARE(ObjectExtends::IndexOf(&t, "Blau", 0), 1);
    QSignalSpy changed(&t, &QTableWidget::currentCellChanged);
    ObjectExtends::SearchIndex(&t, "blau", 0, true);
    QCOMPARE(t.currentRow(), 1);
    QVERIFY(changed.count() >= 1);
    ObjectExtends::SearchIndex(&t, "blau", 0, false);
    QCOMPARE(t.currentRow(), 2);
}

void DialogHelpersTest::drawRectangleResetsPen()
{
    // After drawing, the pen width is back to 1 but keeps the last colour. The outline covers x =
    // 2 and 3 at row 6, while the interior (6,6) stays white. (15,15) lies inside the 14..18 fill.
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    ObjectExtends::DrawRectangle(p, 2, 2, 10, 10, QColor(Qt::red), 2, 2);
    QCOMPARE(p.pen().width(), 1);
    QCOMPARE(p.pen().color(), QColor(Qt::red));
    ObjectExtends::FillRectangle(p, 14, 14, 4, 4, QColor(Qt::blue));
    QCOMPARE(p.pen().color(), QColor(Qt::blue));
    p.end();
    QCOMPARE(QColor(img.pixel(2, 6)), QColor(Qt::red));
    QCOMPARE(QColor(img.pixel(3, 6)), QColor(Qt::red));    // two pixels wide
    QCOMPARE(QColor(img.pixel(6, 6)), QColor(Qt::white));
    QCOMPARE(QColor(img.pixel(15, 15)), QColor(Qt::blue));
}

void DialogHelpersTest::folderTests()
{
    // An empty path neither exists nor can be created. An existing folder is not "new", and a
    // missing name inside an existing folder can be created.
    QTemporaryDir dir;
    QVERIFY(!ObjectExtends::reallyExists(QString()));
    QVERIFY(!ObjectExtends::canbeCreatedAsNew(QString()));
    QVERIFY(ObjectExtends::reallyExists(dir.path()));
    QVERIFY(!ObjectExtends::canbeCreatedAsNew(dir.path()));
    const QString missing = dir.filePath(QStringLiteral("neu"));
    QVERIFY(!ObjectExtends::reallyExists(missing));
    QVERIFY(ObjectExtends::canbeCreatedAsNew(missing));
}

void DialogHelpersTest::sharedMenusAppendOnce()
{
    // Appending twice to the same bar adds no duplicates. With its second argument false, AppendTo
    // adds only the help menu.
    QMenu tools(QStringLiteral("Tools")), help(QStringLiteral("Hilfe"));
    QAction* thisHelp = help.addAction(QString());
    SharedMenus::Set(&tools, &help, thisHelp);
    QMenuBar manager, values;
    SharedMenus::AppendTo(&values, true, true);
    SharedMenus::AppendTo(&values, true, true);
    SharedMenus::AppendTo(&manager, false, true);
    QCOMPARE(values.actions().size(), 2);
    QCOMPARE(manager.actions().size(), 1);
    QCOMPARE(manager.actions().first(), help.menuAction());
    int calls = 0;
    // SetActiveHelp retitles the registered help action and routes its trigger to the callback.
    SharedMenus::SetActiveHelp(QStringLiteral("Farbwerte Hilfe"), [&] { ++calls; });
    QCOMPARE(thisHelp->text(), QStringLiteral("Farbwerte Hilfe"));
    thisHelp->trigger();
    QCOMPARE(calls, 1);
    // This clears the pointers to the stack menus before they are destroyed.
    SharedMenus::Set(nullptr, nullptr, nullptr);
}

void DialogHelpersTest::faceStripsHaveMasks()
{
    // Every face strip is five frames; the last is a mask: black where the face is drawn,
    // white in the transparent corners.
    for (const char* name : {"emptyface24", "emptyfacewide24", "fsexpand24", "tool11", "tool52", "toold3", "xclos"}) {
        // With fh the frame height, the mask is frame index 4, starting at 4 * fh. For example, a
        // 100-pixel strip gives fh = 20, so the centre is sampled at y = 90 and the corner at y =
        // 80.
        const QImage strip = Pictures::Get(QLatin1String(name));
        QVERIFY2(!strip.isNull(), name);
        QCOMPARE(strip.height() % 5, 0);
        const int fh = strip.height() / 5;
        const QRgb centre = strip.pixel(strip.width() / 2, 4 * fh + fh / 2);
        QVERIFY2(qGray(centre) < 40, name);
        const QRgb corner = strip.pixel(0, 4 * fh);
        QVERIFY2(qGray(corner) > 200, name);
    }
    // The mask frame turns the button's corner fully transparent and its centre (27,12) opaque.
    PictureButton b;
    b.resize(55, 24);
    b.setFaces(Pictures::Get(QStringLiteral("emptyface24")));
    const QImage face = b.GetFace();
    QCOMPARE(qAlpha(face.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(face.pixel(27, 12)), 255);
}

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(DialogHelpersTest)
#include "DialogHelpers_test.moc"
