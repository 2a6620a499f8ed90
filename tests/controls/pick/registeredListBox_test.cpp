#include "controls/pick/registeredListBox.h"

#include "colour/EasyColor.h"
#include "platform/text/NumberText.h"

#include <QHeaderView>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(EasyColor)

namespace {

void fill(registeredListBox& list, int columns)
{
    list.setColumnCount(columns);
    const char* rows[][4] = {
        {"Rot 1", "70.5", "-3", "12"},
        {"Blau", "40", "10", "-50"},
        {"ohne", "abc", "", "7x"},
    };
    for (auto& r : rows) {
        list.AddRow(QString::fromUtf8(r[0]));
        for (int c = 1; c < 4 && c < columns; ++c)
            list.setCell(list.ListCount() - 1, c, QString::fromUtf8(r[c]));
    }
}

}

class registeredListBoxTest : public QObject {
    Q_OBJECT
private slots:
    void rowHeightSurvivesFontChanges();
    void selectedColorFromCells();
    void threeColumnsRaiseOnlyChange();
    void clearingTheSelectionRaisesOnlyChange();
    void selectingByCodeRaisesOnceEvenWhenUnchanged();
    void hostChangingSelectionGetsThatRowsColour();
    void paintCallbacksOnlyForExistingRows();
    void colourRowsReadLikeItems();
    void colourRowsFollowRowChanges();
    void typeToFindInColourRows();
    void reloadKeepsTheChosenColourByName();
};

void registeredListBoxTest::selectedColorFromCells()
{
    registeredListBox list;
    fill(list, 5);
    QList<EasyColor> got;
    connect(&list, &registeredListBox::SelectedColor, this, [&](const EasyColor& c) { got.append(c); });
    QSignalSpy change(&list, &registeredListBox::Change);
    list.setListIndex(0);
    list.setListIndex(2);
    QCOMPARE(change.count(), 2);
    QCOMPARE(got.size(), 2);
    QCOMPARE(got[0].Name, QStringLiteral("Rot 1"));
    QCOMPARE(got[0].L, 70.5);
    QCOMPARE(got[0].a, -3.0);
    QCOMPARE(got[0].b, 12.0);
    // Cells without a number give 0; the leading number of "7x" is 7.
    QCOMPARE(got[1].L, 0.0);
    QCOMPARE(got[1].a, 0.0);
    QCOMPARE(got[1].b, 7.0);
}

void registeredListBoxTest::threeColumnsRaiseOnlyChange()
{
    registeredListBox list;
    fill(list, 3);
    int colours = 0;
    connect(&list, &registeredListBox::SelectedColor, this, [&](const EasyColor&) { ++colours; });
    QSignalSpy change(&list, &registeredListBox::Change);
    list.setListIndex(1);
    QCOMPARE(change.count(), 1);
    QCOMPARE(colours, 0);
}

void registeredListBoxTest::clearingTheSelectionRaisesOnlyChange()
{
    registeredListBox list;
    fill(list, 5);
    list.setListIndex(1);
    int colours = 0;
    connect(&list, &registeredListBox::SelectedColor, this, [&](const EasyColor&) { ++colours; });
    QSignalSpy change(&list, &registeredListBox::Change);
    list.setListIndex(-1);
    QCOMPARE(list.ListIndex(), -1);
    QCOMPARE(change.count(), 1);
    QCOMPARE(colours, 0);
    list.setListIndex(17);   // out of range: no row
    QCOMPARE(list.ListIndex(), -1);
    QCOMPARE(colours, 0);
}

void registeredListBoxTest::selectingByCodeRaisesOnceEvenWhenUnchanged()
{
    registeredListBox list;
    fill(list, 5);
    list.setListIndex(1);
    QSignalSpy change(&list, &registeredListBox::Change);
    list.setListIndex(1);
    QCOMPARE(change.count(), 1);
    QCOMPARE(list.Text(), QStringLiteral("Blau"));
    list.DeleteAllRows();
    QCOMPARE(change.count(), 1);   // filling and emptying raise nothing
    QCOMPARE(list.ListIndex(), -1);
}

void registeredListBoxTest::hostChangingSelectionGetsThatRowsColour()
{
    registeredListBox list;
    fill(list, 5);
    QStringList names;
    bool redirect = true;
    connect(&list, &registeredListBox::Change, this, [&] {
        if (redirect && list.ListIndex() == 0) {
            redirect = false;
            list.setListIndex(1);
        }
    });
    connect(&list, &registeredListBox::SelectedColor, this, [&](const EasyColor& c) { names << c.Name; });
    list.setListIndex(0);
    QVERIFY(!names.isEmpty());
    QCOMPARE(names.last(), QStringLiteral("Blau"));
}

void registeredListBoxTest::paintCallbacksOnlyForExistingRows()
{
    registeredListBox list;
    fill(list, 5);
    list.setColumnWidths(QStringLiteral("100%, 0, 0, 0, 0"));
    list.resize(200, 120);
    QSet<int> rows;
    list.CellBackgroundPaint = [&](QPainter& g, int row, int column, const QSize& cell) {
        rows.insert(row);
        if (column == 0)
            g.fillRect(QRect(QPoint(0, 0), cell), Qt::red);
        return true;
    };
    list.grab();
    QVERIFY(!rows.isEmpty());
    for (int r : rows)
        QVERIFY(r >= 0 && r < list.ListCount());
    QVERIFY(list.isColumnHidden(1) && list.isColumnHidden(4) && !list.isColumnHidden(0));
}

// A font set after the row height (as the windows do) made 16-pixel rows 18 high.
void registeredListBoxTest::rowHeightSurvivesFontChanges()
{
    registeredListBox list;
    list.setColumnCount(2);
    list.SetRowHeight(16);
    QFont f = list.font();
    f.setPixelSize(10);
    list.setFont(f);
    list.setRowCount(3);
    for (int r = 0; r < 3; ++r)
        QCOMPARE(list.rowHeight(r), 16);
    f.setPixelSize(14);
    list.setFont(f);
    QCOMPARE(list.rowHeight(0), 16);
    QCOMPARE(list.verticalHeader()->defaultSectionSize(), 16);
}

namespace {

// Colours whose single-precision values print in different ways: whole numbers, halves,
// values that are no short decimal as floats, negative zero, seven significant digits.
const std::vector<registeredListBox::ColourRow> someColours = {
    {QStringLiteral("Rot 1"), 70.5f, -3.f, 12.f},
    {QStringLiteral("Blau"), 40.f, 10.1f, -50.333f},
    {QStringLiteral("Grün"), 0.1f, -0.f, 127.99999f},
    {QStringLiteral("blass"), 99.123456f, -0.000012f, 1e-6f},
    {QStringLiteral(""), 0.f, 0.f, 0.f},
};

// The same colours held as items, as the colour lists were filled before: one item per cell.
void fillWithItems(registeredListBox& list, const std::vector<registeredListBox::ColourRow>& colours)
{
    list.setColumnCount(5);
    for (const auto& c : colours) {
        list.AddRow(c.name);
        const int row = list.ListCount() - 1;
        list.setCell(row, 1, NumberText::Str(double(c.L)));
        list.setCell(row, 2, NumberText::Str(double(c.a)));
        list.setCell(row, 3, NumberText::Str(double(c.b)));
    }
}

}

// Colour rows read, select and report their colour exactly as rows of items do.
void registeredListBoxTest::colourRowsReadLikeItems()
{
    registeredListBox items;
    fillWithItems(items, someColours);
    registeredListBox rows;
    rows.setColumnCount(5);
    QSignalSpy filled(&rows, &registeredListBox::Change);
    rows.SetColourRows(someColours);
    QCOMPARE(filled.count(), 0);
    QCOMPARE(rows.ListCount(), items.ListCount());
    QCOMPARE(rows.ListIndex(), -1);
    for (int r = -1; r <= rows.ListCount(); ++r)
        for (int c = -1; c <= 5; ++c)
            QVERIFY2(rows.Cell(r, c) == items.Cell(r, c),
                     qPrintable(QStringLiteral("row %1 column %2: %3 against %4").arg(r).arg(c)
                                    .arg(rows.Cell(r, c), items.Cell(r, c))));
    QCOMPARE(rows.Cell(1, 2), QStringLiteral("10.1"));

    QList<EasyColor> fromItems, fromRows;
    connect(&items, &registeredListBox::SelectedColor, this, [&](const EasyColor& c) { fromItems.append(c); });
    connect(&rows, &registeredListBox::SelectedColor, this, [&](const EasyColor& c) { fromRows.append(c); });
    for (int r = 0; r < rows.ListCount(); ++r) {
        items.setListIndex(r);
        rows.setListIndex(r);
        QCOMPARE(rows.Text(), items.Text());
    }
    QCOMPARE(fromRows.size(), fromItems.size());
    for (qsizetype i = 0; i < fromRows.size(); ++i) {
        QCOMPARE(fromRows[i].Name, fromItems[i].Name);
        QCOMPARE(fromRows[i].L, fromItems[i].L);
        QCOMPARE(fromRows[i].a, fromItems[i].a);
        QCOMPARE(fromRows[i].b, fromItems[i].b);
    }

    // A cell the host sets is read instead; a fourth column is the host's alone.
    rows.setCell(0, 1, QStringLiteral("1"));
    rows.setCell(0, 4, QStringLiteral("x"));
    QCOMPARE(rows.Cell(0, 1), QStringLiteral("1"));
    QCOMPARE(rows.Cell(0, 4), QStringLiteral("x"));
    QCOMPARE(rows.Cell(1, 4), QString());
    // Fewer columns than cells: the missing ones read empty.
    registeredListBox narrow;
    narrow.setColumnCount(2);
    narrow.SetColourRows(someColours);
    QCOMPARE(narrow.Cell(0, 1), QStringLiteral("70.5"));
    QCOMPARE(narrow.Cell(0, 2), QString());
}

void registeredListBoxTest::colourRowsFollowRowChanges()
{
    registeredListBox list;
    list.setColumnCount(5);
    list.SetColourRows(someColours);
    list.setListIndex(2);
    list.removeRow(1);
    QCOMPARE(list.ListCount(), 4);
    QCOMPARE(list.Cell(1, 0), QStringLiteral("Grün"));
    QCOMPARE(list.Cell(3, 3), QStringLiteral("0"));
    list.insertRow(0);
    QCOMPARE(list.Cell(0, 0), QString());
    QCOMPARE(list.Cell(0, 1), QString());
    QCOMPARE(list.Cell(1, 0), QStringLiteral("Rot 1"));
    list.AddRow(QStringLiteral("Neu"));
    QCOMPARE(list.Cell(5, 0), QStringLiteral("Neu"));
    QCOMPARE(list.Cell(5, 1), QString());

    // New colours replace every row and leave nothing selected, without a signal.
    QSignalSpy change(&list, &registeredListBox::Change);
    list.SetColourRows({{QStringLiteral("Eins"), 1.f, 2.f, 3.f}});
    QCOMPARE(change.count(), 0);
    QCOMPARE(list.ListCount(), 1);
    QCOMPARE(list.ListIndex(), -1);
    QCOMPARE(list.Cell(0, 3), QStringLiteral("3"));
    QCOMPARE(list.Cell(1, 0), QString());
    list.DeleteAllRows();
    QCOMPARE(list.ListCount(), 0);
    QCOMPARE(list.Cell(0, 0), QString());
    // Rows added after emptying are rows of items.
    list.AddRow(QStringLiteral("Zwei"));
    QCOMPARE(list.Cell(0, 0), QStringLiteral("Zwei"));
    QCOMPARE(list.Cell(0, 1), QString());
}

// Typing a name selects the next row whose name starts with it, without regard to case.
void registeredListBoxTest::typeToFindInColourRows()
{
    const struct {
        const char* typed;
        int selected;   // before typing
        int expected;
    } cases[] = {
        {"bl", -1, 1},   // "Blau" before "blass"
        {"BLA", 1, 3},   // from the row after the selected one
        {"bl", 3, 1},    // wrapping round
        {"g", -1, 2},
        {"x", 2, 2},     // no name: the selection stays
    };
    for (const auto& c : cases) {
        // A fresh list for every case: characters typed in quick succession would make one name.
        registeredListBox list;
        list.setColumnCount(5);
        list.SetColourRows(someColours);
        list.setListIndex(c.selected);
        QSignalSpy change(&list, &registeredListBox::Change);
        list.keyboardSearch(QString::fromUtf8(c.typed));
        QVERIFY2(list.ListIndex() == c.expected,
                 qPrintable(QStringLiteral("%1 from %2: %3").arg(c.typed).arg(c.selected).arg(list.ListIndex())));
        QCOMPARE(change.count(), c.expected == c.selected ? 0 : 1);
    }
}

// The same system read again: the chosen colour stays chosen by its name, at its own row where
// that still has it, else at the first row of that name, else nowhere; nothing is raised.
void registeredListBoxTest::reloadKeepsTheChosenColourByName()
{
    const struct {
        const char* before;   // the names, "|"-joined
        int selected;
        const char* after;
        int expected;
    } cases[] = {
        {"A|B|C", 1, "A|B|C", 1},     // the same names, other values
        {"A|B|C", 2, "C|A", 0},       // shortened, the colour moved up
        {"A|B|C", 2, "A|B", -1},      // shortened below it, the colour gone
        {"A|B|C", 0, "B|C|D", -1},    // its row now another colour's, the colour gone
        {"A|B|C", 1, "C|A|D|B", 3},   // moved down
        {"B|A|B", 2, "B|A|B|B", 2},   // a name twice: its own row
        {"B|A|B", 2, "A|B|C", 1},     // a name twice, its row another's: the first of the name
        {"A|B|C", -1, "A|B|C", -1},   // nothing chosen
        {"A|B|C", 1, "", -1},         // no colours left
    };
    const auto rows = [](const char* names) {
        std::vector<registeredListBox::ColourRow> r;
        for (const QString& n : QString::fromLatin1(names).split(u'|', Qt::SkipEmptyParts))
            r.push_back({n, float(r.size() + 1), 0.f, 0.f});
        return r;
    };
    for (const auto& c : cases) {
        registeredListBox list;
        list.setColumnCount(5);
        list.SetColourRows(rows(c.before));
        list.setListIndex(c.selected);
        QSignalSpy change(&list, &registeredListBox::Change);
        const int row = list.ReloadColourRows(rows(c.after));
        const QString what = QStringLiteral("%1 (row %2) to %3").arg(c.before).arg(c.selected).arg(c.after);
        QVERIFY2(row == c.expected, qPrintable(what + QStringLiteral(": row %1").arg(row)));
        QVERIFY2(list.ListIndex() == c.expected, qPrintable(what + QStringLiteral(": row %1 selected").arg(list.ListIndex())));
        QVERIFY2(change.isEmpty(), qPrintable(what));
    }
}

QTEST_MAIN(registeredListBoxTest)
#include "registeredListBox_test.moc"
