#include "platform/shell/ToolWindow.h"

#include "platform/dialogs/PaintArea.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/wndFullScreen.h"
#include "platform/shell/SharedMenus.h"
#include "platform/shell/ToolRegistry.h"

#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QScreen>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace {
bool quitting = false;

// The windows that agreed to the closing under way.
QList<QPointer<ToolWindow>>& agreedToClose()
{
    static QList<QPointer<ToolWindow>> windows;
    return windows;
}

void closeFullScreen()
{
    if (AppRelated::FullscreenOnAir())
        if (auto* fs = wndFullScreen::Existing())
            fs->close();
}
}

ToolWindow::ToolWindow(const QString& objectName, const ToolRow& row)
    : QMainWindow(nullptr), m_title(row.title), m_helpPage(row.helpPage),
      m_bar(row.menuBar ? row.menuBar() : nullptr)
{
    setObjectName(objectName);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(AppRelated::ApplicationName(false, false) + QStringLiteral(" • ") + m_title);
    QMenuBar* bar = m_bar;
    if (bar) {
        setMenuBar(bar);
        // A bar kept from the window's previous opening was hidden when it was taken out.
        bar->show();
    }
}

ToolWindow::~ToolWindow()
{
    // The bar outlives the window: the next window of this tool takes it over.
    if (m_bar && menuWidget() == m_bar) {
        m_bar->disconnect(this);
        m_bar->hide();
        m_bar->setParent(nullptr);
    }
}

void ToolWindow::BringToFront()
{
    show();
    raise();
    activateWindow();
}

QFont ToolWindow::PixelFont(int size, bool bold)
{
    QFont f = QApplication::font();
    f.setPixelSize(size);
    f.setBold(bold);
    return f;
}

QWidget* ToolWindow::MakeContent(std::function<void(QPainter&)> paint)
{
    auto* area = new PaintArea(this);
    area->painter = std::move(paint);
    InstallContent(area);
    return area;
}

void ToolWindow::InstallContent(QWidget* area)
{
    area->setObjectName(QStringLiteral("content"));
    setCentralWidget(area);
}

void ToolWindow::SetFixedContentSize(QWidget* content, int w, int h)
{
    if (content)
        content->setFixedSize(w, h);
    QWidget* bar = menuWidget();
    const int menuH = m_bar && bar == m_bar && !m_bar->isNativeMenuBar() ? bar->sizeHint().height() : 0;
    setFixedSize(w, h + menuH);
}

bool ToolWindow::AppQuitting()
{
    return quitting;
}

bool ToolWindow::CloseAllForQuit()
{
    quitting = true;
    QList<QWidget*> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<ToolWindow*>(w) && w->isVisible())
            open << w;
    bool closed = AskBeforeClosing(open);
    if (closed) {
        const QList<QPointer<ToolWindow>> closing = agreedToClose();
        for (const QPointer<ToolWindow>& tool : closing)
            if (tool && !tool->close()) {
                closed = false;
                break;
            }
        ForgetAnswers();
    }
    quitting = false;
    return closed;
}

bool ToolWindow::AskBeforeClosing(const QList<QWidget*>& windows)
{
    // A question's event loop may let windows go meanwhile (the loader at the end of its
    // countdown), so the windows are held by guards before the first question.
    QList<QPointer<ToolWindow>> tools;
    for (QWidget* w : windows)
        if (auto* tool = qobject_cast<ToolWindow*>(w))
            tools << tool;
    for (const QPointer<ToolWindow>& tool : tools) {
        if (!tool)
            continue;
        if (!tool->MayClose()) {
            ForgetAnswers();
            return false;
        }
        agreedToClose() << tool;
    }
    return true;
}

void ToolWindow::ForgetAnswers()
{
    agreedToClose().clear();
}

bool ToolWindow::ClosingAgreed()
{
    return agreedToClose().removeAll(this) > 0 || MayClose();
}

void ToolWindow::Event_Activate()
{
    const QString page = m_helpPage;
    SharedMenus::SetActiveHelp(m_title + QStringLiteral(" Hilfe"), [page] { AppRelated::ShowHelp(page); });
}

void ToolWindow::showEvent(QShowEvent* e)
{
    if (!m_placed) {
        // A tool window opens centred on the screen, wholly inside its available area
        // where it fits, never with its title bar above the top.
        m_placed = true;
        if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
            const QRect avail = s->availableGeometry();
            const QSize size = frameGeometry().size();
            const int x = avail.x() + std::max(0, (avail.width() - size.width()) / 2);
            const int y = avail.y() + std::max(0, (avail.height() - size.height()) / 2);
            move(x, y);
        }
    }
    closeFullScreen();
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    QMainWindow::showEvent(e);
}

void ToolWindow::closeEvent(QCloseEvent* e)
{
    closeFullScreen();
    QMainWindow::closeEvent(e);
}

void ToolWindow::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        // The palette floats above the tool windows.
        if (ShellHooks::RaisePalette)
            ShellHooks::RaisePalette();
        Event_Activate();
    }
    QMainWindow::changeEvent(e);
}
