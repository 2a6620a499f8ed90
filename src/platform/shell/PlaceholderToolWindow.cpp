/*
 * Builds the content area of a tool window that only announces its tool. It places an optional
 * glyph above a centred note, with a stretch above and below, then sizes the window so the content
 * keeps the given size below any menu bar.
 */
#include "platform/shell/PlaceholderToolWindow.h"
#include "platform/pictures/Pictures.h"

#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

void BuildPlaceholderContent(QMainWindow* window, const QString& title, QSize size, const QString& glyph)
{
    auto* central = new QWidget(window);
    central->setObjectName(QStringLiteral("content"));
    auto* lay = new QVBoxLayout(central);
    lay->addStretch();
    if (!glyph.isEmpty()) {
        const QImage strip = Pictures::Get(glyph);
        if (!strip.isNull()) {
            auto* pic = new QLabel(central);
            // Only the top fifth of the strip is shown: a strip 200 pixels high gives a picture of
            // its top 40 rows at full width.
            pic->setPixmap(QPixmap::fromImage(strip.copy(0, 0, strip.width(), strip.height() / 5)));
            pic->setAlignment(Qt::AlignCenter);
            lay->addWidget(pic);
        }
    }
    auto* note = new QLabel(title + QStringLiteral("\nDieses Werkzeug wird in einer späteren Version ausgebaut."), central);
    note->setAlignment(Qt::AlignCenter);
    note->setFont(ToolWindow::PixelFont(13));
    lay->addWidget(note);
    lay->addStretch();
    window->setCentralWidget(central);
    auto* bar = qobject_cast<QMenuBar*>(window->menuWidget());
    // The bar's height is added so that size stays the content's size: a 400×300 size with a
    // 22-pixel bar makes a 400×322 window.
    const int menuH = bar ? bar->sizeHint().height() : 0;
    window->resize(size.width(), size.height() + menuH);
}
