/*
 * Draws a button from a five-frame picture strip, or as a plain rounded face when there is no
 * strip, with an optional caption. The enabled, hover and pressed state picks the frame. Releasing
 * the left button inside the button, or calling Push while enabled, emits Action. Caption and tool
 * tip changes are announced to assistive technology through ButtonAccessible.
 */
#include "platform/dialogs/PictureButton.h"
#include "platform/dialogs/PictureButtonAccessible.h"

#include <QMouseEvent>
#include <QPainter>

PictureButton::PictureButton(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
    // The first button tells assistive technology how to read every box's button.
    ButtonAccessible::Install<PictureButtonAccessible, PictureButton>();
}

void PictureButton::setFaces(const QImage& strip) { ResetFace(strip); }

void PictureButton::ResetFace(const QImage& strip)
{
    m_strip = strip;
    update();
}

void PictureButton::setCaption(const QString& caption)
{
    m_caption = caption;
    update();
    ButtonAccessible::AnnounceTexts(this);
}

void PictureButton::setTextSize(int pixels)
{
    m_textSize = pixels;
    update();
}

int PictureButton::frameIndex() const
{
    // Frames: 0 normal, 1 hover, 2 pressed under the pointer, 3 disabled. A press whose pointer
    // has left shows frame 0, matching mouseReleaseEvent, which only acts inside the button.
    if (!isEnabled())
        return 3;
    if (m_pressed && m_hover)
        return 2;
    if (m_hover)
        return 1;
    return 0;
}

QImage PictureButton::GetFace() const
{
    // A widget with no area still gets a 1 x 1 image, so the painter has a valid target.
    const QSize sz = size().isEmpty() ? QSize(1, 1) : size();
    QImage out(sz, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_strip.isNull()) {
        // Plain rounded face.
        p.setRenderHint(QPainter::Antialiasing);
        const int f = frameIndex();
        const QColor fill = f == 3 ? QColor(0xE4, 0xE6, 0xE9) : f == 2 ? QColor(0xC9, 0xCE, 0xD4)
                          : f == 1 ? QColor(0xF4, 0xF6, 0xF8) : QColor(0xEC, 0xEE, 0xF1);
        p.setPen(QColor(0xA8, 0xAE, 0xB6));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(0.5, 0.5, sz.width() - 1, sz.height() - 1), 5, 5);
    } else {
        // Frames are drawn over white; the fifth frame is the mask (black opaque, white clear).
        const int fh = m_strip.height() / 5;
        const QRect src(0, frameIndex() * fh, m_strip.width(), fh);
        QImage face(sz, QImage::Format_ARGB32);
        face.fill(Qt::white);
        QPainter fp(&face);
        fp.setRenderHint(QPainter::SmoothPixmapTransform);
        fp.drawImage(QRect(QPoint(0, 0), sz), m_strip, src);
        fp.end();
        QImage mask(sz, QImage::Format_RGB32);
        mask.fill(Qt::white);
        QPainter mp(&mask);
        mp.setRenderHint(QPainter::SmoothPixmapTransform);
        mp.drawImage(QRect(QPoint(0, 0), sz), m_strip, QRect(0, 4 * fh, m_strip.width(), fh));
        mp.end();
        // Alpha is 255 minus the mask's grey: black gives 255 (opaque), white gives 0 (clear), and
        // grey 128 gives 127. Scaled mask edges yield partial alpha. Colours stay straight because
        // face is ARGB32, and drawing it converts them into the premultiplied output.
        for (int y = 0; y < sz.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(face.scanLine(y));
            const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
            for (int x = 0; x < sz.width(); ++x)
                line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), 255 - qGray(m[x]));
        }
        p.drawImage(0, 0, face);
    }
    return out;
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, GetFace());
    if (m_caption.isEmpty() || m_textSize <= 0)
        return;
    QFont f = font();
    f.setPixelSize(m_textSize);
    f.setBold(m_bold);
    p.setFont(f);
    p.setPen(isEnabled() ? m_captionColor : QColor(0x90, 0x90, 0x90));
    QRect r = rect();
    // m_align 1 centres the caption. Any other value left-aligns it, starting m_xOffset pixels in.
    if (m_align == 1) {
        p.drawText(r, Qt::AlignCenter, m_caption);
    } else {
        r.setLeft(m_xOffset);
        p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft, m_caption);
    }
}

void PictureButton::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        // Setting hover too makes the pressed frame show at once, even without an earlier enter
        // event.
        m_pressed = true;
        m_hover = true;
        update();
    }
}

void PictureButton::mouseReleaseEvent(QMouseEvent* e)
{
    // A release with no press that began here does nothing. Action fires only if the pointer is
    // still inside at release.
    if (e->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    update();
    if (rect().contains(e->position().toPoint()))
        emit Action();
}

void PictureButton::enterEvent(QEnterEvent*)
{
    m_hover = true;
    update();
}

void PictureButton::leaveEvent(QEvent*)
{
    m_hover = false;
    update();
}

bool PictureButton::event(QEvent* e)
{
    // The help tag names a button without caption and describes one with it.
    if (e->type() == QEvent::ToolTipChange)
        ButtonAccessible::AnnounceTexts(this);
    return QWidget::event(e);
}

void PictureButton::changeEvent(QEvent* e)
{
    // Enabling or disabling switches the frame and the caption colour, so the button is repainted.
    if (e->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(e);
}

void PictureButton::Push()
{
    // Triggers the button from code without any press, but never while it is disabled.
    if (isEnabled())
        emit Action();
}
