#pragma once
#include <QColor>
#include <QImage>
#include <QString>
#include <QVector>
#include <QWidget>

#include <array>

// The variation curve editor: one curve of up to 21 knobs per component (0 hue,
// 1 lightness, 2 chroma) on a square canvas. The harmony's own component starts on the
// rising diagonal, the two others as flat lines at the input colour's levels. Dragging a
// knob reports the offset it stands for (ModifierChanged); the own curve must keep rising,
// the others stay between 15 and h - 15 pixels.
//
// Positions are whole pixels of the canvas (origin top left, y down). The value string of
// StoreVALUES/RestoreVALUES holds the 21 stored y positions of each component, joined by
// "." and the three parts by "|"; "x" on reading keeps a knob where it is.
class modifierCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPoints = 21;

    explicit modifierCanvas(QWidget* parent = nullptr);

    // type, two fixed levels of the other components, the component shown, the lightness
    // and chroma spans, the number of intervals (colours - 1, at most 19), the reference
    // point (-1 none) and a stored value string.
    void Init(int type, int level1, int level2, int component, int lightSpan, int chromaSpan, int intervals,
              int lockedStep, const QString& values);
    int GetControlPoint(int x, int y) const;
    void ChangeModifierType(int component);
    void SetColors(const QVector<QColor>& colours);
    void ResetIntervals(int span);
    QString StoreVALUES();
    void RestoreVALUES(const QString& text);
    void Update();

    int steps() const { return mSteps; }
    int modifierType() const { return mModifierType; }
    int harmonieType() const { return mHarmonieType; }
    int lockedIndex() const { return mLockedIndex; }
    int overIndex() const { return mOverIndex; }
    bool isDragging() const { return mDragging; }
    double dragAdjuster() const { return mDragAdjuster; }
    double corrector() const { return mCorrector; }
    QPoint knob(int i) const;
    // The editor as it shows it.
    const QImage& picture();

    // The mouse steps, callable by tests with canvas coordinates.
    bool MouseDown(int x, int y);
    void MouseMove(int x, int y);
    void MouseDrag(int x, int y);
    void MouseUp();
    void MouseExit();

signals:
    void ModifierChanged(int index, int value, int component);
    void initRuns();
    void IndexSelected(int index);
    void ValuesRestored();
    void ValuesStored(const QString& values);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent*) override;

private:
    using Row = std::array<int, kPoints>;
    void UpdateModifiersByType();
    Row* storedY(int component);
    Row* storedX(int component);

    // What the last Update asked to show, drawn into cvPic at the next paint.
    struct DrawState {
        Row x{}, y{};
        std::array<QColor, kPoints> colours;
        int steps = 0;
        int over = -1;
        int locked = -1;
        bool dragging = false;
        QSize size;
        QColor window;
    };
    void drawPending();
    DrawState shownState;
    bool pendingDraw = false;
    QImage cvPic;
    int mSteps = 0;
    int my = 0;
    Row pHx{}, pHy{}, pLx{}, pLy{}, pCx{}, pCy{}, pX{}, pY{};
    int mOverIndex = 0;
    bool mDragging = false;
    int dragY = 0;
    int mLockedIndex = 0;
    int mModifierType = 0;
    int mHarmonieType = 0;
    int h = 0;
    double adjuster = 0;
    double modifierValue = 0;
    double mDragAdjuster = 0;
    std::array<QColor, kPoints> knobColors;
    double mCorrector = 0;
    std::array<int, 4> pFixed{};
    bool pressTaken = false;
};
