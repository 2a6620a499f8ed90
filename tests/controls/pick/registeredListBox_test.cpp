#include "controls/pick/registeredListBox.h"

#include "colour/EasyColor.h"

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

QTEST_MAIN(registeredListBoxTest)
#include "registeredListBox_test.moc"
