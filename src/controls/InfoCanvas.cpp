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
        xpicture = ControlPaint::newImage(this, width(), 800);
    setAttribute(Qt::WA_OpaquePaintEvent);
    BuildInfo();
    emit Open();
}

void InfoCanvas::BuildInfo()
{
    if (!xpicture.isNull() && xpicture.deviceIndependentSize().width() != width() && width() > 0)
        xpicture = ControlPaint::newImage(this, width(), 800);
    if (!xpicture.isNull()) {
        ++mBuilds;
        const int W = qRound(xpicture.deviceIndependentSize().width());
        QPainter p(&xpicture);
        p.fillRect(0, 0, W, 800, Background);
        const QFont f = ControlPaint::font(mTextFont, mTextSize);
        p.setFont(f);
        p.setPen(Qt::black);
        const int wrap = W - mTextOffset - mInset;
        if (wrap > 0)
            p.drawText(QRect(mTextOffset, mInset, wrap, 800 - mInset), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, mText);
        const int side = mTextOffset - mInset - mGutter;
        if (!mIcon.isNull() && side > 0) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(QRect(mInset, mInset, side, side), mIcon);
        }
    }
    update();
}

void InfoCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!xpicture.isNull())
        p.drawImage(QPoint(0, 0), xpicture);
    else
        p.fillRect(rect(), Background);
}
