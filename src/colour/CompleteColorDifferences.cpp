#include "colour/CompleteColor.h"

#include <cmath>

using namespace ColorMath;

double CompleteColor::DeltaEHunter(const CompleteColor& other) const
{
    const double dL = mL - other.mL;
    const double da = a - other.a;
    const double db = b - other.b;
    return std::sqrt(dL * dL + da * da + db * db);
}

// CMC l:c, c = 1. Weights from the receiver: SL = 0.511 below L* 16, else
// 0.040975 L / (1 + 0.01765 L); SC = 0.0638 C / (1 + 0.0131 C) + 0.638;
// T by the hue band 164..345 (inclusive); SH = SC (F T + 1 - F).
double CompleteColor::DeltaECMC(const CompleteColor& other, int32_t l) const
{
    const double L1 = mL;
    const double C1 = C;
    const double H1 = H;
    const double dC = C1 - other.C;
    const double da = a - other.a;
    const double db = b - other.b;
    const double dH = std::sqrt(std::fabs(da * da + db * db - dC * dC));
    const double dL = L1 - other.mL;
    const double SL = L1 < 16 ? 0.511 : 0.040975 * L1 / (1 + 0.01765 * L1);
    const double SC = 0.0638 * C1 / (1 + 0.0131 * C1) + 0.638;
    double T;
    if (H1 >= 164 && H1 <= 345)
        T = 0.56 + std::fabs(0.2 * std::cos((H1 + 168) * kDiffDegToRad));
    else
        T = 0.36 + std::fabs(0.4 * std::cos((H1 + 35) * kDiffDegToRad));
    const double C4 = C1 * C1 * C1 * C1;
    const double F = std::sqrt(C4 / (C4 + 1900));
    const double SH = SC * ((F * T + 1) - F);
    const double tl = (dL / static_cast<double>(l)) / SL;
    const double tc = dC / SC;
    const double th = dH / SH;
    return std::sqrt((tl * tl + tc * tc) + th * th);
}

// CIEDE2000 (kL = kC = kH = 1) as this program has always computed it: degrees to
// radians by 0.01745329252, and the mean hue only ever gets 180 added (0 <= h' < 540),
// which leaves T unchanged and moves the rotation term by less than 1e-4 degrees.
double CompleteColor::DeltaECIE2000(const CompleteColor& other) const
{
    constexpr double k = kDiffDegToRad;
    constexpr double pow25_7 = 6103515625.0;
    const double L1 = mL, a1 = a, b1 = b, L2 = other.mL, a2 = other.a, b2 = other.b;
    const double Lbar = (L1 + L2) / 2;
    const double Cbar = (C + other.C) / 2;
    const double Cbar7 = std::pow(Cbar, 7);
    const double G = (1 - std::sqrt(Cbar7 / (Cbar7 + pow25_7))) / 2;
    const double a1p = a1 * (1 + G);
    const double a2p = a2 * (1 + G);
    const double C1p = std::sqrt(a1p * a1p + b1 * b1);
    const double C2p = std::sqrt(a2p * a2p + b2 * b2);
    const double Cbarp = (C1p + C2p) / 2;
    const double h1p = hueab(a1p, b1);
    const double h2p = hueab(a2p, b2);
    double hbar = (h1p + h2p) / 2;
    if (std::fabs(h1p - h2p) > 180)
        hbar += 180;
    const double T = 1 - 0.17 * std::cos((hbar - 30) * k) + 0.24 * std::cos(hbar * 0.03490658504)
        + 0.32 * std::cos((3 * hbar + 6) * k) - 0.20 * std::cos((4 * hbar - 63) * k);
    double dhp = h2p - h1p;
    if (std::fabs(dhp) > 180) {
        if (h1p < h2p)
            dhp -= 360;
        else
            dhp += 360;
    }
    const double dLp = L2 - L1;
    const double dCp = C2p - C1p;
    const double dHp = 2 * std::sqrt(C1p * C2p) * std::sin(dhp * 0.00872664626);
    const double Lm50 = (Lbar - 50) * (Lbar - 50);
    const double SL = 1 + 0.015 * Lm50 / std::sqrt(20 + Lm50);
    const double SC = 1 + 0.045 * Cbarp;
    const double SH = 1 + 0.015 * Cbarp * T;
    const double hd = hbar - 275;
    const double dTheta = 30 * std::exp(-(hd * hd) / 625);
    const double Cbarp7 = std::pow(Cbarp, 7);
    const double RC = std::sqrt(Cbarp7 / (Cbarp7 + pow25_7));
    const double RT = -2 * RC * std::sin(dTheta * 0.03490658504);
    const double xx = dLp / SL;
    const double yy = dCp / SC;
    const double zz = dHp / SH;
    return std::sqrt((xx * xx + yy * yy) + zz * zz + RT * yy * zz);
}

// Y = 100 ((L* + 16) / 116)^3 for every L* (no linear part: L* 0 gives 0.2624).
double CompleteColor::getContrast()
{
    Contrast = (mL + 16) / 116;
    Contrast = Contrast * Contrast * Contrast * 100;
    return Contrast;
}

double CompleteColor::DINContrast(double Yref)
{
    const double Y = getContrast();
    const double sum = Y + Yref;
    if (sum == 0)
        return 0;
    return std::fabs((Y - Yref) / sum);
}
