#pragma once
#include <QColor>
#include <QPainterPath>
#include <QWidget>

#include <array>
#include <optional>

// The tone-curve plot of the display profile window: two grey axes with arrowheads, the
// curve as one cubic Bézier through control points taken from the function at 0.3 and
// 0.6, and for a parametric curve the name and formula of its ICC function type.
class gammaPlot : public QWidget {
    Q_OBJECT
public:
    explicit gammaPlot(QWidget* parent = nullptr);

    double gamma = -1; // -1 until Init has set a curve, then -2
    QColor gammaColor = QColor(0, 255, 0);
    std::optional<QPainterPath> xcurve;
    std::array<double, 7> xParameters{};
    int xType = 0;

    void Event_Open() { gamma = -1; }
    void Init(const std::array<double, 7>& parameters, int type, const QColor& colour);
    void Draw();

    // The caption lines of a function type (none for a type above 4).
    static QStringList Captions(int type);

protected:
    void paintEvent(QPaintEvent*) override;
};
