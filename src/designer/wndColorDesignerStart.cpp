/*
 * A frameless splash dialog that draws one picture and grows a bar under it until it closes
 * itself; closing it, by the timer or any other way, stops the timer and shows the colour designer
 * window. Get creates the window on demand and reuses it while it lives; Existing only returns it,
 * or null when none is open.
 */
#include "designer/wndColorDesignerStart.h"
#include "designer/wndColourDesigner.h"
#include "platform/dialogs/cvRoundRectangle.h"
#include "platform/pictures/Pictures.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace {
QPointer<wndColorDesignerStart>& instance()
{
    // QPointer turns null once the window is deleted on close (WA_DeleteOnClose), so the next Get
    // builds a new one.
    static QPointer<wndColorDesignerStart> window;
    return window;
}
}

wndColorDesignerStart* wndColorDesignerStart::Get()
{
    if (!instance())
        instance() = new wndColorDesignerStart();
    return instance();
}

wndColorDesignerStart* wndColorDesignerStart::Existing() { return instance(); }

wndColorDesignerStart::wndColorDesignerStart() : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("wndColorDesignerStart"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(500, 150);
    m_bar = new cvRoundRectangle(this);
    m_bar->setObjectName(QStringLiteral("rctLoader"));
    m_bar->setGeometry(5, 138, 1, 5);
    m_bar->setForeColor(QColor(0xFF, 0xFF, 0xFF));
    m_bar->setBorderColor(QColor(0x3B, 0x7F, 0xAB));
    m_bar->setCornerWidth(8);
    m_bar->setCornerHeight(8);
    tmrLoad.setObjectName(QStringLiteral("tmrLoad"));
    tmrLoad.setInterval(20);
    connect(&tmrLoad, &QTimer::timeout, this, &wndColorDesignerStart::step);
}

void wndColorDesignerStart::Show()
{
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    show();
    raise();
    tmrLoad.start();
}

void wndColorDesignerStart::step()
{
    // The bar starts 1 px wide and gains 20 px per 20 ms tick: 481 after 24 ticks, 501 after the
    // 25th, which passes 490 and closes the window after about half a second.
    m_bar->resize(m_bar->width() + 20, m_bar->height());
    if (m_bar->width() >= 490)
        close();
}

void wndColorDesignerStart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, Pictures::Get(QStringLiteral("lw_designer_d")));
}

void wndColorDesignerStart::closeEvent(QCloseEvent* e)
{
    // Stopping the timer first keeps step from running again while the window is closing.
    tmrLoad.stop();
    QWidget::closeEvent(e);
    wndColourDesigner::Get()->Show();
}
