#pragma once
#include <QPainter>
#include <QWidget>

#include <functional>

// A plain widget whose picture comes from a function: the message boxes draw their
// icon and text this way without a class per area.
class PaintArea : public QWidget {
public:
    std::function<void(QPainter&)> painter;
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (painter)
            painter(p);
    }
};
