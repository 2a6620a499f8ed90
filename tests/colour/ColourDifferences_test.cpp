/*
 * Checks the colour difference formulas and the hue and luminance helpers of CompleteColor,
 * EasyColor and ColorMath against worked values, a published table and a reference form of
 * CIEDE2000. Colours are built as L*a*b* through the lab helper. Differences are read back through
 * DeltaE (squared, CIE94 style), DeltaEHunter, DeltaECMC and DeltaECIE2000. Random inputs come
 * from fixed-seed generators, so any failure repeats.
 */
#include "ColourTestSupport.h"
#include "colour/ColorMath.h"
#include "colour/EasyColor.h"

#include <array>
#include <cmath>
#include <random>
#include <cstdio>

namespace {

// Builds a colour from L*, a*, b* through SetTo, with no label.
CompleteColor lab(double L, double a, double b)
{
    CompleteColor c;
    c.SetTo(QStringLiteral("L*a*b*"), L, a, b, QString());
    return c;
}

class ColourDifferences : public ColourEngineTest {};

TEST_F(ColourDifferences, WorkedValues)
{
    const struct {
        const char* what;
        double L1, a1, b1, L2, a2, b2;
        double want;
        double tol;
    } squared94[] = {
        {"lightness counts half", 50, 0, 0, 40, 0, 0, 25, 1e-12},
        {"grey receiver weights nothing", 50, 0, 0, 40, 3, 4, 50, 1e-12},
        {"chromatic receiver", 40, 3, 4, 50, 0, 0, 41.6597, 5e-5},
        {"itself", 62, -8, 45, 62, -8, 45, 0, 0},
    };
    // DeltaE gives the squared difference with L* halved and chroma divided by 1 + 0.045 C of the
    // receiving colour. A difference of 10 in L* gives (10/2)^2 = 25, and from 50 0 0 to 40 3 4 it
    // adds 5^2 = 25 for 50. From 40 3 4 (C 5, weight 1.225) it adds (5/1.225)^2 = 16.66, giving
    // 41.6597.
    for (const auto& c : squared94) {
        const CompleteColor r = lab(c.L1, c.a1, c.b1);
        EXPECT_NEAR(r.DeltaE(c.L2, c.a2, c.b2), c.want, c.tol) << c.what;
        // Passing a colour gives the same result as passing its three numbers.
        EXPECT_NEAR(r.DeltaE(lab(c.L2, c.a2, c.b2)), c.want, c.tol) << c.what;
    }

    // Hunter here is the plain distance: sqrt(10^2 + 3^2 + 4^2) = sqrt(125) = 11.1803.
    EXPECT_NEAR(lab(50, 0, 0).DeltaEHunter(lab(40, 3, 4)), 11.1803, 5e-5);

    const struct {
        double L1, a1, b1, L2, a2, b2;
        int l;
        double want;
    } cmc[] = {
        {50, 20, 0, 50, 10, 0, 2, 6.0639},
        {50, 20, 0, 40, 20, 0, 2, 4.5943},
        {50, 20, 0, 40, 20, 0, 1, 9.1885},
        {10, 0, 0, 12, 0, 0, 1, 3.9139}, // L* below 16: SL = 0.511
    };
    // For a pure L* difference CMC gives dL/(l SL). At L* 50, SL = 0.040975*50/(1 + 0.01765*50) =
    // 1.0883, so 10/(2*1.0883) = 4.5943, and twice that for l = 1. Below 16, 2/0.511 = 3.9139.
    for (const auto& c : cmc)
        EXPECT_NEAR(lab(c.L1, c.a1, c.b1).DeltaECMC(lab(c.L2, c.a2, c.b2), c.l), c.want, 5e-5)
            << c.L1 << " " << c.a1 << " " << c.b1 << " l " << c.l;

    const struct {
        double L1, a1, b1, L2, a2, b2, want;
    } de2000[] = {
        {50, 2.6772, -79.7751, 50, 0, -82.7485, 2.0425},
        {50, -1, 2, 50, 0, 0, 2.3669},
        {50, 2.5, 0, 50, 0, -2.5, 4.3065},
        {50, 2.49, -0.001, 50, -2.49, 0.0009, 7.1792},
    };
    // Pairs from the published table in the last test, held here to 5e-5.
    for (const auto& c : de2000)
        EXPECT_NEAR(lab(c.L1, c.a1, c.b1).DeltaECIE2000(lab(c.L2, c.a2, c.b2)), c.want, 5e-5) << c.L1 << " " << c.a1;
}

// The hue band of CMC includes both ends, 164 and 345. The weighting jumps at a bound, so a
// difference taken exactly at the bound must match the one just inside the band and not the
// one just outside. The colours are set through HLC so that the stored hue is exactly the bound.
TEST_F(ColourDifferences, CMCHueBandBounds)
{
    // The receiver is set through HLC with hue h; the other colour is a fixed offset from it in
    // L*, a* and b*.
    const auto cmc = [](double h) {
        CompleteColor r;
        r.SetTo(QStringLiteral("HLC"), h, 50, 30, QString());
        return r.DeltaECMC(lab(45, r.a + 3, r.b - 2), 2);
    };
    const double step = 1e-7;
    for (const double h : {164.0, 345.0}) {
        // One step of 1e-7 towards the inside of the band: upward from 164, downward from 345.
        const double inward = h < 180 ? step : -step;
        const double atBound = cmc(h), inside = cmc(h + inward), outside = cmc(h - inward);
        // The gap between just outside and just inside must exceed 1e-4, so the bound really is
        // crossed.
        EXPECT_GT(std::fabs(outside - inside), 1e-4) << "no jump at hue " << h;
        EXPECT_NEAR(atBound, inside, 1e-6) << "hue " << h;
    }
}

TEST_F(ColourDifferences, HueOfAPoint)
{
    const struct {
        double a, b, h;
    } cases[] = {{1, 1, 45}, {1, -1, 315}, {0, 1, 90}, {0, -1, 270}, {-1, 1, 135},
                 {-1, -1, 225}, {-1, 0, 180}, {1, 0, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        // HueAngle works in degrees from 0 up to 360 and gives 0 at the origin; the inline form
        // must agree within 1e-13 on these points.
        EXPECT_NEAR(ColorMath::HueAngle(c.a, c.b), c.h, 5e-11) << c.a << " " << c.b;
        EXPECT_NEAR(ColorMath::HueAngleInline(c.a, c.b), c.h, 1e-13) << c.a << " " << c.b;
    }
    // The inline arc tangent against the library's, over every quadrant, each of its three
    // argument ranges and their borders, tiny and huge ratios.
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int i = 0; i < 200000; ++i) {
        // Magnitudes of a from e^-20 to e^20 against b in -1..1 give ratios from tiny to huge.
        const double scale = std::exp(u(rng) * 20);
        double a = u(rng) * scale, b = u(rng);
        // One draw in four puts b/a within 1e-12 of 0.66 or 2.41421356..., the range borders named
        // above.
        if (i % 4 == 1)
            b = a * (i % 8 == 1 ? 0.66 : 2.41421356237309504880) * (1 + u(rng) * 1e-12);
        const double want = ColorMath::HueAngle(a, b);
        // The tolerance is relative, 4e-15, for angles above 1 degree and absolute below.
        ASSERT_NEAR(ColorMath::HueAngleInline(a, b), want, 4e-15 * std::max(want, 1.0)) << a << " " << b;
    }
}

TEST_F(ColourDifferences, LuminanceAndDINContrast)
{
    const struct {
        double L, Y;
    } cases[] = {{100, 100}, {50, 18.4187}, {0, 0.2624}};
    // Y = ((L + 16)/116)^3 * 100 with no linear part: L* 50 gives 18.4187, and L* 0 gives
    // (16/116)^3 * 100 = 0.2624.
    for (const auto& c : cases)
        EXPECT_NEAR(lab(c.L, 0, 0).getContrast(), c.Y, 5e-5) << c.L;
    CompleteColor c = lab(50, 10, 10);
    // DINContrast(100) = (100 - 18.4187)/(100 + 18.4187) = 0.6889 for a colour of Y 18.4187; a*
    // and b* do not change Y.
    EXPECT_NEAR(c.DINContrast(100), 0.6889, 5e-5);
    EXPECT_NEAR(CompleteColorTestAccess::Contrast(c), 18.4187, 5e-5);
    // Contrast against its own luminance is exactly 0.
    EXPECT_EQ(c.DINContrast(c.getContrast()), 0);
}

TEST_F(ColourDifferences, ReverseFormWeightsByTheArgument)
{
    const CompleteColor reference = lab(40, 3, 4);
    const EasyColor system(50, 0, 0, QStringLiteral("s"));
    // DeltaEReverse on the system colour weights by the reference passed in, so it must equal the
    // reference's DeltaE towards the system colour bit for bit; 41.6597 is the chromatic-receiver
    // value above.
    EXPECT_EQ(system.DeltaEReverse(reference.L(), reference.a, reference.b), reference.DeltaE(system.L, system.a, system.b));
    EXPECT_NEAR(system.DeltaEReverse(40, 3, 4), 41.6597, 5e-5);
}

// Sharma, Wu and Dalal (2005), "The CIEDE2000 color-difference formula: implementation
// notes, supplementary test data and mathematical observations", Table 1: all 34 pairs,
// in both argument orders. The program's variant differs from the paper in its angle
// constant (0.01745329252) and in always adding 180 to the mean hue; neither moves a
// result of the table by 1e-4, so all pairs are held to the paper's values.
TEST_F(ColourDifferences, CIEDE2000AgainstSharmaWuDalal)
{
    const struct {
        double L1, a1, b1, L2, a2, b2, dE;
    } pairs[] = {
        {50.0000, 2.6772, -79.7751, 50.0000, 0.0000, -82.7485, 2.0425},
        {50.0000, 3.1571, -77.2803, 50.0000, 0.0000, -82.7485, 2.8615},
        {50.0000, 2.8361, -74.0200, 50.0000, 0.0000, -82.7485, 3.4412},
        {50.0000, -1.3802, -84.2814, 50.0000, 0.0000, -82.7485, 1.0000},
        {50.0000, -1.1848, -84.8006, 50.0000, 0.0000, -82.7485, 1.0000},
        {50.0000, -0.9009, -85.5211, 50.0000, 0.0000, -82.7485, 1.0000},
        {50.0000, 0.0000, 0.0000, 50.0000, -1.0000, 2.0000, 2.3669},
        {50.0000, -1.0000, 2.0000, 50.0000, 0.0000, 0.0000, 2.3669},
        {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0009, 7.1792},
        {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0010, 7.1792},
        {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0011, 7.2195},
        {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0012, 7.2195},
        {50.0000, -0.0010, 2.4900, 50.0000, 0.0009, -2.4900, 4.8045},
        {50.0000, -0.0010, 2.4900, 50.0000, 0.0010, -2.4900, 4.8045},
        {50.0000, -0.0010, 2.4900, 50.0000, 0.0011, -2.4900, 4.7461},
        {50.0000, 2.5000, 0.0000, 50.0000, 0.0000, -2.5000, 4.3065},
        {50.0000, 2.5000, 0.0000, 73.0000, 25.0000, -18.0000, 27.1492},
        {50.0000, 2.5000, 0.0000, 61.0000, -5.0000, 29.0000, 22.8977},
        {50.0000, 2.5000, 0.0000, 56.0000, -27.0000, -3.0000, 31.9030},
        {50.0000, 2.5000, 0.0000, 58.0000, 24.0000, 15.0000, 19.4535},
        {50.0000, 2.5000, 0.0000, 50.0000, 3.1736, 0.5854, 1.0000},
        {50.0000, 2.5000, 0.0000, 50.0000, 3.2972, 0.0000, 1.0000},
        {50.0000, 2.5000, 0.0000, 50.0000, 1.8634, 0.5757, 1.0000},
        {50.0000, 2.5000, 0.0000, 50.0000, 3.2592, 0.3350, 1.0000},
        {60.2574, -34.0099, 36.2677, 60.4626, -34.1751, 39.4387, 1.2644},
        {63.0109, -31.0961, -5.8663, 62.8187, -29.7946, -4.0864, 1.2630},
        {61.2901, 3.7196, -5.3901, 61.4292, 2.2480, -4.9620, 1.8731},
        {35.0831, -44.1164, 3.7933, 35.0232, -40.0716, 1.5901, 1.8645},
        {22.7233, 20.0904, -46.6940, 23.0331, 14.9730, -42.5619, 2.0373},
        {36.4612, 47.8580, 18.3852, 36.2715, 50.5065, 21.2231, 1.4146},
        {90.8027, -2.0831, 1.4410, 91.1528, -1.6435, 0.0447, 1.4441},
        {90.9257, -0.5406, -0.9208, 88.6381, -0.8985, -0.7239, 1.5381},
        {6.7747, -0.2908, -2.4247, 5.8714, -0.0985, -2.2286, 0.6377},
        {2.0776, 0.0795, -1.1350, 0.9033, -0.0636, -0.5514, 0.9082},
    };
    int row = 0;
    for (const auto& p : pairs) {
        ++row;
        const CompleteColor c1 = lab(p.L1, p.a1, p.b1);
        const CompleteColor c2 = lab(p.L2, p.a2, p.b2);
        // Each pair is tested in both orders against the same expected value.
        EXPECT_NEAR(c1.DeltaECIE2000(c2), p.dE, 1e-4) << "pair " << row;
        EXPECT_NEAR(c2.DeltaECIE2000(c1), p.dE, 1e-4) << "pair " << row << " reversed";
    }
}

} // namespace

namespace {

// CIEDE2000 as it was written before the mean hue's cosines came from one sine and
// cosine and the hue difference from the chord: the reference of the faster form.
double oldCIEDE2000(double L1, double a1, double b1, double C1, double L2, double a2, double b2, double C2)
{
    using ColorMath::HueAngle;
    // Degree-to-radian factor shared with the program; the other literals below are 2 and 1/2
    // degrees in radians, used for cos 2h, sin 2dTheta and sin(dh/2).
    constexpr double k = ColorMath::kDiffDegToRad;
    // 25 to the 7th power.
    constexpr double pow25_7 = 6103515625.0;
    const double Lbar = (L1 + L2) / 2;
    const double Cbar = (C1 + C2) / 2;
    const double Cbar7 = Cbar * Cbar * Cbar * Cbar * Cbar * Cbar * Cbar;
    // G raises a* by up to a half at low mean chroma: when Cbar is 0, G is 1/2.
    const double G = (1 - std::sqrt(Cbar7 / (Cbar7 + pow25_7))) / 2;
    const double a1p = a1 * (1 + G);
    const double a2p = a2 * (1 + G);
    const double C1p = std::sqrt(a1p * a1p + b1 * b1);
    const double C2p = std::sqrt(a2p * a2p + b2 * b2);
    const double Cbarp = (C1p + C2p) / 2;
    const double h1p = HueAngle(a1p, b1);
    const double h2p = HueAngle(a2p, b2);
    double hbar = (h1p + h2p) / 2;
    // 180 is added whenever the hues lie more than 180 apart, whatever their sum.
    if (std::fabs(h1p - h2p) > 180)
        hbar += 180;
    const double T = 1 - 0.17 * std::cos((hbar - 30) * k) + 0.24 * std::cos(hbar * 0.03490658504)
        + 0.32 * std::cos((3 * hbar + 6) * k) - 0.20 * std::cos((4 * hbar - 63) * k);
    double dhp = h2p - h1p;
    // Brings the hue difference into -180..180.
    if (std::fabs(dhp) > 180)
        dhp += h1p < h2p ? -360 : 360;
    // The hue difference as 2 sqrt(C1 C2) sin(dh/2).
    const double dHp = 2 * std::sqrt(C1p * C2p) * std::sin(dhp * 0.00872664626);
    const double Lm50 = (Lbar - 50) * (Lbar - 50);
    const double SL = 1 + 0.015 * Lm50 / std::sqrt(20 + Lm50);
    const double SC = 1 + 0.045 * Cbarp;
    const double SH = 1 + 0.015 * Cbarp * T;
    const double hd = hbar - 275;
    // 30 degrees times exp(-((hbar - 275)/25)^2), as 625 is 25^2.
    const double dTheta = 30 * std::exp(-(hd * hd) / 625);
    const double Cbarp7 = Cbarp * Cbarp * Cbarp * Cbarp * Cbarp * Cbarp * Cbarp;
    const double RC = std::sqrt(Cbarp7 / (Cbarp7 + pow25_7));
    const double RT = -2 * RC * std::sin(dTheta * 0.03490658504);
    const double x = (L2 - L1) / SL;
    const double y = (C2p - C1p) / SC;
    const double z = dHp / SH;
    return std::sqrt((x * x + y * y) + z * z + RT * y * z);
}

} // namespace

// Within 1e-9 of the formula as it was, over a large table of pairs: random colours,
// greys, the axes, equal hues, opposite hues and hues either side of 0 degrees.
TEST_F(ColourDifferences, CIEDE2000EqualsTheFormerFormula)
{
    // Fixed seed, so the same 4075 colours every run: 3000 random ones, a 75-point grid and 200
    // groups of five.
    std::mt19937_64 rng(2000);
    std::uniform_real_distribution<double> Ld(0, 100), ab(-128, 127), small(-1, 1);
    std::vector<std::array<double, 3>> colours;
    for (int i = 0; i < 3000; ++i)
        colours.push_back({Ld(rng), ab(rng), ab(rng)});
    // L* 0, 50 and 100 with a* and b* on the axes, at zero and 1e-9 either side of it, where the
    // hue angle jumps.
    for (double L : {0.0, 50.0, 100.0})
        for (double a : {-60.0, -1e-9, 0.0, 1e-9, 60.0})
            for (double b : {-60.0, -1e-9, 0.0, 1e-9, 60.0})
                colours.push_back({L, a, b});
    for (int i = 0; i < 200; ++i) {
        const double L = Ld(rng), a = ab(rng), b = ab(rng), t = small(rng);
        colours.push_back({L, a, b});
        colours.push_back({Ld(rng), a * (1 + t), b * (1 + t)});         // the same hue
        colours.push_back({Ld(rng), -a * (1 + t), -b * (1 + t)});       // the opposite hue
        // a* positive and b* within 1e-3 of zero on either side, around the 0/360 hue seam.
        colours.push_back({L, std::fabs(a), t * 1e-3});                 // near 0 degrees, both sides
        colours.push_back({L, std::fabs(a) * (1 + t), -t * 1e-3});
    }
    double worst = 0;
    std::size_t pairs = 0;
    for (std::size_t i = 0; i < colours.size(); ++i)
        for (std::size_t j = i % 7; j < colours.size(); j += 53) {
            const auto& p = colours[i];
            const auto& q = colours[j];
            // Chroma is computed once here and passed to both forms, so both start from the same C
            // values.
            const double Cp = std::sqrt(p[1] * p[1] + p[2] * p[2]), Cq = std::sqrt(q[1] * q[1] + q[2] * q[2]);
            const double want = oldCIEDE2000(p[0], p[1], p[2], Cp, q[0], q[1], q[2], Cq);
            const double got = ColorMath::DeltaECIE2000(p[0], p[1], p[2], Cp, q[0], q[1], q[2], Cq);
            // 1e-9 absolute on every pair; ASSERT stops at the first miss.
            ASSERT_NEAR(got, want, 1e-9) << "pair " << i << ", " << j;
            worst = std::max(worst, std::fabs(got - want));
            ++pairs;
        }
    EXPECT_GT(pairs, 100000u);
    char text[32];
    // The largest gap is recorded with three significant digits as the test property "worst".
    std::snprintf(text, sizeof text, "%.3g", worst);
    RecordProperty("worst", text);
}
