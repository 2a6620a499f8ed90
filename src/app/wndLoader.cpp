/*
 * Shows a picture window with a growing bar while a target window is built. The constructor sizes
 * and centres the window and starts two timers: a 50 ms tick that widens the bar and counts the
 * duration down, and a 300 ms single shot that opens the target through the replaceable
 * TargetOpener. The window deletes itself on close, and a file-wide pointer to the open loader is
 * cleared on close and again on destruction.
 */
#include "app/wndLoader.h"
#include "platform/shell/ToolRegistry.h"
#include "platform/dialogs/cvRoundRectangle.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>

// Tests may swap this; an empty function makes OpenTarget do nothing.
std::function<void(int)> wndLoader::TargetOpener = &wndLoader::DefaultOpenTarget;

namespace {
QPointer<wndLoader>& openLoader()
{
    // A QPointer, so it also reads null once the loader is deleted.
    static QPointer<wndLoader> loader;
    return loader;
}
}

wndLoader* wndLoader::currentLoader() { return openLoader(); }

wndLoader::wndLoader(int target, const QImage& picture, double duration)
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("wndLoader"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(500, 150);
    setWindowTitle(QString());

    m_progress = new cvRoundRectangle(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setGeometry(5, 138, 490, 5);
    m_progress->setForeColor(QColor(0xE2, 0xE2, 0xE2));
    m_progress->setBorderColor(QColor(0xC0, 0xC0, 0xC0));
    m_progress->setBorderWidth(0);
    m_progress->setCornerWidth(3);
    m_progress->setCornerHeight(3);

    ExitLoader.setObjectName(QStringLiteral("ExitLoader"));
    ExitLoader.setInterval(50);
    connect(&ExitLoader, &QTimer::timeout, this, &wndLoader::ExitLoader_Action);
    Caller.setObjectName(QStringLiteral("Caller"));
    Caller.setInterval(300);
    Caller.setSingleShot(true);
    connect(&Caller, &QTimer::timeout, this, &wndLoader::Caller_Action);

    TimeCount = duration;
    // Only with a picture does the bar start at zero width; without one it keeps its full 490
    // pixels.
    if (!picture.isNull()) {
        m_picture = picture;
        m_progress->resize(0, m_progress->height());
    }
    tWindow = target;

    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    show();
    // Opening.
    ExitLoader.start();
    Caller.start();
    openLoader() = this;
}

wndLoader::~wndLoader()
{
    if (openLoader() == this)
        openLoader() = nullptr;
}

void wndLoader::ExitLoader_Action()
{
    m_progress->resize(m_progress->width() + 10, m_progress->height());
    // Example: a duration of 1000 ends after 10 ticks, about 500 ms, with the bar grown by 100
    // pixels.
    TimeCount = TimeCount - 100;
    if (TimeCount <= 0)
        close();
}

void wndLoader::Caller_Action()
{
    // The target is built on the GUI thread once the loading picture is on screen.
    m_launched = true;
    OpenTarget();
}

void wndLoader::OpenTarget()
{
    if (TargetOpener)
        TargetOpener(tWindow);
}

void wndLoader::DefaultOpenTarget(int target)
{
    if (const ToolRow* row = ToolRegistry::ByLoaderTarget(target); row && row->open)
        row->open();
}

void wndLoader::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, m_picture);
}

void wndLoader::mousePressEvent(QMouseEvent* e)
{
    close();
    e->ignore();
}

void wndLoader::closeEvent(QCloseEvent* e)
{
    ExitLoader.stop();
    // Stopping Caller here means a loader closed by a click within its first 300 ms never opens
    // its target.
    Caller.stop();
    if (openLoader() == this)
        openLoader() = nullptr;
    QWidget::closeEvent(e);
}
