/*
 * Runs the loading window. Show centres it on the primary screen and starts a half-second
 * single-shot timer, and the timer's timeout runs the kit scan over the given folders while the
 * scan widens the progress bar. At its end the scan closes the window. Closing stops the timer,
 * hands a finished scan's kit to the designer window (creating that window if needed) and brings
 * the designer to the front. The window deletes itself on close, and the QPointer then reads null.
 */
#include "designer/ui/wndColorDesignerStart.h"
#include "designer/ui/wndColourDesigner.h"
#include "designer/PicFiles.h"
#include "platform/dialogs/cvRoundRectangle.h"
#include "platform/pictures/Pictures.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMessageBox>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <algorithm>

namespace {
QPointer<wndColorDesignerStart>& instance()
{
    static QPointer<wndColorDesignerStart> window;
    return window;
}
}

wndColorDesignerStart* wndColorDesignerStart::Get()
{
    // A window closed before was deleted and left the pointer null, so a new one is built here.
    if (!instance())
        instance() = new wndColorDesignerStart();
    return instance();
}

wndColorDesignerStart* wndColorDesignerStart::Existing() { return instance(); }

wndColorDesignerStart::wndColorDesignerStart()
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint), m_backdrop(Pictures::Make(QStringLiteral("lw_designer_E")))
{
    setObjectName(QStringLiteral("wndColorDesignerStart"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(500, 150);
    setWindowTitle(QStringLiteral("ColourDesigner"));
    auto* cvFlowerchair = new QWidget(this);
    cvFlowerchair->setObjectName(QStringLiteral("cvFlowerchair"));
    cvFlowerchair->setGeometry(0, 0, 500, 150);
    m_bar = new cvRoundRectangle(cvFlowerchair);
    m_bar->setObjectName(QStringLiteral("rctLoader"));
    m_bar->setGeometry(179, 129, 1, 7);
    m_bar->setForeColor(QColor(0xFF, 0xFF, 0xFF));
    m_bar->setBorderColor(QColor(0x3B, 0x7F, 0xAB));
    m_bar->setBorderWidth(0);
    m_bar->setCornerWidth(8);
    m_bar->setCornerHeight(8);
    tmrLoad.setObjectName(QStringLiteral("tmrLoad"));
    // The delay gives the window time to appear before the scan starts; the scan keeps control
    // until it ends.
    tmrLoad.setInterval(500);
    tmrLoad.setSingleShot(true);
    connect(&tmrLoad, &QTimer::timeout, this, &wndColorDesignerStart::step);
}

void wndColorDesignerStart::Show(const DesignerGlobals::Folders& kitFolders)
{
    folders = kitFolders;
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    show();
    raise();
    tmrLoad.start();
}

void wndColorDesignerStart::SetProgress(int width, bool visible)
{
    m_bar->setVisible(visible);
    // Widths outside 1 to 285 are clamped, so 400 gives 285 and 0 gives 1. The repaint draws at
    // once, because during the scan the event loop runs only through the callback below.
    m_bar->resize(std::clamp(width, 1, 285), m_bar->height());
    m_bar->repaint();
}

// The kit scan: finds the pictures, builds missing thumbnails and masks, and grows the bar as it
// goes; then the window closes and shows the designer.
void wndColorDesignerStart::step()
{
    PicFiles::ShowMessage = [](const QString& text) {
        QMessageBox::warning(nullptr, QStringLiteral("ColourDesigner"), text);
    };
    scanned = PicFiles::ScanImages(
        kit, folders.ImgFolder, folders.MskFolder, folders.ThbFolder,
        [this](int width, bool visible) { SetProgress(width, visible); },
        [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    close();
}

void wndColorDesignerStart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, m_backdrop);
}

void wndColorDesignerStart::closeEvent(QCloseEvent* e)
{
    tmrLoad.stop();
    QWidget::closeEvent(e);
    // The designer, open already or new, takes the new kit.
    wndColourDesigner* designer = wndColourDesigner::Get();
    // Only a finished scan hands its kit over, and only once. A close before the timer fired
    // leaves the designer with its own kit but still brings it forward.
    if (scanned) {
        scanned = false;
        designer->KitScanned(std::move(kit));
    }
    designer->BringToFront();
}
