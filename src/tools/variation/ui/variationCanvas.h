#pragma once
#include "tools/variation/VariationField.h"

#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <optional>

class CompleteColor;

// The canvas of the colour variation window (557 x 456): the field of 132 variations
// around a centre colour, drawn from the layers of VariationField. It reports the
// variation under the mouse, rewrites the unit labels on every Reset, and announces a
// click on a variation in range, with Labs already holding it; the host adopts it.
// The host calls open() once, before the first Init or Reset.
class variationCanvas : public QWidget {
    Q_OBJECT
public:
    explicit variationCanvas(QWidget* parent = nullptr);

    void open();
    // Takes the colour's L*, a*, b* as the centre and rebuilds; step -1 keeps the widths.
    void Init(const CompleteColor& colour, double step, bool withEvents);
    // Takes each width that is not -1, announces the unit labels and rebuilds the field;
    // Updated follows when withEvents is true.
    void Reset(double lStep, double aStep, double bStep, bool withEvents);

    // The centre (0 L*, 1 a*, 2 b*).
    double Labs(int i) const { return i >= 0 && i < 3 ? field.Labs[std::size_t(i)] : 0; }
    const VariationField& Field() const { return field; }
    bool withEvents = true;

    // The mouse handlers, in canvas pixels; MouseDown answers whether it adopted. Every rebuild
    // reads the field again where the mouse last moved, until it leaves.
    void Event_MouseMove(int x, int y);
    bool Event_MouseDown(int x, int y);
    void Event_MouseUp(int x, int y);

signals:
    void BubbleMouseOver(double angle, double da, double db);
    void LabsOver(double L, double a, double b, int x, int y);
    void LabAxisRadius(const QStringList& L, const QStringList& A, const QStringList& B);
    void Updated();
    void IWantToChange(int x, int y);
    void MouseExit();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void report(int x, int y);
    void Update();

    VariationField field;
    bool pressTaken = false;
    // Where the mouse rests on the field; none once it has left.
    std::optional<QPoint> mouseAt;
};
