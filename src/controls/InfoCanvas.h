#pragma once
#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

// A panel of word-wrapped text starting at TextOffset, with an optional icon
// squeezed into the square (Inset, Inset) of side TextOffset - Inset - Gutter.
// It lays its drawing out on its width and a fixed 800 pixels of height, and keeps of it a
// picture of what it shows (its height, up to 800 pixels).
// Call open() once after placing it; setters redraw from then on.
class InfoCanvas : public QWidget {
    Q_OBJECT
public:
    explicit InfoCanvas(QWidget* parent = nullptr);

    QColor Background = QColor(0xFF, 0xFF, 0xFF);  // takes effect at the next rebuild

    QString Text() const { return mText; }
    void setText(const QString& t);
    int TextOffset() const { return mTextOffset; }
    void setTextOffset(int v);
    int TextSize() const { return mTextSize; }
    void setTextSize(int v);
    QString TextFont() const { return mTextFont; }
    void setTextFont(const QString& f);
    QImage Icon() const { return mIcon; }
    void setIcon(const QImage& icon);
    int Inset() const { return mInset; }
    void setInset(int v);
    int Gutter() const { return mGutter; }
    void setGutter(int v);
    int WSize() const { return mWsize; }
    void setWSize(int v);

    void UpdateTo(const QString& text, const QImage& icon);
    void open();
    // The picture the panel paints (null before opening).
    QImage picture() const;
    int buildCount() const { return mBuilds; }

signals:
    void BeforeOpen();
    void Open();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void BuildInfo();
    int pictureHeight() const;
    void fitPicture();
    void draw(const QColor& background);

    QImage xpicture;
    QColor drawnBackground;   // the background the picture was drawn with
    QString mText;
    int mTextOffset = 0, mTextSize = 0;
    QString mTextFont;
    QImage mIcon;
    int mInset = 0, mGutter = 0, mWsize = 0;
    int mBuilds = 0;
};
