#pragma once
#include <QString>
#include <array>

// Linear Bradford adaptation between a display white and D50, on row vectors:
// [rho gamma beta] = [X Y Z] * A and [X Y Z] = [rho gamma beta] * B, with the
// adaptation matrix K = A * diag(q) * B applied as [Xd Yd Zd] = [Xs Ys Zs] * K.
// B is the inverse of A given to six decimals only, so the two are not exact
// inverses. D50 is x 0.3457, y 0.35854 (Y = 1). No blue non-linearity.
class BradfordCAT {
public:
    double Xd = 0, Yd = 0, Zd = 0;

    // Both take and give XYZ; the names are historical.
    void XYZtoD50Lab(double X, double Y, double Z, double x, double y);
    void D50LabToXYZ(double X, double Y, double Z, double x, double y);

    // The matrix texts: rows joined by CR, values by ";".
    static QString BradfordText();
    static QString InverseText();
    static void getMatrixcoeffs(const QString& text, double& m11, double& m12, double& m13, double& m21,
                                double& m22, double& m23, double& m31, double& m32, double& m33);

    // K (row order) for a source and a destination white, each given as XYZ with Y = 1.
    static std::array<double, 9> AdaptationMatrix(double Xws, double Yws, double Zws, double Xwd, double Ywd,
                                                  double Zwd);
    // K from the white with chromaticity (x, y) to D50, and from D50 to that white.
    static std::array<double, 9> ToD50(double x, double y);
    static std::array<double, 9> FromD50(double x, double y);

    // [X Y Z] * K, each sum formed as (first + second) + third.
    static inline void Apply(const std::array<double, 9>& K, double X, double Y, double Z, double& Xo, double& Yo,
                             double& Zo)
    {
        Xo = (X * K[0] + Y * K[3]) + Z * K[6];
        Yo = (X * K[1] + Y * K[4]) + Z * K[7];
        Zo = (X * K[2] + Y * K[5]) + Z * K[8];
    }

    static constexpr double D50X = 0.9641880961677916;
    static constexpr double D50Z = 0.8249009873375354;

protected:
    void CalculateMCoeffs(double& k11, double& k12, double& k13, double& k21, double& k22, double& k23,
                          double& k31, double& k32, double& k33);
    void CalculateRGBsd();
    void ApplyCAT();

    double rs = 0, gs = 0, bs = 0, rd = 0, gd = 0, bd = 0;
    double Xs = 0, Ys = 0, Zs = 0;
    double Xws = 0, Yws = 0, Zws = 0, Xwd = 0, Ywd = 0, Zwd = 0;
};
