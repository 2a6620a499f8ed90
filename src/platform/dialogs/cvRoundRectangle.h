#pragma once
#include <QColor>
#include <QWidget>

// A filled and framed rounded rectangle over the control's whole area. Used as a progress
// bar: the host starts it at width 0 and widens it.
class cvRoundRectangle : public QWidget {
    Q_OBJECT
public:
    explicit cvRoundRectangle(QWidget* parent = nullptr);

    QColor ForeColor() const { return mForecolor; }
    void setForeColor(const QColor& c);
    QColor BorderColor() const { return mBordercolor; }
    void setBorderColor(const QColor& c);
    int BorderWidth() const { return mBorder; }
    void setBorderWidth(int w);          // 0 draws no border
    int CornerWidth() const { return mCornerwidth; }
    void setCornerWidth(int w);
    int CornerHeight() const { return mCornerheight; }
    void setCornerHeight(int h);

    int paintCount() const { return m_paints; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void redrawNow();
    QColor mForecolor = QColor(0, 0, 0);
    QColor mBordercolor = QColor(0, 0, 0);
    int mBorder = 0;
    int mCornerwidth = 0;
    int mCornerheight = 0;
    int m_paints = 0;
};
