/*
 * Builds a clipboard chip: the backdrop over white, then white plates holding the name at the top
 * and up to three value lines at the bottom, written in Font().
 */
#include "platform/pictures/ColourChip.h"

#include <QGuiApplication>
#include <QPainter>

#include <algorithm>

namespace ColourChip {

QFont Font()
{
    QFont f = QGuiApplication::font();
    f.setPixelSize(10);
    return f;
}

QImage Build(const std::function<void(QPainter&)>& backdrop, const std::optional<QString>& name,
             const QStringList& lines)
{
    QImage chip(Width, Height, QImage::Format_RGB32);
    if (chip.isNull())
        return {};
    chip.fill(Qt::white);
    QPainter p(&chip);
    if (backdrop) {
        // save and restore keep whatever the backdrop sets on the painter away from the text.
        p.save();
        backdrop(p);
        p.restore();
    }
    if (!name && lines.isEmpty())
        return chip;
    p.setFont(Font());
    p.setPen(Qt::black);
    if (name) {
        p.fillRect(QRect(2, 2, 196, 15), Qt::white);
        p.drawText(QPoint(4, 13), *name);
    }
    const int count = std::min<int>(int(lines.size()), 3);
    if (count > 0) {
        // The bottom plate grows upwards with the number of lines; the first baseline
        // stands 10 pixels below its top edge.
        static const int plateHeights[3] = {15, 26, 38};
        const int plate = plateHeights[count - 1];
        // Each plate ends at row 98, keeping a 2-pixel colour margin as at the sides: two lines
        // give a 26-pixel plate from row 72, with baselines at 82 and 82 plus the line spacing.
        const int top = 98 - plate;
        p.fillRect(QRect(2, top, 196, plate), Qt::white);
        const int step = QFontMetrics(p.font()).lineSpacing();
        for (int i = 0; i < count; ++i)
            p.drawText(QPoint(4, top + 10 + i * step), lines[i]);
    }
    return chip;
}

QImage Build(const QColor& colour, const std::optional<QString>& name, const QStringList& lines)
{
    // The lambda holds colour by reference, which holds because Build calls it before returning.
    return Build([&colour](QPainter& p) { p.fillRect(QRect(0, 0, Width, Height), colour); }, name, lines);
}

}
