#pragma once
#include "platform/scene3d/Scene3D.h"

#include <QColor>
#include <QString>
#include <cstdint>

// One colour as the 3D view holds it. The scene places it at
//   X = 0.5 a*, Y = 0.5 b*, Z = 0.64 L* - 16
// (GetPosition with ScenePositionScale and ScenePositionOffset), so the neutral axis runs
// along Z from -16 (L* 0) to 48 (L* 100) and a chroma of 100 lies 50 units from it.
class colorVector {
public:
    // iL is L* rounded (halves away from zero); iH and iC are 0.
    colorVector(double L, double a, double b, const QColor& c, const QString& name);
    // iL is L* with its fraction dropped; hue and chroma as given.
    colorVector(double L, double a, double b, const QColor& c, const QString& name, int32_t hue, int32_t chroma);

    Vector3D GetPosition(int32_t k) const;
    Vector3D GetPosition(const Vector3D& scale, const Vector3D& offset) const;

    double L = 0, a = 0, b = 0;
    QColor c;
    QString Name;
    int32_t iL = 0, iH = 0, iC = 0;
    double abChroma = 0;
};

inline constexpr Vector3D ScenePositionScale{0.5, 0.5, 0.64};
inline constexpr Vector3D ScenePositionOffset{0, 0, -16};
