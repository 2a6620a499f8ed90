#include "ColourTestSupport.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>

namespace {

// A working space as our engine and LittleCMS each build it: white, primaries and tone
// curve (gamma < 0: the sRGB curve).
struct WorkingSpace {
    const char* name;
    double gamma;
    double xW, yW, xR, yR, xG, yG, xB, yB;
};

const WorkingSpace kSpaces[] = {
    // The default working space: D65 white, sRGB primaries, the sRGB tone curve.
    {"default", -1, 0.3127, 0.329, 0.64, 0.33, 0.30, 0.60, 0.15, 0.06},
    // A wide-gamut space with a plain gamma of 2.2, whose primaries reach far beyond sRGB.
    {"wide_gamma22", 2.2, 0.3127, 0.329, 0.7347, 0.2653, 0.1152, 0.8264, 0.1566, 0.0177},
};

// LittleCMS serves as an independent reference for the RGB conversions and for CMC.
class LittleCMSReference : public ColourEngineTest, public ::testing::WithParamInterface<WorkingSpace> {
protected:
    cmsHPROFILE rgb = nullptr;
    cmsHPROFILE lab = nullptr;
    cmsHTRANSFORM toLab = nullptr;
    cmsHTRANSFORM toRGB = nullptr;
    cmsHPROFILE xyz = nullptr;
    cmsHTRANSFORM toXYZ = nullptr;

    void SetUp() override
    {
        ColourEngineTest::SetUp();
        const WorkingSpace& w = GetParam();
        RGBSpaceConstants::SetCrtProfile(RGBSpaceConstants::MakeProfileString(
            QString::fromLatin1(w.name), w.gamma, w.xW, w.yW, w.xR, w.yR, w.xG, w.yG, w.xB, w.yB));
        ASSERT_TRUE(ColorEngineSetup::SetCalibrationCore());
        const cmsCIExyY white = {w.xW, w.yW, 1.0};
        const cmsCIExyYTRIPLE primaries = {{w.xR, w.yR, 1.0}, {w.xG, w.yG, 1.0}, {w.xB, w.yB, 1.0}};
        const cmsFloat64Number srgb[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
        cmsToneCurve* curve =
            w.gamma < 0 ? cmsBuildParametricToneCurve(nullptr, 4, srgb) : cmsBuildGamma(nullptr, w.gamma);
        cmsToneCurve* curves[3] = {curve, curve, curve};
        rgb = cmsCreateRGBProfile(&white, &primaries, curves);
        cmsFreeToneCurve(curve);
        lab = cmsCreateLab4Profile(nullptr);
        const cmsUInt32Number flags = cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE;
        toLab = cmsCreateTransform(rgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, flags);
        toRGB = cmsCreateTransform(lab, TYPE_Lab_DBL, rgb, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC, flags);
        xyz = cmsCreateXYZProfile();
        toXYZ = cmsCreateTransform(rgb, TYPE_RGB_DBL, xyz, TYPE_XYZ_DBL, INTENT_RELATIVE_COLORIMETRIC, flags);
        ASSERT_TRUE(toLab && toRGB && toXYZ);
    }
    void TearDown() override
    {
        cmsDeleteTransform(toLab);
        cmsDeleteTransform(toRGB);
        cmsDeleteTransform(toXYZ);
        cmsCloseProfile(xyz);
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

TEST_P(LittleCMSReference, RGBToLab)
{
    double worst = 0;
    int skipped = 0;
    for (int r = 0; r <= 255; r += 15)
        for (int g = 0; g <= 255; g += 15)
            for (int b = 0; b <= 255; b += 15) {
                const double in[3] = {r / 255.0, g / 255.0, b / 255.0};
                // Near a wide space's red and blue primaries the adaptation to D50 gives a
                // slightly negative Z, which our conversion sets to 0 by design and LittleCMS
                // keeps: those colours are left out.
                cmsCIEXYZ adapted;
                cmsDoTransform(toXYZ, in, &adapted, 1);
                if (adapted.X < 0 || adapted.Y < 0 || adapted.Z < 0) {
                    ++skipped;
                    continue;
                }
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
    EXPECT_LT(skipped, 18 * 18 * 18 / 10) << "the comparison must cover most of the cube";
    RecordProperty("worst_lab_difference", std::to_string(worst));
    RecordProperty("left_out", skipped);
}

TEST_P(LittleCMSReference, LabToRGB)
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
INSTANTIATE_TEST_SUITE_P(WorkingSpaces, LittleCMSReference, ::testing::ValuesIn(kSpaces),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColourEngineTest, CMCAgainstLittleCMS)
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
