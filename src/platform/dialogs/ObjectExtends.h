#pragma once
#include <QColor>
#include <QString>
#include <QStringList>

class QPainter;
class QTableView;
class QTableWidget;
class QTreeWidget;

// Small stateless helpers on list boxes, drawing surfaces and folder items. Rows and
// columns count from 0. Selecting a row makes the list raise its change signals.
namespace ObjectExtends {

// Appends a row; texts beyond the last column are dropped; without texts the row holds " ".
void AddBigRow(QTreeWidget* list, const QStringList& texts);
void AddBigRow(QTableWidget* list, const QStringList& texts);

// The first row whose cell in the column equals the text, or -1 (also for an empty text
// or a column out of range).
int IndexOf(QTreeWidget* list, const QString& text, int column);
int IndexOf(QTableView* list, const QString& text, int column);

// Selects the first row from the one after the selection (from row 0 when fromStart, when
// nothing is selected or the last row is) whose cell contains the text, ignoring case.
// No wrap-around; an empty text or a column out of range does nothing.
void SearchIndex(QTreeWidget* list, const QString& text, int column, bool fromStart);
void SearchIndex(QTableView* list, const QString& text, int column, bool fromStart);

// Selects the first row from row 0 (start -1: from the row after the selection) whose column 3
// is empty and whose column 0 contains the text, ignoring case. An empty text finds nothing.
void Find(QTreeWidget* list, const QString& text, int start);
void Find(QTableView* list, const QString& text, int start);

// Outline with a pen of penWidth x penHeight; the pen is 1 x 1 afterwards, the colour stays.
void DrawRectangle(QPainter& g, int x, int y, int width, int height, const QColor& colour, int penWidth, int penHeight);
void FillRectangle(QPainter& g, int x, int y, int width, int height, const QColor& colour);
void FillRoundRectangle(QPainter& g, int x, int y, int width, int height, int cornerWidth, int cornerHeight,
                        const QColor& colour);

// An empty path is an absent item: both answer False.
bool reallyExists(const QString& path);
bool canbeCreatedAsNew(const QString& path);

}
