/*
 * Draws a grey panel with the caption in white, word-wrapped, into an image, then composes it with
 * a mask of one even grey level taken from the opacity, so the whole panel fades evenly. Setting
 * the caption or the opacity rebuilds the picture and repaints at once. A paint rebuilds it only
 * when the size changed or no image exists yet.
 */
#include "controls/blockCanvas.h"

#include "controls/ControlMath.h"
#include "controls/ControlPaint.h"

#include <QPainter>

using ControlMath::hex;
using ControlMath::whole;

blockCanvas::blockCanvas(QWidget* parent)
    : QWidget(parent)
{
}

void blockCanvas::setCaption(const QString& c)
{
    mCaption = c;
    Update(true);
}

void blockCanvas::setOpacity(int o)
{
    mOpacity = o;
    Update(true);
}

int blockCanvas::maskLevel() const
{
    // Opacities outside 0..100 are held at the nearer end.
    const int g = whole(255 - mOpacity * 2.55);
    // For example, opacity 40 gives 255 - 102 = 153 and opacity 100 gives 0.
    return g < 0 ? 0 : (g > 255 ? 255 : g);
}

void blockCanvas::Update(bool force)
{
    if (redraw(force))
        repaint();
}

bool blockCanvas::redraw(bool force)
{
    // A forced update makes a new image even at the same size.
    if (width() != w || height() != h || myface.isNull() || force) {
        w = width();
        h = height();
        myface = ControlPaint::newImage(this, w, h);
    }
    // Without an image nothing is composed, and the caller skips its repaint or paint.
    if (myface.isNull())
        return false;
    myface.fill(hex(0x999999));
    QPainter p(&myface);
    p.setPen(Qt::white);
    const QFont f = ControlPaint::font(QStringLiteral("System"), 12);
    p.setFont(f);
    const QFontMetrics fm(f);
    // The first line's baseline sits a third of the way down: height 60 and ascent 10 give top 10.
    const int top = whole(h / 3.0) - fm.ascent();
    QString text = mCaption;
    // CR LF and a lone CR both become LF, so each line break counts once.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    if (w > 20)
        p.drawText(QRect(10, top, w - 20, h - top), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    p.end();
    ControlPaint::MaskedPicture mp;
    mp.pic = myface;
    mp.mask = QImage(myface.size(), QImage::Format_RGB32);
    mp.mask.setDevicePixelRatio(myface.devicePixelRatio());
    const int g = maskLevel();
    mp.mask.fill(QColor(g, g, g));
    shown = mp.composed();
    return true;
}

void blockCanvas::paintEvent(QPaintEvent*)
{
    // Rebuilds only on a size change or a missing image, not on every paint.
    if ((width() != w || height() != h || myface.isNull()) && !redraw(false))
        return;
    QPainter p(this);
    p.drawImage(QPoint(0, 0), shown);
}
