/*
 * Computes Bradford chromatic adaptation between two whites. AdaptationMatrix maps both whites
 * through A to cone responses, scales A's columns by their ratios and multiplies by B to give K,
 * which Apply uses on a row vector. ToD50 and FromD50 build one white from chromaticity. The
 * member path, XYZtoD50Lab or D50LabToXYZ followed by ApplyCAT, stores the colour and whites in
 * fields and leaves the result in Xd, Yd and Zd.
 */
#include "colour/BradfordCAT.h"
#include "platform/text/NumberText.h"

#include <QStringList>

namespace {
// The values of the two matrix texts, in row order. Reading the texts gives exactly
// these doubles; they are kept as numbers so that a conversion parses nothing.
constexpr double A[9] = {0.8951, -0.7502, 0.0389, 0.2664, 1.7135, -0.0685, -0.1614, 0.0367, 1.0296};
constexpr double B[9] = {0.986993, 0.432305, -0.008529, -0.147054, 0.518360, 0.040043, 0.159963, 0.049291, 0.968487};
} // namespace

QString BradfordCAT::BradfordText()
{
    return QStringLiteral("0.8951;-0.7502;0.0389\r0.2664 ;1.7135 ;-0.0685  \r-0.1614;0.0367;1.0296");
}

QString BradfordCAT::InverseText()
{
    return QStringLiteral("0.986993;0.432305;-0.008529\r-0.147054;0.518360;0.040043\r0.159963;0.049291;0.968487");
}

void BradfordCAT::getMatrixcoeffs(const QString& text, double& m11, double& m12, double& m13, double& m21,
                                  double& m22, double& m23, double& m31, double& m32, double& m33)
{
    // Rows split on CR and values on ';'; a missing row or value leaves its entry 0.
    const QStringList rows = text.split(QChar(13));
    double v[9] = {};
    for (int r = 0; r < 3 && r < rows.size(); ++r) {
        const QStringList cols = rows[r].split(u';');
        for (int c = 0; c < 3 && c < cols.size(); ++c)
            v[3 * r + c] = NumberText::Val(cols[c]);
    }
    m11 = v[0], m12 = v[1], m13 = v[2], m21 = v[3], m22 = v[4], m23 = v[5], m31 = v[6], m32 = v[7], m33 = v[8];
}

std::array<double, 9> BradfordCAT::AdaptationMatrix(double Xws, double Yws, double Zws, double Xwd, double Ywd,
                                                    double Zwd)
{
    // Cone responses of both whites: [X Y Z] * A.
    const double rs = (Xws * A[0] + Yws * A[3]) + Zws * A[6];
    const double gs = (Xws * A[1] + Yws * A[4]) + Zws * A[7];
    const double bs = (Xws * A[2] + Yws * A[5]) + Zws * A[8];
    const double rd = (Xwd * A[0] + Ywd * A[3]) + Zwd * A[6];
    const double gd = (Xwd * A[1] + Ywd * A[4]) + Zwd * A[7];
    const double bd = (Xwd * A[2] + Ywd * A[5]) + Zwd * A[8];
    // A zero cone response of the source white makes a ratio infinite or NaN. With equal whites
    // every ratio is 1 and K = A * B, which is near identity only to B's six decimals.
    const double q[3] = {rd / rs, gd / gs, bd / bs};
    double P[9];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            P[3 * i + j] = A[3 * i + j] * q[j];
    std::array<double, 9> K{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            K[3 * i + j] = (P[3 * i] * B[j] + P[3 * i + 1] * B[3 + j]) + P[3 * i + 2] * B[6 + j];
    return K;
}

std::array<double, 9> BradfordCAT::ToD50(double x, double y)
{
    // White at Y = 1 from chromaticity: X = x / y, Z = (1 - x - y) / y, so y = 0 divides by zero.
    // D50's own x 0.3457, y 0.35854 gives about D50X and D50Z.
    return AdaptationMatrix(x / y, 1, ((1 - x) - y) / y, D50X, 1, D50Z);
}

std::array<double, 9> BradfordCAT::FromD50(double x, double y)
{
    return AdaptationMatrix(D50X, 1, D50Z, x / y, 1, ((1 - x) - y) / y);
}

void BradfordCAT::CalculateRGBsd()
{
    rs = (Xws * A[0] + Yws * A[3]) + Zws * A[6];
    gs = (Xws * A[1] + Yws * A[4]) + Zws * A[7];
    bs = (Xws * A[2] + Yws * A[5]) + Zws * A[8];
    rd = (Xwd * A[0] + Ywd * A[3]) + Zwd * A[6];
    gd = (Xwd * A[1] + Ywd * A[4]) + Zwd * A[7];
    bd = (Xwd * A[2] + Ywd * A[5]) + Zwd * A[8];
}

void BradfordCAT::CalculateMCoeffs(double& k11, double& k12, double& k13, double& k21, double& k22, double& k23,
                                   double& k31, double& k32, double& k33)
{
    // Fills the cone members from the current whites; AdaptationMatrix then works from the same
    // whites.
    CalculateRGBsd();
    const auto K = AdaptationMatrix(Xws, Yws, Zws, Xwd, Ywd, Zwd);
    k11 = K[0], k12 = K[1], k13 = K[2], k21 = K[3], k22 = K[4], k23 = K[5], k31 = K[6], k32 = K[7], k33 = K[8];
}

void BradfordCAT::ApplyCAT()
{
    std::array<double, 9> K;
    CalculateMCoeffs(K[0], K[1], K[2], K[3], K[4], K[5], K[6], K[7], K[8]);
    // Xs, Ys, Zs and both whites must be set first, as both public conversions do.
    Apply(K, Xs, Ys, Zs, Xd, Yd, Zd);
}

void BradfordCAT::XYZtoD50Lab(double X, double Y, double Z, double x, double y)
{
    Xs = X, Ys = Y, Zs = Z;
    Xws = x / y, Yws = 1, Zws = ((1 - x) - y) / y;
    Xwd = D50X, Ywd = 1, Zwd = D50Z;
    ApplyCAT();
}

void BradfordCAT::D50LabToXYZ(double X, double Y, double Z, double x, double y)
{
    Xs = X, Ys = Y, Zs = Z;
    Xws = D50X, Yws = 1, Zws = D50Z;
    Xwd = x / y, Ywd = 1, Zwd = ((1 - x) - y) / y;
    ApplyCAT();
}
