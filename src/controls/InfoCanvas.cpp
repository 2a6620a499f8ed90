/*
 * Keeps a panel's text and icon, redraws them into an offscreen picture whenever a setter changes
 * one, and paints that picture. open() makes the first picture at the widget's width. Until then,
 * setters only store their value and schedule a paint, which fills the background. Before every
 * paint and every read of the picture, a panel grown taller than its picture gets a new, taller
 * picture, redrawn with the background last used.
 */
#include "controls/InfoCanvas.h"

#include "controls/ControlPaint.h"

#include <QFontMetrics>
#include <QPainter>

InfoCanvas::InfoCanvas(QWidget* parent)
    : QWidget(parent)
{
}

void InfoCanvas::setText(const QString& t) { mText = t; BuildInfo(); }
void InfoCanvas::setTextOffset(int v) { mTextOffset = v; BuildInfo(); }
void InfoCanvas::setTextSize(int v) { mTextSize = v; BuildInfo(); }
void InfoCanvas::setTextFont(const QString& f) { mTextFont = f; BuildInfo(); }
void InfoCanvas::setIcon(const QImage& icon) { mIcon = icon; BuildInfo(); }
void InfoCanvas::setInset(int v) { mInset = v; BuildInfo(); }
void InfoCanvas::setGutter(int v) { mGutter = v; BuildInfo(); }

void InfoCanvas::setWSize(int v)
{
    mWsize = v;
    // Only a change of width rebuilds; an equal width leaves the picture as it is.
    if (width() != v) {
        resize(v, height());
        BuildInfo();
    }
}

void InfoCanvas::UpdateTo(const QString& text, const QImage& icon)
{
    mText = text;
    mIcon = icon;
    BuildInfo();
}

void InfoCanvas::open()
{
    emit BeforeOpen();
    if (width() > 0)
        xpicture = ControlPaint::newImage(this, width(), pictureHeight());
    setAttribute(Qt::WA_OpaquePaintEvent);
    BuildInfo();
    emit Open();
}

int InfoCanvas::pictureHeight() const { return qBound(1, height(), 800); }

void InfoCanvas::BuildInfo()
{
    // A picture made at another width is replaced at the new width; a width of zero keeps the old
    // picture.
    if (!xpicture.isNull() && xpicture.deviceIndependentSize().width() != width() && width() > 0)
        xpicture = ControlPaint::newImage(this, width(), pictureHeight());
    if (!xpicture.isNull())
        draw(Background);
    update();
}

void InfoCanvas::draw(const QColor& background)
{
    ++mBuilds;
    drawnBackground = background;
    // Laid out on 800 pixels of height, of which the picture holds what the panel shows.
    const int W = qRound(xpicture.deviceIndependentSize().width());
    QPainter p(&xpicture);
    p.fillRect(0, 0, W, 800, background);
    const QFont f = ControlPaint::font(mTextFont, mTextSize);
    p.setFont(f);
    p.setPen(Qt::black);
    // Text wraps within the width left after the offset and the right inset, e.g. width 200,
    // offset 40, inset 4 gives 156; at zero or less no text is drawn.
    const int wrap = W - mTextOffset - mInset;
    if (wrap > 0)
        p.drawText(QRect(mTextOffset, mInset, wrap, 800 - mInset), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, mText);
    // Side of the icon square, e.g. offset 40, inset 4, gutter 6 gives 30; with no room left the
    // icon is skipped.
    const int side = mTextOffset - mInset - mGutter;
    if (!mIcon.isNull() && side > 0) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(mInset, mInset, side, side), mIcon);
    }
}

void InfoCanvas::fitPicture()
{
    // Grown taller than its picture, the panel shows more of the same drawing.
    if (!xpicture.isNull() && pictureHeight() > qRound(xpicture.deviceIndependentSize().height())) {
        xpicture = ControlPaint::newImage(this, qRound(xpicture.deviceIndependentSize().width()), pictureHeight());
        draw(drawnBackground);
    }
}

QImage InfoCanvas::picture() const
{
    // Casting away const lets a read still get a picture as tall as the panel.
    const_cast<InfoCanvas*>(this)->fitPicture();
    return xpicture;
}

void InfoCanvas::paintEvent(QPaintEvent*)
{
    fitPicture();
    QPainter p(this);
    if (!xpicture.isNull())
        p.drawImage(QPoint(0, 0), xpicture);
    else
        p.fillRect(rect(), Background);
}
