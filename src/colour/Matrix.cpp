/*
 * Builds a working space's RGB-to-XYZ matrix M and its inverse from xy chromaticities. Each
 * primary's xyz column forms P. Inverting P and applying it to the white's XYZ gives one scale
 * factor per primary. M is P with its columns scaled by these factors, and M is then inverted in
 * turn. Every constructor and SetNewInputs ends in setFromChromaticities, which runs these steps
 * in that fixed order.
 */
#include "colour/Matrix.h"
#include "colour/ColorEngineSetup.h"
#include "platform/text/NumberText.h"

#include <QStringList>
#include <cmath>

Matrix::Matrix(double xR, double yR, double xG, double yG, double xB, double yB, double xW, double yW)
{
    setFromChromaticities(xR, yR, xG, yG, xB, yB, xW, yW);
}

Matrix::Matrix(const QString& text) { SetNewInputs(text); }

void Matrix::setFromChromaticities(double xR, double yR, double xG, double yG, double xB, double yB, double xW,
                                   double yW)
{
    Rx = xR;
    Ry = yR;
    // z is 1 - x - y; red at 0.64, 0.33 gives Rz = 0.03.
    Rz = (1 - xR) - yR;
    Gx = xG;
    Gy = yG;
    Gz = (1 - xG) - yG;
    Bx = xB;
    By = yB;
    Bz = (1 - xB) - yB;
    Wx = xW;
    Wy = yW;
    Wz = (1 - xW) - yW;
    // Multiplying the white's x, y, z by 1/yW scales its Y to 1. For 0.3127, 0.329 this gives X ≈
    // 0.9505.
    Vw = 1 / yW;
    CalculateRGBandXYZMatrix();
}

void Matrix::SetNewInputs(const QString& text)
{
    // Line k holds "x;y" of white, red, green, blue; missing parts read as 0.
    const QStringList lines = text.split(QChar(13));
    double v[8] = {};
    for (int k = 0; k < 4; ++k) {
        const QString line = k < lines.size() ? lines[k] : QString();
        const QStringList parts = line.split(u';');
        // QString::split always returns at least one element, even for an empty line, so parts[0]
        // exists.
        v[2 * k] = NumberText::Val(parts[0]);
        v[2 * k + 1] = parts.size() > 1 ? NumberText::Val(parts[1]) : 0;
    }
    // The text lists white first, but setFromChromaticities takes the primaries first and the
    // white last.
    setFromChromaticities(v[2], v[3], v[4], v[5], v[6], v[7], v[0], v[1]);
}

double Matrix::Determinant(int32_t which) const
{
    // Left to right: each product, then the running sum term by term.
    if (which == 0)
        return Rx * Gy * Bz + Gx * By * Rz + Bx * Ry * Gz - Bx * Gy * Rz - Gx * Ry * Bz - Rx * Gz * By;
    return mRx * mGy * mBz + mGx * mBy * mRz + mBx * mRy * mGz - mBx * mGy * mRz - mGx * mRy * mBz
        - mRx * mGz * mBy;
}

// which = 0 inverts P into the i fields; any other value inverts M into the im fields.
void Matrix::Inverse(int32_t which)
{
    // Entries, determinant and its reciprocal are single precision; the adjugate
    // products are formed in double from the single values.
    const bool p = which == 0;
    const float fRx = static_cast<float>(p ? Rx : mRx), fRy = static_cast<float>(p ? Ry : mRy),
                fRz = static_cast<float>(p ? Rz : mRz);
    const float fGx = static_cast<float>(p ? Gx : mGx), fGy = static_cast<float>(p ? Gy : mGy),
                fGz = static_cast<float>(p ? Gz : mGz);
    const float fBx = static_cast<float>(p ? Bx : mBx), fBy = static_cast<float>(p ? By : mBy),
                fBz = static_cast<float>(p ? Bz : mBz);
    // The determinant comes from the double fields, not from the single copies above, and is
    // rounded only afterwards.
    const float det = static_cast<float>(Determinant(which));
    // A zero determinant, as with three collinear primaries, makes this reciprocal infinite, so
    // the entries become infinite or NaN. IsFinite then reports it.
    const float f = static_cast<float>(1.0 / static_cast<double>(det));
    const double fd = f;
    // Each entry is a 2x2 cofactor of the single-precision entries, multiplied by 1/det; together
    // they form the adjugate scaled into the inverse.
    const double rx = subDeterminant(fGy, fBy, fGz, fBz) * fd;
    const double ry = subDeterminant(fBy, fRy, fBz, fRz) * fd;
    const double rz = subDeterminant(fRy, fGy, fRz, fGz) * fd;
    const double gx = subDeterminant(fBx, fGx, fBz, fGz) * fd;
    const double gy = subDeterminant(fRx, fBx, fRz, fBz) * fd;
    const double gz = subDeterminant(fGx, fRx, fGz, fRz) * fd;
    const double bx = subDeterminant(fGx, fBx, fGy, fBy) * fd;
    const double by = subDeterminant(fBx, fRx, fBy, fRy) * fd;
    const double bz = subDeterminant(fRx, fGx, fRy, fGy) * fd;
    if (p) {
        iRx = rx, iRy = ry, iRz = rz, iGx = gx, iGy = gy, iGz = gz, iBx = bx, iBy = by, iBz = bz;
    } else {
        imRx = rx, imRy = ry, imRz = rz, imGx = gx, imGy = gy, imGz = gz, imBx = bx, imBy = by, imBz = bz;
    }
}

void Matrix::CalculateRGBandXYZMatrix()
{
    Inverse(0);
    // The inverse of P applied to the white's XYZ (Y = 1), rounded to single.
    S_R = static_cast<float>(((iRx * Wx + iGx * Wy) + iBx * Wz) * Vw);
    S_G = static_cast<float>(((iRy * Wx + iGy * Wy) + iBy * Wz) * Vw);
    S_B = static_cast<float>(((iRz * Wx + iGz * Wy) + iBz * Wz) * Vw);
    // The factors are read back from the single-precision fields, so M carries the rounded scales.
    const double sr = S_R, sg = S_G, sb = S_B;
    // Scaling each primary's column by its factor makes RGB 1, 1, 1 map to the white with Y = 1,
    // up to single rounding.
    mRx = sr * Rx;
    mRy = sr * Ry;
    mRz = sr * Rz;
    mGx = sg * Gx;
    mGy = sg * Gy;
    mGz = sg * Gz;
    mBx = sb * Bx;
    mBy = sb * By;
    mBz = sb * Bz;
    // Inverse(1) reads the m fields, so it must come after they are filled.
    Inverse(1);
}

Matrix3x3 Matrix::RGB2XYZ() const
{
    Matrix3x3 m;
    // a12 = mGx: column 2 is green and row 1 is x, following the field naming.
    m.a11 = mRx;
    m.a12 = mGx;
    m.a13 = mBx;
    m.a21 = mRy;
    m.a22 = mGy;
    m.a23 = mBy;
    m.a31 = mRz;
    m.a32 = mGz;
    m.a33 = mBz;
    return m;
}

Matrix3x3 Matrix::XYZ2RGB() const
{
    Matrix3x3 m;
    m.a11 = imRx;
    m.a12 = imGx;
    m.a13 = imBx;
    m.a21 = imRy;
    m.a22 = imGy;
    m.a23 = imBy;
    m.a31 = imRz;
    m.a32 = imGz;
    m.a33 = imBz;
    return m;
}

// Both methods overwrite shared ColorEngineSetup matrices that every later conversion reads.
void Matrix::GetRGB2XYZCoefficients() const { ColorEngineSetup::rgb2xyz_3x3 = RGB2XYZ(); }
void Matrix::GetXYZ2RGBCoefficients() const { ColorEngineSetup::xyz2rgb_3x3 = XYZ2RGB(); }

QString Matrix::Debug(int32_t which) const
{
    const Matrix3x3 m = which == 0 ? RGB2XYZ() : XYZ2RGB();
    const double v[9] = {m.a11, m.a12, m.a13, m.a21, m.a22, m.a23, m.a31, m.a32, m.a33};
    QString s;
    for (int i = 0; i < 9; ++i) {
        if (i)
            s += u';';
        s += NumberText::Str(v[i]);
    }
    return s;
}

// Only M and its inverse are checked; P and its inverse are not.
bool Matrix::IsFinite() const
{
    const double v[] = {mRx, mRy, mRz, mGx, mGy, mGz, mBx, mBy, mBz,
                        imRx, imRy, imRz, imGx, imGy, imGz, imBx, imBy, imBz};
    for (double d : v)
        if (!std::isfinite(d))
            return false;
    return true;
}
