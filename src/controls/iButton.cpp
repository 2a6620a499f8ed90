/*
 * A picture button drawn from a strip of five stacked frames: 0 normal, 1 under the pointer, 2
 * pressed, 3 disabled and 4 the mask. startPicture and buildMask size the face and mask. setIcon
 * paints a frame with its caption, borders and optional menu arrow into xIcon, and compose joins
 * face and mask at the next paint. Mouse presses and Click both go through pressBody and
 * releaseBody. A sticky button holds Value 1 while pressed, and with HasMenu an arrow zone at the
 * right opens a menu built from MenuEntries.
 */
#include "controls/iButton.h"

#include "controls/ControlMath.h"
#include "controls/ControlPaint.h"
#include "controls/iButtonAccessible.h"
#include "platform/pictures/Pictures.h"

#include <QAccessible>
#include <QCursor>
#include <QMenu>

#include <QMouseEvent>
#include <QPainter>

#include <utility>

using ControlMath::hex;
using ControlMath::whole;

iButton* iButton::Make(QWidget* parent, const QString& name, const QString& face, const QRect& geometry)
{
    // open is not called here, and until startPicture runs setIcon has nothing to draw into.
    auto* b = new iButton(parent);
    b->setObjectName(name);
    b->Faces = Pictures::GetFrames(face);
    b->setGeometry(geometry);
    return b;
}

iButton::iButton(QWidget* parent)
    : QWidget(parent)
{
    // Tracking lets mouseMoveEvent see moves with no button held, for the menu arrow's highlight
    // and MouseMove.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover, false);
    // The first button tells assistive technology how to read every picture button.
    ButtonAccessible::Install<iButtonAccessible, iButton>();
}

void iButton::setCaption(const QString& caption)
{
    mCaption = caption;
    setIcon(mxstate, true);
    ButtonAccessible::AnnounceTexts(this);
}

void iButton::setBold(bool bold)
{
    mBold = bold;
    setIcon(mxstate, true);
}

void iButton::setCaptionColor(const QColor& c)
{
    mCaptioncolor = c;
    setIcon(mxstate, true);
}

void iButton::setiEnabled(bool enabled)
{
    if (enabled != mEnabled) {
        mEnabled = enabled;
        setEnabled(enabled);
        if (!enabled)
            setIcon(3, true);
        else if (Sticky)
            setIcon(Value * 2, true);
        else
            setIcon(0, true);
    }
    // EnabledStatusChanged is emitted on every call, even when nothing changed.
    emit EnabledStatusChanged();
}

void iButton::buildMask()
{
    const int W = width(), H = height();
    // The fast path needs a face of exactly the control's size at ratio 1 and a strip of at least
    // five frames; otherwise the mask is painted.
    if (!Faces.isNull() && AutoresizeFace && W == fWidth && H == mfHeight && devicePixelRatioF() == 1 &&
        Faces.height() >= 5 * mfHeight) {
        // A mask frame of the button's own size in an opaque strip is the mask as it stands.
        const QImage faces = Faces.withFrame(4);
        if (faces.format() == QImage::Format_RGB32) {
            xMask = ControlPaint::GreyLevels(faces.copy(0, 4 * mfHeight, fWidth, mfHeight));
            return;
        }
    }
    QImage mask = ControlPaint::newImage(this, W, H);
    mask.fill(Qt::white);
    QPainter p(&mask);
    if (!Faces.isNull()) {
        const QImage faces = Faces.withFrame(4);
        const QRect src(0, mfHeight * 4, fWidth, mfHeight);
        if (AutoresizeFace) {
            p.drawImage(QRect(0, 0, W, H), faces, src);
        } else {
            p.drawImage(QPoint(0, 0), faces, src);
            // Without autoresize the frame is drawn at its own size, and its rightmost 20 columns
            // are stretched over the rest of the width.
            p.drawImage(QRect(fWidth, 0, W, mfHeight), faces, QRect(fWidth - 20, mfHeight * 4, 20, mfHeight));
        }
    } else {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(0, 0, W, H), 4, 4);
    }
    p.end();
    xMask = ControlPaint::GreyLevels(mask);
}

void iButton::startPicture()
{
    const int W = qMax(1, width()), H = qMax(1, height());
    xIcon = ControlPaint::newImage(this, W, H);
    xIcon.fill(Qt::white);
    // The size and ratio are kept because compose takes xIcon away and setIcon must rebuild it.
    iconPixels = xIcon.size();
    iconRatio = xIcon.devicePixelRatio();
    if (!Faces.isNull()) {
        fWidth = Faces.width();
        mfHeight = whole(Faces.height() / 5.0);
    } else {
        fWidth = W;
        mfHeight = H;
    }
}

void iButton::open()
{
    startPicture();
    const int W = qMax(1, width()), H = qMax(1, height());
    // Opening builds the mask from frame 4 scaled to the control, whatever AutoresizeFace says.
    const bool keep = AutoresizeFace;
    AutoresizeFace = true;
    buildMask();
    AutoresizeFace = keep;
    mxstate = -1;
    mxmState = 0;
    menux = W - 14;
    // The arrow zone's corner: a 100 by 24 button gives menux 86 and menuy 8.
    menuy = whole(H / 2.0 - 4);
    mcheckedMenu = 0;
    // The button ends enabled whatever its design-time setting; one not enabled yet draws its
    // face once, as it becomes enabled.
    if (mEnabled)
        setIcon(isEnabled() ? Value * 2 : 3, false);
    setiEnabled(true);
    emit Open();
}

QFont iButton::CaptionFont(int k) const
{
    const QFont f = ControlPaint::font(TextFont, TextSize, mBold || (BoldWhenPressed && k == 2));
    if (!FitCaption)
        return f;
    // The room starts where setIcon puts a left-aligned caption (height plus TextXOffset), so only
    // that alignment loses width.
    const int start = CaptionAlign == 0 ? height() + TextXOffset : 0;
    // The captions fitted to their room are known ones (the harmony window's tabs); its tests
    // show the few-step search choosing what stepping down chooses for each of them.
    return ControlPaint::NarrowedInFewSteps(f, mCaption, width() - start - 1);
}

void iButton::setIcon(int k, bool force)
{
    if (k == mxstate && !force)
        return;
    mxstate = k;
    if (iconPixels.isEmpty())
        return;
    if (xIcon.isNull()) {
        xIcon = QImage(iconPixels, QImage::Format_RGB32);
        xIcon.setDevicePixelRatio(iconRatio);
    }
    const int W = width(), H = height();
    xIcon.fill(Qt::white);
    QPainter p(&xIcon);
    if (!Faces.isNull() && fWidth > 0 && mfHeight > 0) {
        const QImage faces = Faces.withFrame(k);
        const QRect src(0, mfHeight * k, fWidth, mfHeight);
        if (AutoresizeFace) {
            p.drawImage(QRect(0, 0, W, H), faces, src);
        } else {
            p.drawImage(QPoint(0, 0), faces, src);
            p.drawImage(QRect(fWidth, 0, W, mfHeight), faces, QRect(fWidth - 20, mfHeight * k, 20, mfHeight));
        }
    }
    if (!mCaption.trimmed().isEmpty()) {
        const QFont f = CaptionFont(k);
        p.setFont(f);
        p.setPen(isEnabled() ? mCaptioncolor : hex(0x7F7F7F));
        const QFontMetricsF fm(f);
        const int tw = whole(fm.horizontalAdvance(mCaption));
        int x = 0;
        switch (CaptionAlign) {
        case 0: x = H + TextXOffset; break;
        // Example: width 100, text 40 wide and offset 0 give x 29.
        case 1: x = whole((W - tw) / 2.0 - 1 + TextXOffset); break;
        case 2: x = W - tw - TextXOffset; break;
        default: x = 0; break;
        }
        const int y = whole(xIcon.deviceIndependentSize().height() / 2.0 + fm.ascent() / 2.0 - 1 + TextYOffset);
        p.drawText(QPoint(x, y), mCaption);
    }
    p.setPen(hex(0x949494));
    if (borderRight)
        p.drawLine(W - 1, 0, W - 1, H);
    if (borderTop)
        p.drawLine(0, 0, W, 0);
    if (borderBottom)
        p.drawLine(0, H - 1, W, H - 1);
    if (borderLeft)
        p.drawLine(0, 0, 0, H);
    if (HasMenu) {
        // mxmState 0 is normal, 1 is the pointer on the arrow and 2 is the menu open. The arrow
        // darkens while the menu is open, and states 1 and 2 draw a frame round it.
        if (mxmState == 0 || mxmState == 1)
            arrowColor = hex(0x949494);
        else if (mxmState == 2)
            arrowColor = hex(0x656565);
        p.setPen(arrowColor);
        p.drawLine(W - 11, whole(H / 2.0 - 1), W - 5, whole(H / 2.0 - 1));
        p.drawLine(W - 10, whole(H / 2.0), W - 6, whole(H / 2.0));
        p.drawLine(W - 9, whole(H / 2.0 + 1), W - 7, whole(H / 2.0 + 1));
        p.drawLine(W - 8, whole(H / 2.0 + 2), W - 8, whole(H / 2.0 + 2));
        if (mxmState > 0)
            p.drawRect(W - 13, whole(H / 2.0 - 3), 10, 7);
    }
    p.end();
    Update();
}

void iButton::Update()
{
    // The face and its mask are put together at the next paint: a button that changes its
    // face several times before it shows (opening, enabling, captions) composes it once.
    composeDue = true;
    update();
}

void iButton::compose()
{
    if (!composeDue)
        return;
    composeDue = false;
    // Without a face picture nothing changed since the last composition.
    if (xIcon.isNull())
        return;
    ControlPaint::MaskedPicture mp;
    // The face is moved out, so setIcon must rebuild xIcon, and a compose without a new face keeps
    // the last one shown.
    mp.pic = std::exchange(xIcon, QImage());
    mp.mask = xMask;
    shown = mp.composed();
}

QImage iButton::GetFace() const
{
    // Pending changes are composed first, so the caller gets the face as the next paint would show
    // it.
    const_cast<iButton*>(this)->compose();
    return shown;
}

void iButton::paintEvent(QPaintEvent*)
{
    compose();
    if (shown.isNull())
        return;
    QPainter p(this);
    p.drawImage(QPoint(0, 0), shown);
}

bool iButton::inArrowZone(int x, int y) const
{
    // Strict bounds: for menux 86 and menuy 8 the zone is x 87..98, y 9..17.
    return menux < x && x < menux + 13 && menuy < y && y < menuy + 10;
}

void iButton::mousePressEvent(QMouseEvent* e)
{
    pressTaken = false;
    if (e->button() != Qt::LeftButton)
        return;
    const int x = whole(e->position().x()), y = whole(e->position().y());
    // A sticky button's arrow opens the menu only while the button is pressed; any other press
    // goes to the body.
    if (HasMenu && (!Sticky || Value == 1) && inArrowZone(x, y)) {
        ShowMenu();
        return;
    }
    pressBody();
}

void iButton::pressBody()
{
    if (Sticky) {
        // A pressed sticky button that may be unpressed is unpressed now and can report Unpressed
        // at the release. Any other sticky press sets Value 1 and emits QuickPressed at once,
        // leaving pressTaken false so the release is ignored.
        if (Value == 1 && CanUnpress) {
            Value = 0;
            setIcon(0, false);
            pressTaken = true;
            announceChecked();
        } else {
            Value = 1;
            setIcon(2, true);
            announceChecked();
            emit QuickPressed();
        }
        return;
    }
    setIcon(2, false);
    pressTaken = true;
}

void iButton::mouseMoveEvent(QMouseEvent* e)
{
    const int x = whole(e->position().x()), y = whole(e->position().y());
    if (pressTaken && (e->buttons() & Qt::LeftButton)) {
        // Strict bounds: the edge pixels count as outside.
        const bool inside = 0 < x && x < width() && 0 < y && y < height();
        // The only sticky press that takes the press is one that unpressed the button; it shows
        // frame 0 inside and frame 2 outside.
        if (Sticky && CanUnpress) {
            if (inside)
                setIcon(Value == 1 ? 2 : 0, false);
            else
                setIcon(Value == 1 ? 0 : 2, false);
        } else {
            setIcon(inside ? 2 : 0, false);
        }
        return;
    }
    if (e->buttons() != Qt::NoButton)
        return;
    if (HasMenu) {
        const int st = inArrowZone(x, y) ? 1 : 0;
        // The face is redrawn only when the arrow highlight changes.
        if (st != mxmState) {
            mxmState = st;
            setIcon(mxstate, true);
        }
    } else {
        emit MouseMove(x, y);
    }
}

void iButton::mouseReleaseEvent(QMouseEvent* e)
{
    if (!pressTaken || e->button() != Qt::LeftButton)
        return;
    pressTaken = false;
    const int x = whole(e->position().x()), y = whole(e->position().y());
    releaseBody(0 < x && x < width() && 0 < y && y < height());
}

void iButton::releaseBody(bool inside)
{
    // A release outside the button emits nothing; the face is restored either way.
    if (inside) {
        if (!Sticky)
            emit Action();
        else if (Value == 1)
            emit Pressed();
        else
            emit Unpressed();
    }
    if (!isEnabled())
        setIcon(3, false);
    else if (Sticky)
        setIcon(Value != 0 ? 2 : 0, false);
    else
        setIcon(0, false);
}

void iButton::Click()
{
    // A disabled button ignores Click; an enabled one runs the same press and release as the
    // mouse, with the release counted as inside.
    if (!isEnabled())
        return;
    pressTaken = false;
    pressBody();
    // A sticky button pressed at once has nothing more to do at the release.
    if (!pressTaken)
        return;
    pressTaken = false;
    releaseBody(true);
}

void iButton::enterEvent(QEnterEvent*)
{
    if (isEnabled() && !Sticky)
        setIcon(1, false);
    emit MouseEnter();
}

void iButton::leaveEvent(QEvent*)
{
    if (!isEnabled())
        setIcon(3, false);
    else if (Sticky)
        setIcon(Value == 0 ? 0 : 2, false);
    else
        setIcon(0, false);
    // The first setIcon is skipped when the frame did not change, so the arrow highlight is
    // cleared by a forced redraw.
    mxmState = 0;
    setIcon(mxstate, true);
}

// Push emits Action only, with no face change and no enabled check.
void iButton::Push() { emit Action(); }

bool iButton::event(QEvent* e)
{
    // The tooltip names a button without caption and describes one with it.
    if (e->type() == QEvent::ToolTipChange)
        ButtonAccessible::AnnounceTexts(this);
    return QWidget::event(e);
}

void iButton::announceChecked()
{
    // Only sticky buttons have a checked state, and nothing is sent while no assistive technology
    // listens.
    if (!Sticky || !QAccessible::isActive())
        return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void iButton::RefreshTest()
{
    // Forces a redraw of frame 0, or 3 when disabled, whatever Value is.
    mxstate = -1;
    setIcon(isEnabled() ? 0 : 3, false);
}

void iButton::ResetFace(const Pictures::Frames& strip)
{
    Faces = strip;
    // A button without a strip takes 200 by 24 before its picture is sized.
    if (strip.isNull())
        resize(200, 24);
    startPicture();
    // Unlike open, the mask follows AutoresizeFace as it stands.
    buildMask();
    mxstate = -1;
    setIcon(isEnabled() ? 0 : 3, false);
}

void iButton::PressSticky(bool report)
{
    if (!Sticky)
        return;
    Value = 1;
    setIcon(2, false);
    announceChecked();
    if (report)
        emit Pressed();
}

void iButton::Unpress(bool report)
{
    if (!Sticky)
        return;
    Value = 0;
    setIcon(0, false);
    announceChecked();
    if (report)
        emit Unpressed();
}

void iButton::ShowMenu()
{
    if (!HasMenu)
        return;
    delete xmenu;
    xmenu = new QMenu(this);
    // Entries are separated by '|', and each action's data is its index. An empty MenuEntries
    // still gives one empty entry.
    const QStringList fields = MenuEntries.split(QLatin1Char('|'));
    for (int i = 0; i < fields.size(); ++i) {
        QAction* a = xmenu->addAction(fields[i]);
        a->setData(i);
        a->setCheckable(true);
        // A check mark beyond the last entry shows nowhere.
        a->setChecked(i == mcheckedMenu);
    }
    mxmState = 2;
    setIcon(mxstate, true);
    QAction* chosen = ControlPaint::execMenu(*xmenu, QCursor::pos());
    if (chosen) {
        const int tag = chosen->data().toInt();
        emit MenuChanged(chosen->text(), tag);
        mcheckedMenu = tag;
    } else {
        // A dismissed menu reports an empty text and -1, and the checked entry stays as it was.
        emit MenuChanged(QString(), -1);
    }
    mxmState = 0;
    setIcon(mxstate, true);
}

void iButton::ChangeVisibilityTo(bool visible, bool update)
{
    // Nothing happens when the button is already in the asked state.
    if (!isHidden() == visible)
        return;
    setVisible(visible);
    if (update)
        Update();
}
