/*
 * Paints a rounded rectangle that fills the widget, with an optional border stroke centred on its
 * edge. Each property setter repaints at once when the widget is visible, and paintEvent counts
 * its calls in m_paints.
 */
#include "platform/dialogs/cvRoundRectangle.h"

#include <QPainter>

cvRoundRectangle::cvRoundRectangle(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void cvRoundRectangle::redrawNow()
{
    // Every assignment redraws, also when the value is unchanged.
    if (isVisible())
        repaint();
}

void cvRoundRectangle::setForeColor(const QColor& c) { mForecolor = c; redrawNow(); }
void cvRoundRectangle::setBorderColor(const QColor& c) { mBordercolor = c; redrawNow(); }
void cvRoundRectangle::setBorderWidth(int w) { mBorder = w; redrawNow(); }
void cvRoundRectangle::setCornerWidth(int w) { mCornerwidth = w; redrawNow(); }
void cvRoundRectangle::setCornerHeight(int h) { mCornerheight = h; redrawNow(); }

void cvRoundRectangle::paintEvent(QPaintEvent*)
{
    // The counter is raised before the size check, so calls at zero width are counted too.
    ++m_paints;
    if (width() <= 0 || height() <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Corner ovals larger than the area are fitted into it.
    const qreal rx = std::min<qreal>(mCornerwidth / 2.0, width() / 2.0);
    const qreal ry = std::min<qreal>(mCornerheight / 2.0, height() / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(mForecolor);
    p.drawRoundedRect(QRectF(0, 0, width(), height()), rx, ry);
    if (mBorder > 0) {
        // A stroke is centred on its path, so the rectangle is inset by half the border to keep
        // the stroke inside: a 4-pixel border on a 100 by 20 widget is drawn on (2, 2, 96, 16).
        const qreal half = mBorder / 2.0;
        QPen pen(mBordercolor, mBorder);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(half, half, width() - mBorder, height() - mBorder), rx, ry);
    }
}
