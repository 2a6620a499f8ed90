/*
 * Manages a single tool window that paints one colour field or two, optionally with two bold
 * labels, beside the window named in caller. The instance lives behind a guarded pointer: Get
 * creates one when none exists, and because the window deletes itself on close, the pointer clears
 * and the next Get builds a fresh one. Colours come in through UpdateTo, which stores them and the
 * title and calls Colorize to redraw the off-screen face image; paintEvent only copies that image.
 * A 100 ms timer closes the view once caller is gone or hidden, and repaints while F5 is held,
 * which an application-wide event filter tracks.
 */
#include "platform/dialogs/wndFullScreen.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/PictureButton.h"
#include "platform/pictures/Pictures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace {
QPointer<wndFullScreen>& instance()
{
    // A function-local static; the QPointer turns null when the window is deleted.
    static QPointer<wndFullScreen> w;
    return w;
}
}

wndFullScreen* wndFullScreen::Get()
{
    if (!instance()) {
        instance() = new wndFullScreen();
    }
    return instance();
}

wndFullScreen* wndFullScreen::Existing() { return instance(); }

bool wndFullScreen::OnAir()
{
    const wndFullScreen* view = instance();
    // False when there is no instance, and also after closeEvent has run but before the deferred
    // deletion.
    return view && view->FullscreenOnAir;
}

QRect wndFullScreen::ScreenFull()
{
    QScreen* s = QGuiApplication::primaryScreen();
    // Without a primary screen, the fixed area 0, 0, 1280, 1024 is returned.
    return s ? s->geometry() : QRect(0, 0, 1280, 1024);
}

QRect wndFullScreen::ScreenAvailable()
{
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1280, 1024);
}

wndFullScreen::wndFullScreen() : QWidget(nullptr, Qt::Tool)
{
    setObjectName(QStringLiteral("wndFullScreen"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(600, 380);
    setMinimumSize(120, 120);
    setMaximumSize(32000, 32000);
    setWindowTitle(QString());

    m_expand = new PictureButton(this);
    m_expand->setObjectName(QStringLiteral("expandcollapse"));
    // The starting spot is the 600 by 380 size less a 5-pixel margin and the 24-pixel button;
    // resizeEvent moves the button with each resize.
    m_expand->setGeometry(571, 351, 24, 24);
    m_expand->setFaces(Pictures::Get(QStringLiteral("fsexpand24")));
    nameExpandButton();
    connect(m_expand, &PictureButton::Action, this, &wndFullScreen::expandcollapse_Action);

    tmrClose.setObjectName(QStringLiteral("tmrClose"));
    tmrClose.setInterval(100);
    connect(&tmrClose, &QTimer::timeout, this, &wndFullScreen::tmrClose_Action);

    // Opening.
    FullscreenOnAir = true;
    w = width();
    h = height();
    // The face is black at the opening size until the first colours arrive.
    face = QImage(w, h, QImage::Format_RGB32);
    face.fill(Qt::black);
    tmrClose.start();
    // Filtering every application event lets F5 be seen whichever widget has focus.
    qApp->installEventFilter(this);
}

wndFullScreen::~wndFullScreen() = default;

void wndFullScreen::closeEvent(QCloseEvent* e)
{
    // The flag drops at close, before the deferred deletion, so OnAir is false at once.
    FullscreenOnAir = false;
    tmrClose.stop();
    QWidget::closeEvent(e);
}

void wndFullScreen::placeBeside(int width)
{
    const QRect C = caller->frameGeometry();
    const QRect S = ScreenFull();
    int left;
    // The view goes right of the caller when it fits before the screen's right edge, else to its
    // left. With the caller at x 100 and 800 wide on a 1920 screen, a 240-wide view goes at 900,
    // 15 pixels below the caller's top and 15 pixels shorter.
    if (C.left() + C.width() < S.width() - width)
        left = C.left() + C.width();
    else
        left = C.left() - width;
    setGeometry(left, C.top() + 15, width, C.height() - 15);
}

void wndFullScreen::SetSize(int width, int placement, bool din)
{
    // Without a caller nothing is placed and isDIN keeps its old value.
    if (!caller)
        return;
    const QRect C = caller->frameGeometry();
    const QRect S = ScreenFull();
    switch (placement) {
    case 0:
        placeBeside(width);
        break;
    case 1: {
        const int top = C.top() + C.height() + 15;
        // Below the caller, at the caller's width, from 15 pixels under it down to 80 pixels above
        // the screen's bottom: with the caller at top 100 and 500 high on a 1080 screen, the view
        // gets top 615 and height 385.
        setGeometry(C.left(), top, C.width(), S.height() - top - 80);
        break;
    }
    case 2: {
        // Left of the caller when the view's left edge would stay above 0, else right of the
        // caller.
        const int left = C.left() - width > 0 ? C.left() - width : C.left() + C.width();
        setGeometry(left, C.top() + 15, width, C.height() - 15);
        break;
    }
    default:
        // Other placement values move nothing but still set isDIN.
        break;
    }
    isDIN = din;
}

void wndFullScreen::Colorize()
{
    // The image is remade only when the widget's size changed, and at least 1 by 1 so that a zero
    // size still yields an image.
    if (face.isNull() || width() != w || height() != h) {
        w = width();
        h = height();
        face = QImage(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    }
    if (face.isNull())
        return;
    QPainter p(&face);
    if (isDouble) {
        // Two colours split at the middle, and the right fill runs 10 pixels past the width,
        // clipped by the image: for w 601, c1 covers columns 0 to 299 and c2 starts at 300.
        const int half = int(w / 2.0);
        p.fillRect(QRect(0, 0, half, h), c1);
        p.fillRect(QRect(half, 0, int(w / 2.0 + 10), h), c2);
    } else {
        p.fillRect(QRect(0, 0, w, h), c1);
    }
    if (isDIN) {
        const QString title = windowTitle();
        // The title is split at '•': the first part is the left label and the second the right; a
        // title without '•' leaves the right label empty.
        const QStringList parts = title.split(u'•');
        DIN1text = parts.value(0);
        DIN2text = parts.size() > 1 ? parts.at(1) : QString();
        QFont f = font();
        f.setPixelSize(16);
        f.setBold(true);
        p.setFont(f);
        const QFontMetrics fm(f);
        // The baseline lies one ascent below the middle, so the text tops sit at mid-height; each
        // label is centred on a quarter point and drawn in the other field's colour.
        const int base = int(h / 2.0) + fm.ascent();
        p.setPen(c2);
        p.drawText(int(w / 4.0 - fm.horizontalAdvance(DIN1text) / 2.0), base, DIN1text);
        p.setPen(c1);
        p.drawText(int(3 * w / 4.0 - fm.horizontalAdvance(DIN2text) / 2.0), base, DIN2text);
    }
    p.end();
    // update queues a repaint, which copies face to the window.
    update();
}

void wndFullScreen::UpdateTo(const QString& title, const QColor& colour)
{
    c1 = colour;
    setWindowTitle(title);
    Colorize();
}

void wndFullScreen::UpdateTo(const QString& title, const QColor& colour1, const QColor& colour2)
{
    c1 = colour1;
    c2 = colour2;
    setWindowTitle(title);
    Colorize();
}

void wndFullScreen::expandcollapse_Action()
{
    // Expanding fills the available screen area and raises the maximum size to it; collapsing
    // returns to a 240-wide column beside the caller.
    if (!State) {
        const QRect A = ScreenAvailable();
        setMaximumSize(A.width(), A.height());
        setGeometry(A);
        m_expand->ResetFace(Pictures::Get(QStringLiteral("fscollapse24")));
        State = true;
    } else {
        if (caller)
            placeBeside(240);
        m_expand->ResetFace(Pictures::Get(QStringLiteral("fsexpand24")));
        State = false;
    }
    nameExpandButton();
}

void wndFullScreen::nameExpandButton()
{
    // The button shows only a symbol: assistive technology reads what a press does now.
    m_expand->setAccessibleName(State ? QStringLiteral("Ansicht verkleinern")
                                      : QStringLiteral("Ansicht vergrößern"));
}

void wndFullScreen::tmrClose_Action()
{
    // This also closes the view when the caller was deleted, since the QPointer is then null.
    if (!caller || !caller->isVisible()) {
        close();
        return;
    }
    if (m_f5Down)
        repaint();
}

bool wndFullScreen::eventFilter(QObject* o, QEvent* e)
{
    // The view repaints while F5 is held; only keys that reach this program count.
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_F5 && !k->isAutoRepeat())
            m_f5Down = e->type() == QEvent::KeyPress;
    }
    // The base result is returned, so no key is consumed here.
    return QWidget::eventFilter(o, e);
}

void wndFullScreen::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The button stays 5 pixels from the bottom-right corner; Colorize then remakes face at the
    // new size.
    m_expand->move(width() - 5 - 24, height() - 5 - 24);
    Colorize();
}

void wndFullScreen::paintEvent(QPaintEvent*)
{
    if (face.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, face);
}
