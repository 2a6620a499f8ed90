/*
 * Builds a main window for a tool that shows only the tool's title, an optional glyph and a short
 * note, sized so the requested size goes to the content and the menu bar's height is added on top.
 * Showing the window closes the full-screen view when it is on air and clears every stacked
 * override cursor. Activating it points the shared help entry at this tool's help page.
 */
#include "platform/dialogs/PlaceholderToolWindow.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/SharedMenus.h"
#include "platform/dialogs/wndFullScreen.h"
#include "platform/pictures/Pictures.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

PlaceholderToolWindow::PlaceholderToolWindow(const QString& objectName, const QString& title, QSize size,
                                             QMenuBar* bar, const QString& glyph, const QString& helpPage)
    : QMainWindow(nullptr), m_title(title), m_helpPage(helpPage)
{
    setObjectName(objectName);
    setWindowTitle(AppRelated::ApplicationName(false, false) + QStringLiteral(" • ") + title);
    if (bar)
        setMenuBar(bar);
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("content"));
    auto* lay = new QVBoxLayout(central);
    lay->addStretch();
    if (!glyph.isEmpty()) {
        const QImage strip = Pictures::Get(glyph);
        if (!strip.isNull()) {
            auto* pic = new QLabel(central);
            // The picture is a strip of five equal frames, and only the top (normal) frame is
            // shown: a strip 120 high gives a label of rows 0 to 23.
            pic->setPixmap(QPixmap::fromImage(strip.copy(0, 0, strip.width(), strip.height() / 5)));
            pic->setAlignment(Qt::AlignCenter);
            lay->addWidget(pic);
        }
    }
    auto* note = new QLabel(title + QStringLiteral("\nDieses Werkzeug wird in einer späteren Version ausgebaut."), central);
    note->setAlignment(Qt::AlignCenter);
    QFont f = note->font();
    f.setPixelSize(13);
    note->setFont(f);
    lay->addWidget(note);
    lay->addStretch();
    setCentralWidget(central);
    const int menuH = bar ? bar->sizeHint().height() : 0;
    // The size passed in is for the content, so the menu bar's hinted height is added to keep the
    // content at that size.
    resize(size.width(), size.height() + menuH);
}

void PlaceholderToolWindow::Show()
{
    show();
    raise();
    activateWindow();
}

void PlaceholderToolWindow::showEvent(QShowEvent* e)
{
    // A tool window that opens closes the full-screen view, and the wait cursor ends here.
    if (AppRelated::FullscreenOnAir)
        if (auto* fs = wndFullScreen::Existing())
            fs->close();
    // Override cursors stack, so this loop pops each one; a single restore would leave earlier
    // ones in place.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    QMainWindow::showEvent(e);
}

void PlaceholderToolWindow::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        // The page is copied so the lambda holds its own value and not a reference into this
        // window.
        const QString page = m_helpPage;
        SharedMenus::SetActiveHelp(m_title + QStringLiteral(" Hilfe"), [page] { AppRelated::ShowHelp(page); });
    }
    QMainWindow::changeEvent(e);
}
