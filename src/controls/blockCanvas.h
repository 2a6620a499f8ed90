#pragma once
#include <QImage>
#include <QString>
#include <QWidget>

// A translucent grey (&h999999) panel with white word-wrapped text, laid over
// other content. Opacity is in percent (0 invisible, 100 opaque).
class blockCanvas : public QWidget {
    Q_OBJECT
public:
    explicit blockCanvas(QWidget* parent = nullptr);

    QString Caption() const { return mCaption; }
    void setCaption(const QString& c);
    int Opacity() const { return mOpacity; }
    void setOpacity(int o);
    void Update(bool force);
    // Grey level of the mask: 0 opaque, 255 invisible.
    int maskLevel() const;
    QImage picture() const { return shown; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool redraw(bool force);

    QImage myface;
    QImage shown;
    QString mCaption;
    int mOpacity = 0;
    int w = 0, h = 0;
};
