#pragma once
// Internals shared by the source files of ColorInputPanel; nothing outside this folder
// includes it.
#include "inputpanel/ColorInputPanel.h"

#include "controls/pick/registeredListBox.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class doubleEditField;

namespace InputPanelParts {

inline constexpr int kDesignWidth = 240;
inline constexpr int kDesignHeight = 700;
inline const QColor kEmphasis(0x55, 0x5A, 0x55);
inline const QColor kHeaderGrey(0x3F, 0x3F, 0x3F);

// The program font at a pixel size.
QFont systemFont(int pixels, bool bold = false);
// Bold or not, and a text colour when one is given.
void styleLabel(QLabel* l, bool bold, const QColor* colour);
// The texts of a group's fields joined by a separator.
QString joined(const std::vector<doubleEditField*>& fields, const QString& sep);
// Letter case first ignored, then deciding ties, so the popup order is stable.
bool caseLess(const QString& a, const QString& b);

}

struct ColorInputPanel::UnbuiltList {
    QString path;   // the system file chosen last, not read yet
    std::vector<registeredListBox::ColourRow> rows;
    QString note;   // "" while no system popup was filled
};

// The copy notice: a grey tab with the text, sliding up from the bottom edge.
class CopyNotice : public QWidget {
public:
    using QWidget::QWidget;
    const QImage* backdrop = nullptr;
    std::function<void()> pressed;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!backdrop || backdrop->isNull())
            return;
        QPainter(this).drawImage(0, 0, *backdrop);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        e->accept();
        if (pressed)
            pressed();
    }
};

// The pipette's keys, Return or Enter and Ctrl+C, as key events of the panel's own
// window while it is the active window. A key pressed between two polls is kept for
// the next poll; keys of other windows and other programs are never seen.
class PanelKeyWatch : public QObject {
public:
    explicit PanelKeyWatch(ColorInputPanel* p)
        : QObject(p), panel(p) { }

    bool returnHeld = false;
    bool returnPressed = false;
    bool copyHeld = false;
    bool copyPressed = false;
    bool copyAlt = false;

    void start()
    {
        if (!running) {
            qApp->installEventFilter(this);
            running = true;
        }
        returnHeld = returnPressed = copyHeld = copyPressed = copyAlt = false;
    }
    void stop()
    {
        if (running) {
            qApp->removeEventFilter(this);
            running = false;
        }
        returnHeld = returnPressed = copyHeld = copyPressed = false;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (t != QEvent::KeyPress && t != QEvent::KeyRelease && t != QEvent::ShortcutOverride)
            return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->window() != panel->window() || !panel->window()->isActiveWindow())
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const bool down = t != QEvent::KeyRelease;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (down) {
                returnHeld = true;
                returnPressed = true;
            } else if (!k->isAutoRepeat()) {
                returnHeld = false;
            }
        } else if (k->key() == Qt::Key_C) {
            const bool ctrl = k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
            if (down && ctrl) {
                copyHeld = true;
                copyPressed = true;
                copyAlt = k->modifiers() & Qt::AltModifier;
            } else if (!down && !k->isAutoRepeat()) {
                copyHeld = false;
            }
        }
        return false;
    }

private:
    ColorInputPanel* panel;
    bool running = false;
};
