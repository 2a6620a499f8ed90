/*
 * Checks the colour record's conversions among L*a*b*, HLC, RGB and XYZ, and the CMYK state it
 * carries with them. SetTo stores the given numbers unchanged and derives the other models from
 * them. The static LabToRGB and RGBToLab must match the record exactly. NeedsRefresh tells whether
 * CMYK is stale, and copies and clones keep that state. RGB depends on the working profile, which
 * the fixture resets; a record keeps its RGB after a profile change until SetNewProfile.
 */
#include "ColourTestSupport.h"
#include "colour/ColorMath.h"

#include <cmath>

namespace {

class CompleteColorTest : public ColourEngineTest {};

TEST_F(CompleteColorTest, NewColourIsBlackWithStaleCMYK)
{
    // A default record is black in every model, its CMYK is stale, and its RGB text is already
    // built.
    CompleteColor c;
    EXPECT_EQ(c.L(), 0);
    EXPECT_EQ(c.a, 0);
    EXPECT_EQ(c.b, 0);
    EXPECT_EQ(c.H, 0);
    EXPECT_EQ(c.C, 0);
    EXPECT_EQ(c.Red, 0);
    EXPECT_EQ(c.Green, 0);
    EXPECT_EQ(c.Blue, 0);
    EXPECT_EQ(c.X(), 0);
    EXPECT_TRUE(c.ColorLabel.isEmpty());
    EXPECT_TRUE(c.NeedsRefresh());
    EXPECT_EQ(c.RGBString(), QStringLiteral("RGB (0 0 0)"));

    // The raw-flag record has no stale CMYK and no texts until BuildColorStrings.
    CompleteColor raw(true);
    EXPECT_FALSE(raw.NeedsRefresh());
    EXPECT_TRUE(raw.LabString().isEmpty());
}

TEST_F(CompleteColorTest, SettersStoreWhatTheyAreGiven)
{
    CompleteColor c;
    // Nothing is clamped or wrapped. a* and b* are exactly C·cos and C·sin of H·0.0174532925.
    c.SetTo(QStringLiteral("HLC"), 400, 60, -10, QStringLiteral("x"));
    EXPECT_EQ(c.H, 400);
    EXPECT_EQ(c.C, -10);
    EXPECT_EQ(c.L(), 60);
    EXPECT_EQ(c.a, -10 * std::cos(400 * 0.0174532925));
    EXPECT_EQ(c.b, -10 * std::sin(400 * 0.0174532925));

    // Lower-case "rgb" is taken as RGB, and out-of-range channels are kept as given. The derived
    // L* is still not negative.
    c.SetTo(QStringLiteral("rgb"), 127.6, 300, -4, QString());
    EXPECT_EQ(c.Red, 127.6);
    EXPECT_EQ(c.Green, 300);
    EXPECT_EQ(c.Blue, -4);
    EXPECT_GE(c.L(), 0);

    // A negative L* is stored, but its XYZ and RGB are 0.
    c.SetTo(QStringLiteral("L*a*b*"), -5, 0, 0, QString());
    EXPECT_EQ(c.L(), -5);
    EXPECT_EQ(c.X(), 0);
    EXPECT_EQ(c.Y(), 0);
    EXPECT_EQ(c.Z(), 0);
    EXPECT_EQ(c.Red, 0);
    EXPECT_EQ(c.Blue, 0);
}

TEST_F(CompleteColorTest, IntegerKindsMatchTheTextKinds)
{
    const struct {
        ColorSetKind kind;
        const char* text;
    } cases[] = {{ColorSetKind::Lab, "L*a*b*"}, {ColorSetKind::HLC, "HLC"}, {ColorSetKind::RGB, "RGB"}};
    for (const auto& k : cases) {
        CompleteColor byText, byNumber;
        byText.SetTo(QString::fromLatin1(k.text), 40, 30, 20, QStringLiteral("n"));
        byNumber.SetTo(k.kind, 40, 30, 20, QStringLiteral("n"));
        EXPECT_EQ(byText.LabString(), byNumber.LabString()) << k.text;
        EXPECT_EQ(byText.RGBString(), byNumber.RGBString()) << k.text;
    }
}

TEST_F(CompleteColorTest, UnknownKindChangesNoNumberButTakesTheLabel)
{
    CompleteColor c(QStringLiteral("L*a*b*"), 50, 10, 20);
    c.updateCMYKs();
    ASSERT_FALSE(c.NeedsRefresh());
    const QString before = c.LabString();
    // An unknown kind text or number changes no value or built text. It still takes the label and
    // marks CMYK stale.
    c.SetTo(QStringLiteral("XYZ"), 1, 2, 3, QStringLiteral("neu"));
    c.SetTo(7, 1, 2, 3, QStringLiteral("neu"));
    EXPECT_EQ(c.L(), 50);
    EXPECT_EQ(c.LabString(), before);
    EXPECT_EQ(c.ColorLabel, QStringLiteral("neu"));
    EXPECT_TRUE(c.NeedsRefresh());
}

TEST_F(CompleteColorTest, LightnessSetterKeepsAStarBStarAndLabel)
{
    CompleteColor c;
    c.SetTo(QStringLiteral("L*a*b*"), 50, 10, -20, QStringLiteral("name"));
    c.setL(70);
    EXPECT_EQ(c.L(), 70);
    EXPECT_EQ(c.a, 10);
    EXPECT_EQ(c.b, -20);
    EXPECT_EQ(c.ColorLabel, QStringLiteral("name"));
    EXPECT_TRUE(c.LabString().startsWith(QStringLiteral("L*a*b* (70.00")));
}

TEST_F(CompleteColorTest, HueAngleInEveryQuadrant)
{
    const struct {
        // H is the angle of (a*, b*) from 0 up to 360, with 0 at the origin, and C is the length.
        double a, b, H;
    } cases[] = {{0, 0, 0}, {5, 0, 0}, {-5, 0, 180}, {0, 5, 90}, {0, -5, 270},
                 {5, -5, 315}, {-5, -5, 225}, {1, 1, 45}, {-1, 1, 135}};
    for (const auto& c : cases) {
        CompleteColor col(QStringLiteral("L*a*b*"), 50, float(c.a), float(c.b));
        EXPECT_NEAR(col.H, c.H, 1e-10) << "a " << c.a << " b " << c.b;
        EXPECT_NEAR(col.C, std::hypot(c.a, c.b), 1e-12);
    }
}

TEST_F(CompleteColorTest, HLCRoundTripCarriesTheUnequalAngleConstants)
{
    // 0.0174532925 is slightly below π/180, so 90° falls about 1.8e-9 rad short and a* =
    // 20·sin(1.8e-9) ≈ 3.59e-8. Reading the values back then gives H just under 90.
    CompleteColor c(QStringLiteral("HLC"), 90, 50, 20);
    EXPECT_EQ(c.H, 90);
    EXPECT_EQ(c.b, 20);
    EXPECT_NEAR(c.a, 3.59e-8, 0.01e-8);
    CompleteColor back(QStringLiteral("L*a*b*"), 50, 0, 0);
    back.SetTo(QStringLiteral("L*a*b*"), 50, c.a, c.b, QString());
    EXPECT_NEAR(back.H, 89.9999999, 5e-8);
    EXPECT_NE(back.H, 90);
}

TEST_F(CompleteColorTest, CIEFunctionsAndToneCurveBoundaries)
{
    // Each input sits on its curve's boundary and must take the linear branch: 8/κ, division by
    // 12.92 and multiplication by 12.92.
    EXPECT_EQ(ColorMath::flaby(8), 8 / ColorMath::kKappa);
    EXPECT_EQ(ColorMath::sRGBgammaCorrection(0.04045), 0.04045 / 12.92);
    EXPECT_EQ(ColorMath::sRGBgammaReverse(0.0031308), 12.92 * 0.0031308);
    EXPECT_EQ(ColorEngineSetup::k_epsilon, 216.0 / 24389);
    EXPECT_EQ(ColorEngineSetup::k_kappa, 24389.0 / 27);
}

TEST_F(CompleteColorTest, BlackAndWhite)
{
    CompleteColor black;
    black.SetTo(QStringLiteral("RGB"), 0, 0, 0, QString());
    EXPECT_EQ(black.L(), 0);
    EXPECT_EQ(black.a, 0);
    EXPECT_EQ(black.b, 0);
    EXPECT_EQ(black.H, 0);
    EXPECT_EQ(black.C, 0);

    CompleteColor white;
    white.SetTo(QStringLiteral("RGB"), 255, 255, 255, QString());
    // White reaches L* 100 only within 0.005, and its tiny a* and b* count as neutral.
    EXPECT_NEAR(white.L(), 100, 0.005);
    EXPECT_NEAR(white.a, 0, 0.005);
    EXPECT_NEAR(white.b, 0, 0.005);
    // Its a* and b* are rounding residues that show as 0.00: white has no hue.
    EXPECT_EQ(white.H, 0);
}

TEST_F(CompleteColorTest, NeutralColoursHaveHueZero)
{
    const struct {
        double a, b;
        bool neutral;
        double H;
    } cases[] = {{-0.0002, -0.0009, true, 0}, {0.0049, -0.0049, true, 0}, {0.006, -0.001, false, 350.54},
                 {-0.001, -0.006, false, 260.54}};
    // a* and b* both within 0.0049 give hue 0. 0.006 in either gives a real angle, e.g. (0.006,
    // −0.001) at 350.54°.
    for (const auto& c : cases) {
        CompleteColor col(QStringLiteral("L*a*b*"), 80, float(c.a), float(c.b));
        EXPECT_NEAR(col.H, c.H, 0.01) << "a " << c.a << " b " << c.b;
    }
}

TEST_F(CompleteColorTest, OutOfGamutChannelsAreBounded)
{
    // Channels are bounded to 0–255: a* 120 drives green to 0 and red to 255.
    CompleteColor c(QStringLiteral("L*a*b*"), 50, 120, 0); // far too red: green and blue below 0
    EXPECT_EQ(c.Green, 0);
    EXPECT_EQ(c.Red, 255);
    CompleteColor bright(QStringLiteral("L*a*b*"), 150, 0, 0);
    EXPECT_EQ(bright.Red, 255);
}

// Every whole-number RGB comes back unchanged from RGB -> L*a*b* -> RGB in the default
// space. The whole cube on a stride of 3, plus every value on each axis and the greys.
TEST_F(CompleteColorTest, WholeNumberRGBSurvivesTheRoundTrip)
{
    CompleteColor c(true);
    // Runs the private RGB→Lab→RGB steps in place and reports whether the whole-number channels
    // come back unchanged.
    auto check = [&](int r, int g, int b) {
        c.Red = r;
        c.Green = g;
        c.Blue = b;
        CompleteColorTestAccess::RGBToLab(c);
        CompleteColorTestAccess::LabToRGB(c);
        return c.Red == r && c.Green == g && c.Blue == b;
    };
    int failures = 0;
    // The stride-3 cube has 86 values per axis. Only the first four failures are reported, but
    // every failure is counted.
    for (int r = 0; r < 256; r += 3)
        for (int g = 0; g < 256; g += 3)
            for (int b = 0; b < 256; b += 3)
                if (!check(r, g, b) && ++failures < 5)
                    ADD_FAILURE() << "RGB " << r << " " << g << " " << b;
    for (int v = 0; v < 256; ++v) {
        EXPECT_TRUE(check(v, 0, 0)) << v;
        EXPECT_TRUE(check(0, v, 0)) << v;
        EXPECT_TRUE(check(0, 0, v)) << v;
        EXPECT_TRUE(check(v, v, v)) << v;
        EXPECT_TRUE(check(255, v, 255 - v)) << v;
    }
    EXPECT_EQ(failures, 0);
}

TEST_F(CompleteColorTest, GreysStayGrey)
{
    // L* from 0 to 100 in steps of 0.1, with a* = b* = 0, must give exactly equal channels.
    for (int i = 0; i <= 1000; ++i) {
        double R, G, B;
        CompleteColor::LabToRGB(i / 10.0, 0, 0, R, G, B);
        EXPECT_TRUE(R == G && G == B) << "L* " << i / 10.0 << ": " << R << " " << G << " " << B;
    }
}

TEST_F(CompleteColorTest, PlainNumberChainMatchesTheRecord)
{
    const double labs[][3] = {{50, 20, -30}, {0, 0, 0}, {100, 0, 0}, {35.5, -60, 42}, {8, 1, -1}};
    for (const auto& v : labs) {
        CompleteColor c;
        c.SetTo(ColorSetKind::Lab, v[0], v[1], v[2], QString());
        double R, G, B;
        CompleteColor::LabToRGB(v[0], v[1], v[2], R, G, B);
        EXPECT_EQ(R, c.Red);
        EXPECT_EQ(G, c.Green);
        EXPECT_EQ(B, c.Blue);
        double L, a, b;
        CompleteColor::RGBToLab(R, G, B, L, a, b);
        c.SetTo(ColorSetKind::RGB, R, G, B, QString());
        EXPECT_EQ(L, c.L());
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(b, c.b);
    }
}

TEST_F(CompleteColorTest, PlainGammaCurve)
{
    // The fixture's TearDown restores the default profile after this gamma-2.2 one.
    RGBSpaceConstants::SetCrtProfile(RGBSpaceConstants::MakeProfileString(QStringLiteral("g"), 2.2, 0.3127, 0.329,
                                                                         0.64, 0.33, 0.30, 0.60, 0.15, 0.06));
    ASSERT_TRUE(ColorEngineSetup::SetCalibrationCore());
    CompleteColor grey;
    grey.SetTo(QStringLiteral("RGB"), 128, 128, 128, QString());
    // A grey maps to the white, which the adaptation carries to D50 with Y close to 1.
    EXPECT_NEAR(grey.Y(), std::pow(128.0 / 255, 2.2), 2e-6);
    grey.SetTo(QStringLiteral("L*a*b*"), grey.L(), grey.a, grey.b, QString());
    EXPECT_EQ(grey.Red, 128);
    EXPECT_EQ(grey.Green, 128);
    EXPECT_EQ(grey.Blue, 128);
}

TEST_F(CompleteColorTest, ExistingColoursKeepTheirRGBUntilSetNewProfile)
{
    CompleteColor c(QStringLiteral("L*a*b*"), 60, 30, 30);
    const double red = c.Red;
    RGBSpaceConstants::SetCrtProfile(RGBSpaceConstants::MakeProfileString(QStringLiteral("wide"), 2.2, 0.3457,
                                                                         0.3585, 0.7347, 0.2653, 0.1152, 0.8264,
                                                                         0.1566, 0.0177));
    ASSERT_TRUE(ColorEngineSetup::SetCalibrationCore());
    // The profile change does not recompute stored RGB. SetNewProfile redoes RGB from the kept
    // L*a*b*, so L* stays 60.
    EXPECT_EQ(c.Red, red);
    c.SetNewProfile();
    EXPECT_NE(c.Red, red);
    EXPECT_EQ(c.L(), 60);
}

TEST_F(CompleteColorTest, SetFromRGBClearsTheLabel)
{
    CompleteColor c;
    c.SetTo(QStringLiteral("L*a*b*"), 50, 0, 0, QStringLiteral("old"));
    c.SetFromRGB(QColor(5, 80, 0));
    EXPECT_TRUE(c.ColorLabel.isEmpty());
    EXPECT_EQ(c.Red, 5);
    EXPECT_EQ(c.Green, 80);
    EXPECT_EQ(c.getRGBColor(), QColor(5, 80, 0));
}

TEST_F(CompleteColorTest, CopyFromRecomputesRGBAndCarriesTheCMYKState)
{
    CompleteColor source;
    source.SetTo(QStringLiteral("RGB"), 127.6, 30.2, 200.5, QStringLiteral("src"));
    source.lastDelta = 4.5;
    source.CMYKSetTo(10, 20, 30, 40, false);

    CompleteColor dest;
    // CopyFrom keeps L*a*b* but rebuilds RGB, so 127.6 becomes whole. The label, lastDelta, CMYK
    // values and their freshness are copied.
    dest.CopyFrom(source);
    EXPECT_EQ(dest.L(), source.L());
    EXPECT_EQ(dest.Red, std::round(dest.Red));
    EXPECT_EQ(dest.ColorLabel, QStringLiteral("src"));
    EXPECT_EQ(dest.lastDelta, 4.5);
    EXPECT_EQ(dest.Cyan, 10);
    EXPECT_EQ(dest.Black, 40);
    EXPECT_FALSE(dest.NeedsRefresh());

    // The new SetTo makes the source's CMYK stale, and the next copy carries that.
    source.SetTo(QStringLiteral("L*a*b*"), 40, 1, 1, QString()); // stale again
    dest.CopyFrom(source);
    EXPECT_TRUE(dest.NeedsRefresh());
}

TEST_F(CompleteColorTest, FireCloneKeepsValuesAndCMYKFreshness)
{
    CompleteColor source(QStringLiteral("HLC"), 400, 60, 30);
    source.ColorLabel = QStringLiteral("c");
    source.lastDelta = 2;
    // The clone keeps the unwrapped H 400, the built texts, lastDelta and the label.
    const CompleteColor clone = source.FireClone();
    EXPECT_EQ(clone.H, 400);
    EXPECT_EQ(clone.a, source.a);
    EXPECT_EQ(clone.Red, source.Red);
    EXPECT_EQ(clone.X(), source.X());
    EXPECT_EQ(clone.LabString(), source.LabString());
    EXPECT_EQ(clone.lastDelta, 2);
    EXPECT_EQ(clone.ColorLabel, QStringLiteral("c"));
    // The source's CMYK was never computed; the clone must not pretend it was.
    EXPECT_TRUE(source.NeedsRefresh());
    EXPECT_TRUE(clone.NeedsRefresh());

    source.CMYKSetTo(5, 6, 7, 8, false);
    EXPECT_FALSE(source.FireClone().NeedsRefresh());
    EXPECT_EQ(source.FireClone().Yellow, 7);
}

} // namespace
