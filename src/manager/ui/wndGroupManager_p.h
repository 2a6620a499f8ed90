#pragma once
// Internals shared by the source files of the colour-system manager; nothing outside this
// folder includes it.
#include "controls/iButton.h"
#include "platform/pictures/Pictures.h"
#include "systems/FileTypes.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTableWidget>

namespace ManagerParts {

inline constexpr int kLeftWidth = 245;
inline constexpr int kStatusHeight = 28;

inline QColor hex(unsigned rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

inline QString cellText(const QTableWidget* list, int row, int column)
{
    const QTableWidgetItem* item = list->item(row, column);
    return item ? item->text() : QString();
}

inline void setCellText(QTableWidget* list, int row, int column, const QString& text)
{
    QTableWidgetItem* item = list->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        list->setItem(row, column, item);
    }
    item->setText(text);
}

// The number in a hidden cell, -1 when there is none.
inline int number(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : -1;
}

inline QStringList textExtensions() { return droptypes::txt().extensionList(); }

inline bool hasExtension(const QString& file, const QStringList& extensions)
{
    for (const QString& e : extensions)
        if (file.endsWith(e, Qt::CaseInsensitive))
            return true;
    return false;
}

inline QStringList pictureExtensions()
{
    QStringList out;
    for (const FileType* t : {&droptypes::jpg(), &droptypes::png(), &droptypes::tif(), &droptypes::bmp()})
        out << t->extensionList();
    return out;
}

// The flat tab face of the manager's buttons, at a place of its parent.
inline void placeButton(iButton* b, int x, int y, int w)
{
    b->setGeometry(x, y, w, 20);
    b->Faces = Pictures::GetFrames(QStringLiteral("emptyTab"));
    b->borderTop = b->borderLeft = b->borderBottom = b->borderRight = true;
    b->CanUnpress = true;
    b->AutoresizeFace = true;
    b->CaptionAlign = 1;
    b->TextFont = QStringLiteral("System");
    b->TextSize = 10;
}

// The translucent insertion bar shown over a group while systems are dragged onto it.
QImage buildDragBar();

} // namespace ManagerParts
