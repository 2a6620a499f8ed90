/*
 * Runs the start-up splash. 200 ms after it is built, it completes the application's start-up,
 * checks for the colour-systems folder in the program folder, and scans that folder while a bar
 * under the picture grows. After the scan it waits SplashWaitMs, or for a click once ready, then
 * fades out, shows the tool palette and deletes itself. Without the folder it alerts and quits
 * instead.
 */
#include "app/wndInit.h"
#include "app/App.h"
#include "app/AppHooks.h"
#include "app/wndTools.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/ObjectExtends.h"
#include "platform/dialogs/WindowExtensions.h"
#include "platform/pictures/Pictures.h"

#include "systems/CSFiles.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace {
QPointer<wndInit>& instance()
{
    static QPointer<wndInit> w;
    return w;
}

// The bar: the picture "ibar" shown from its left edge up to the canvas's width.
class BarCanvas : public QWidget {
public:
    using QWidget::QWidget;
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Drawn at its natural size and clipped by the widget, so resizing the canvas is what
        // shows the progress.
        p.drawImage(0, 0, bar);
    }
private:
    const QImage bar = Pictures::Make(QStringLiteral("ibar"));
};

QString programFolder()
{
    // An empty folder makes tmrInit_Action treat the colour systems as missing.
    return CSFiles::xparent;
}
}

wndInit* wndInit::Get()
{
    if (!instance())
        instance() = new wndInit();
    return instance();
}

wndInit* wndInit::Existing() { return instance(); }

wndInit::wndInit()
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint), m_backdrop(Pictures::Make(QStringLiteral("iwtvr5_d")))
{
    setObjectName(QStringLiteral("wndInit"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("TAVORIN startet..."));
    setFixedSize(499, 360);
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    m_progress = new BarCanvas(this);
    m_progress->setObjectName(QStringLiteral("rctProgress"));
    // At x 80, y 336 and 400 pixels wide, the bar fills the place where the about box draws its
    // full bar.
    m_progress->setGeometry(80, 336, 400, 5);

    tmrInit.setObjectName(QStringLiteral("tmrInit"));
    tmrInit.setInterval(200);
    tmrInit.setSingleShot(true);
    connect(&tmrInit, &QTimer::timeout, this, &wndInit::tmrInit_Action);
    tmrReadyToWork.setObjectName(QStringLiteral("tmrReadyToWork"));
    // Set here and again after the scan, so the later value is the one used if SplashWaitMs
    // changes in between.
    tmrReadyToWork.setInterval(App::Get()->SplashWaitMs);
    connect(&tmrReadyToWork, &QTimer::timeout, this, &wndInit::tmrReadyToWork_Action);
    tmrClose.setObjectName(QStringLiteral("tmrClose"));
    tmrClose.setInterval(50);
    connect(&tmrClose, &QTimer::timeout, this, &wndInit::tmrClose_Action);

    // Opening: the bar is hidden and empty until the scan starts.
    m_progress->hide();
    m_progress->resize(0, 5);
    // Single shot: the start-up and scan run once, after the event loop has had 200 ms.
    tmrInit.start();
}

wndInit::~wndInit() = default;

bool wndInit::ready() const
{
    return readyToWork;
}

void wndInit::tmrInit_Action()
{
    // The program's start-up behind the splash is done before the scan.
    App::Get()->CompleteStartup();
    // The wait cursor covers the scan, and each way out of this method restores it once.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString root = programFolder();
    // With no program folder the path stays empty and fails the check below, as does a path that
    // is not a directory.
    const QString systems = root.isEmpty() ? QString() : QDir(root).filePath(QStringLiteral("Colour Systems"));
    CSFiles::CSystemsFolder = systems;
    if (systems.isEmpty() || !QFileInfo(systems).isDir()) {
        QApplication::restoreOverrideCursor();
        // The splash is hidden first, so it does not show with the alert or remain while the
        // program quits.
        hide();
        AppHooks::Alert(QStringLiteral("This application needs a valid folder with colour systems!\n"
                                       "The Colour Systems folder it's not in it's place!\n"
                                       "Please reinstall the application!"));
        AppHooks::Quit();
        return;
    }
    readyToWork = false;
    CSFiles::ProgressStrip strip;
    // The scan drives the bar through these callbacks. The 400 passed below equals the canvas's
    // full width.
    strip.setWidth = [this](int w) { m_progress->resize(w, m_progress->height()); };
    strip.show = [this] { m_progress->show(); };
    // repaint() paints at once, since the scan holds up the event loop that would run a queued
    // update.
    strip.repaintNow = [this] { m_progress->repaint(); };
    CSFiles::ScanAllSystemsWithProgress(systems, &strip, 400);
    // Print tables read at start-up and system files the scan could not read: said once.
    CSFiles::ReportDataProblems();
    tmrReadyToWork.setInterval(App::Get()->SplashWaitMs);
    // The ready timer repeats, but its first tick after readiness calls startFade, which stops it.
    tmrReadyToWork.start();
    const QString moods = QDir(root).filePath(QStringLiteral("Colour Mood Sets"));
    if (ObjectExtends::canbeCreatedAsNew(moods))
        QDir().mkdir(moods);
    // Only from here on can a click or the ready timer start the fade.
    readyToWork = true;
    QApplication::restoreOverrideCursor();
}

void wndInit::startFade()
{
    // Stopping the ready timer keeps its next tick from starting the fade again; the active check
    // keeps a running fade from restarting.
    tmrReadyToWork.stop();
    if (!tmrClose.isActive())
        tmrClose.start();
}

void wndInit::tmrReadyToWork_Action()
{
    if (ready())
        startFade();
}

void wndInit::mousePressEvent(QMouseEvent* e)
{
    // Clicks before the scan has ended do nothing.
    if (ready() && !tmrClose.isActive())
        startFade();
    e->ignore();
}

void wndInit::tmrClose_Action()
{
    if (alphaW > 0) {
        // The same fade as the about box: steps of 0.05 every 50 ms.
        alphaW = alphaW - 0.05;
        WindowExtensions::Alpha(this, float(alphaW));
    } else {
        tmrClose.stop();
        // The palette appears only after the fade ends; close() then deletes the splash through
        // WA_DeleteOnClose.
        wndTools::Get()->show();
        close();
    }
}

void wndInit::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, m_backdrop);
    // Painted fires on the first paint only; later repaints skip it.
    if (!m_painted) {
        m_painted = true;
        emit Painted();
    }
}
