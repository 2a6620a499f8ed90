#include "ColourTestSupport.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>

namespace {

// LittleCMS serves as an independent reference for the RGB conversions and for CMC.
class LittleCMSReference : public ColourEngineTest {
protected:
    cmsHPROFILE rgb = nullptr;
    cmsHPROFILE lab = nullptr;
    cmsHTRANSFORM toLab = nullptr;
    cmsHTRANSFORM toRGB = nullptr;

    void SetUp() override
    {
        ColourEngineTest::SetUp();
        // The default working space: D65 white, sRGB primaries, the sRGB tone curve.
        const cmsCIExyY white = {0.3127, 0.329, 1.0};
        const cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
        const cmsFloat64Number srgb[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
        cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, 4, srgb);
        cmsToneCurve* curves[3] = {curve, curve, curve};
        rgb = cmsCreateRGBProfile(&white, &primaries, curves);
        cmsFreeToneCurve(curve);
        lab = cmsCreateLab4Profile(nullptr);
        const cmsUInt32Number flags = cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE;
        toLab = cmsCreateTransform(rgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, flags);
        toRGB = cmsCreateTransform(lab, TYPE_Lab_DBL, rgb, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC, flags);
        ASSERT_TRUE(toLab && toRGB);
    }
    void TearDown() override
    {
        cmsDeleteTransform(toLab);
        cmsDeleteTransform(toRGB);
        cmsCloseProfile(rgb);
        cmsCloseProfile(lab);
        ColourEngineTest::TearDown();
    }
};

// Where the two differ by design: our D50 is x 0.3457, y 0.35854 (X 0.964188,
// Z 0.824901) where LittleCMS uses 0.9642 and 0.8249; our Bradford inverse is given to
// six decimals; our matrices are built partly in single precision, and LittleCMS
// evaluates its pipelines in single precision. Together these stay below 0.005 in L*,
// a* and b* (about 0.0015 measured), and below 0.03 of a step of 255 in RGB before
// rounding. Our RGB is rounded
// to whole numbers, so it must lie within 0.5 + 0.03 of LittleCMS's unrounded value.
constexpr double kLabTolerance = 0.005;
constexpr double kRGBTolerance = 0.5 + 0.03;

TEST_F(LittleCMSReference, RGBToLabInTheDefaultWorkingSpace)
{
    double worst = 0;
    for (int r = 0; r <= 255; r += 15)
        for (int g = 0; g <= 255; g += 15)
            for (int b = 0; b <= 255; b += 15) {
                const double in[3] = {r / 255.0, g / 255.0, b / 255.0};
                cmsCIELab ref;
                cmsDoTransform(toLab, in, &ref, 1);
                CompleteColor c;
                c.SetTo(QStringLiteral("RGB"), r, g, b, QString());
                const double d = std::max({std::fabs(c.L() - ref.L), std::fabs(c.a - ref.a), std::fabs(c.b - ref.b)});
                worst = std::max(worst, d);
                EXPECT_LE(d, kLabTolerance) << "RGB " << r << " " << g << " " << b << ": ours " << c.L() << " "
                                            << c.a << " " << c.b << ", LittleCMS " << ref.L << " " << ref.a << " "
                                            << ref.b;
            }
    RecordProperty("worst_lab_difference", std::to_string(worst));
}

TEST_F(LittleCMSReference, LabToRGBInTheDefaultWorkingSpace)
{
    double worst = 0;
    int compared = 0;
    for (double L = 5; L <= 95; L += 10)
        for (double a = -80; a <= 80; a += 16)
            for (double b = -80; b <= 80; b += 16) {
                const cmsCIELab in = {L, a, b};
                double ref[3];
                cmsDoTransform(toRGB, &in, ref, 1);
                // Only colours inside the gamut: ours bounds channels, LittleCMS does not.
                if (*std::min_element(ref, ref + 3) < 0.002 || *std::max_element(ref, ref + 3) > 0.998)
                    continue;
                CompleteColor c;
                c.SetTo(QStringLiteral("L*a*b*"), L, a, b, QString());
                const double ours[3] = {c.Red, c.Green, c.Blue};
                for (int i = 0; i < 3; ++i) {
                    const double d = std::fabs(ours[i] - ref[i] * 255);
                    worst = std::max(worst, d);
                    EXPECT_LE(d, kRGBTolerance) << "L*a*b* " << L << " " << a << " " << b << " channel " << i
                                                << ": ours " << ours[i] << ", LittleCMS " << ref[i] * 255;
                }
                ++compared;
            }
    EXPECT_GT(compared, 200);
    RecordProperty("worst_rgb_difference", std::to_string(worst));
}

// CMC(2:1) with the first colour as reference, over a grid of pairs. LittleCMS takes
// the same colour as reference; it sets a negative hue-difference square to 0 where we
// take its absolute value, which differs only by rounding noise.
TEST_F(LittleCMSReference, CMCAgainstLittleCMS)
{
    const double Ls[] = {5, 15.9, 16, 35, 62.5, 90};
    const double abs_[] = {-70, -23.5, -4, 0, 3.25, 18, 55};
    const double steps[][3] = {{1.5, -2, 3}, {-8, 4, -1}, {0.2, 0.3, -0.4}, {12, -15, 9}};
    int row = 0;
    for (double L : Ls)
        for (double a : abs_)
            for (double b : abs_)
                for (const auto& s : steps) {
                    ++row;
                    cmsCIELab l1 = {L, a, b};
                    cmsCIELab l2 = {L + s[0], a + s[1], b + s[2]};
                    CompleteColor c1, c2;
                    c1.SetTo(QStringLiteral("L*a*b*"), l1.L, l1.a, l1.b, QString());
                    c2.SetTo(QStringLiteral("L*a*b*"), l2.L, l2.a, l2.b, QString());
                    const double ref = cmsCMCdeltaE(&l1, &l2, 2, 1);
                    EXPECT_NEAR(c1.DeltaECMC(c2, 2), ref, 1e-8)
                        << "row " << row << ": " << L << " " << a << " " << b << " to " << l2.L << " " << l2.a << " "
                        << l2.b;
                }
}

} // namespace
