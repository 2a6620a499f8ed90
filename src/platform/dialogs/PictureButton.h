#pragma once
#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

// A small self-drawn push button for the shell's boxes, whose face is a strip of five
// frames of equal height stacked from top to bottom: normal, hover, pressed, disabled and
// the mask (black opaque, white transparent), as the common picture-strip button reads
// them. The face is scaled to the button's size. Assistive technology reads it as a button
// named by its caption, else its help tag, and presses it as a click does
// (PictureButtonAccessible).
class PictureButton : public QWidget {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);

    void setFaces(const QImage& strip);
    void ResetFace(const QImage& strip);   // a null strip gives a plain rounded face
    QImage GetFace() const;                 // the frame shown now, at the button's size
    QImage Faces() const { return m_strip; }

    void setCaption(const QString& caption);
    QString Caption() const { return m_caption; }
    void setHelpTag(const QString& tag) { setToolTip(tag); }
    QString HelpTag() const { return toolTip(); }
    void setTextSize(int pixels);
    void setCaptionAlign(int align) { m_align = align; update(); }  // 0 left, 1 centred
    void setCaptionColor(const QColor& c) { m_captionColor = c; update(); }
    void setTextXOffset(int x) { m_xOffset = x; update(); }
    void setBold(bool b) { m_bold = b; update(); }
    void setEraseBackground(bool b) { m_erase = b; }

    // Raises Action as a click would.
    void Push();

signals:
    void Action();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void changeEvent(QEvent*) override;

private:
    int frameIndex() const;
    QImage m_strip;
    QString m_caption;
    QColor m_captionColor = Qt::black;
    int m_textSize = 10;
    int m_align = 1;
    int m_xOffset = 0;
    bool m_bold = false;
    bool m_erase = true;
    bool m_hover = false;
    bool m_pressed = false;
};
