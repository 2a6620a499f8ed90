#pragma once
#include <QColor>
#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

// The colour sample swatch: one colour, or two side by side (compare mode).
// With isHLCMobile set, dragging over it shifts hue, lightness and chroma; the
// swatch reports each step's shift and the host decides what it does to its
// colour (usually answering with SetColor, which redraws the swatch).
//
// Hue is in degrees 0..360, lightness 0..100, chroma 0..135.
class colorSampleCanvas : public QWidget {
    Q_OBJECT
public:
    explicit colorSampleCanvas(QWidget* parent = nullptr);

    // The steps the framework's Open would run: colours to their defaults,
    // lock and two-colour state cleared, first drawing, double-click interval.
    void open();

    void SetColor(double hue, double lightness, double chroma, const QColor& colour, bool toSecond);
    void Lock(const QString& helpText);
    void Unlock(const QString& helpText);
    void Resize(int width, int height);
    void DrawMe();
    void SetUndefined();

    bool isLocked = false;
    QColor firstColor = QColor(0, 0, 0);
    QColor secondColor = QColor(0, 0, 0);
    bool secondInited = false;
    // The swatch as it paints now.
    QImage myPicture() const;
    QImage selectorIcon;
    bool isSingle = true;
    bool RoundMask = true;
    bool isHLCMobile = false;
    bool isRClick = false;
    bool DrawRightBorder = true;
    int doubleClickTime = 0;   // ticks of 1/60 s
    qint64 currentClickTicks = 0;
    bool liveUpdate = true;
    std::array<double, 4> hlcs {0, 0, 0, 0};
    bool isDRAGGING = false;

    // Press on a swatch that is not HLC-mobile; the answer decides whether drag
    // steps and the release follow. No handler counts as False.
    std::function<bool(int x, int y)> MouseDownHandler;

    // Ticks of 1/60 s since the program started; tests may replace it.
    static std::function<qint64()> TickSource;
    static qint64 Ticks();

    bool isHueMode() const { return isHue; }
    int lastW() const { return w; }
    int lastH() const { return h; }

signals:
    void DeltaHLC(double dH, double dL, double dC, bool live);
    void MouseUp(int x, int y);
    void DoubleClick();
    void DeltaHLCSoft(double dH, double dL, double dC, bool live);
    void FirstMouseDown();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

    qint64 lastClickTicks = 0;
    int lastClickX = 0;
    int lastClickY = 0;

private:
    bool hueModeFor(Qt::KeyboardModifiers mods) const;
    void moveHlcs(double dH, double dL, double dC);
    // What a drawing shows, taken when DrawMe is called: the swatch is drawn at its next
    // paint, as it looked then, so that several calls before a paint draw it once.
    struct Look {
        int w = 0, h = 0;
        qreal dpr = 1;
        QColor first, second;
        bool secondInited = false, isSingle = true, roundMask = true, rightBorder = true;
        bool locked = false, dragging = false, hue = false;
        std::array<double, 4> hlcs {0, 0, 0, 0};
        QImage selectorIcon;
        // The "undefined" chequers laid over the drawing, in turn: with the rounded outline or
        // not, at the swatch's size then.
        struct Undefined {
            bool round = true;
            QSize size;
        };
        std::vector<Undefined> undefined;
    };
    // The pixels of a drawing (null without a size): the swatch keeps what it shows, not its
    // picture, and makes the picture at each paint.
    static QImage draw(const Look& s);
    static void drawUndefined(QImage& picture, const Look::Undefined& u);
    void drawDue() const;
    static void drawOverlay(class QPainter& p, const Look& s);

    Look shown;
    Look due;
    bool hasDue = false;

    int mx = 0;
    int my = 0;
    bool isHue = false;
    bool wasDragged = false;
    bool pressTaken = false;     // the press was answered True: drags and release follow
    bool hasLastClick = false;   // a click without drag has been seen
    int w = 0;
    int h = 0;
};
