/*
 * Holds one colour's L*a*b* values with its integer lightness and a*b* chroma, and turns them into
 * scene positions with a* and b* as X and Y and L* as height.
 */
#include "space3d/colorVector.h"

#include <cmath>

colorVector::colorVector(double L_, double a_, double b_, const QColor& c_, const QString& name)
    : L(L_), a(a_), b(b_), c(c_), Name(name), iL(int32_t(std::round(L_))), abChroma(std::sqrt(a_ * a_ + b_ * b_))
{
}

colorVector::colorVector(double L_, double a_, double b_, const QColor& c_, const QString& name, int32_t hue, int32_t chroma)
    : L(L_), a(a_), b(b_), c(c_), Name(name), iL(int32_t(std::trunc(L_))), iH(hue), iC(chroma),
      abChroma(std::sqrt(a_ * a_ + b_ * b_))
{
}

// a* and b* are multiplied by k while L* stays unscaled; for example, k 2 puts L* 50, a* 10, b*
// -20 at (20, -40, 50).
Vector3D colorVector::GetPosition(int32_t k) const { return {a * k, b * k, L}; }

Vector3D colorVector::GetPosition(const Vector3D& scale, const Vector3D& offset) const
{
    return {a * scale.X + offset.X, b * scale.Y + offset.Y, L * scale.Z + offset.Z};
}
