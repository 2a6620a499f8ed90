#pragma once
#include "colour/Matrix3x3.h"
#include <QString>
#include <cstdint>

// RGB-to-XYZ matrix M of a working space and its inverse, built from the xy
// chromaticities of the primaries and the white. Several steps are deliberately
// single precision (the inverses and the scale factors), so results are bit-exact
// only when the written order is kept.
//
// Each 3x3 group holds row i, column j in the field named <R|G|B for j><x|y|z for i>.
class Matrix {
public:
    Matrix(double xR, double yR, double xG, double yG, double xB, double yB, double xW, double yW);
    // From the text form of DisplayProfile::Debug.
    explicit Matrix(const QString& text);

    void SetNewInputs(const QString& text);

    // M (which = 0) or its inverse (other values), row by row, joined by ";".
    QString Debug(int32_t which) const;

    // Copy M and its inverse into ColorEngineSetup::rgb2xyz_3x3 / xyz2rgb_3x3.
    void GetRGB2XYZCoefficients() const;
    void GetXYZ2RGBCoefficients() const;

    Matrix3x3 RGB2XYZ() const;
    Matrix3x3 XYZ2RGB() const;

    // Single-precision scale factors of the primaries' columns.
    float ScaleR() const { return S_R; }
    float ScaleG() const { return S_G; }
    float ScaleB() const { return S_B; }

    // True when every entry of M and its inverse is finite.
    bool IsFinite() const;

protected:
    void Inverse(int32_t which);
    double Determinant(int32_t which) const;
    static double subDeterminant(double a, double b, double c, double d) { return a * d - b * c; }
    void CalculateRGBandXYZMatrix();

    double Rx = 0, Ry = 0, Rz = 0, Gx = 0, Gy = 0, Gz = 0, Bx = 0, By = 0, Bz = 0;
    double Wx = 0, Wy = 0, Wz = 0;
    double Vw = 0;
    double iRx = 0, iRy = 0, iRz = 0, iGx = 0, iGy = 0, iGz = 0, iBx = 0, iBy = 0, iBz = 0;
    double mRx = 0, mRy = 0, mRz = 0, mGx = 0, mGy = 0, mGz = 0, mBx = 0, mBy = 0, mBz = 0;
    double imRx = 0, imRy = 0, imRz = 0, imGx = 0, imGy = 0, imGz = 0, imBx = 0, imBy = 0, imBz = 0;
    float S_R = 0, S_G = 0, S_B = 0;

private:
    void setFromChromaticities(double xR, double yR, double xG, double yG, double xB, double yB,
                               double xW, double yW);
};
