/*
 * Checks EasyColor, a colour value made from L*, a* and b* or from a CompleteColor record, against
 * the record it mirrors. The tests cover the default value, hue and chroma that are worked out
 * once and then kept, a hue that matches the record's even for near-grey rounding residues, and a
 * display colour that equals the record's. That display colour stays fixed once read, even after
 * the RGB calibration changes.
 */
#include "ColourTestSupport.h"
#include "colour/EasyColor.h"

namespace {

class EasyColorTest : public ColourEngineTest {};

TEST_F(EasyColorTest, Constructors)
{
    const EasyColor k;
    EXPECT_EQ(k.Name, QStringLiteral("K"));
    EXPECT_EQ(k.L, 0);
    EXPECT_EQ(k.a, 0);
    EXPECT_EQ(k.b, 0);
    EXPECT_EQ(k.Red, 0);
    // A default value has none of the four CMYK flags set, and each of its five ink slots sums to
    // zero.
    EXPECT_FALSE(k.isCMYKedX || k.isCMYKedK || k.isCMYKedN || k.isCMYKedZ);
    for (int g = 0; g < 5; ++g)
        EXPECT_EQ(k.Cyan[g] + k.Magenta[g] + k.Yellow[g] + k.Black[g], 0);

    CompleteColor source;
    source.SetTo(QStringLiteral("L*a*b*"), 61, -4, 9, QStringLiteral("Moos"));
    const EasyColor e(source);
    EXPECT_EQ(e.L, 61);
    EXPECT_EQ(e.a, -4);
    EXPECT_EQ(e.b, 9);
    EXPECT_EQ(e.Name, QStringLiteral("Moos"));
}

TEST_F(EasyColorTest, HueAndChromaAreComputedOnceAndKept)
{
    const struct {
        double a, b, H;
    } cases[] = {{0, 0, 0}, {5, 0, 0}, {-5, 0, 180}, {0, 5, 90}, {0, -5, 270}, {-10, 10, 135}, {10, -10, 315}};
    for (const auto& c : cases) {
        const EasyColor e(50, c.a, c.b, QString());
        EXPECT_NEAR(e.H(), c.H, 1e-10) << c.a << " " << c.b;
        EXPECT_NEAR(e.C(), std::hypot(c.a, c.b), 1e-12);
    }
    // With a* 3 and b* 4 the chroma is the hypotenuse, 5.
    EasyColor e(50, 3, 4, QString());
    EXPECT_EQ(e.C(), 5);
    const double h = e.H();
    // Changing a* after the first reads must leave both results as they were, which shows H and C
    // are stored rather than recomputed.
    e.a = -30;
    EXPECT_EQ(e.H(), h);
    EXPECT_EQ(e.C(), 5);
}

// A colour has one hue, whether a system's list or the colour record shows it: the greys
// with a* and b* rounding residues (white from RGB) have hue 0 in both, colours just past
// the residues keep their angle.
TEST_F(EasyColorTest, HueIsTheColourRecordsHue)
{
    const struct {
        const char* what;
        const char* kind;
        double v1, v2, v3;
    } cases[] = {
        {"white", "RGB", 255, 255, 255},
        {"mid grey", "RGB", 128, 128, 128},
        {"black", "RGB", 0, 0, 0},
        {"residues", "L*a*b*", 50, 0.004, -0.0049},
        {"negative residues", "L*a*b*", 70, -0.0049, -0.001},
        {"a* past the residues", "L*a*b*", 50, 0.005, -0.001},
        {"b* past the residues", "L*a*b*", 50, -0.001, -0.006},
        {"a colour", "L*a*b*", 50, -20, 30},
    };
    for (const auto& k : cases) {
        CompleteColor c;
        c.SetTo(QString::fromLatin1(k.kind), k.v1, k.v2, k.v3, QString());
        const EasyColor fromRecord(c);
        // Built from the record's bare values, the colour must still land on the record's hue, so
        // residue greys and near-residue colours are treated the same way on both paths.
        const EasyColor fromValues(c.L(), c.a, c.b, QString());
        EXPECT_EQ(fromRecord.H(), c.H) << k.what;
        EXPECT_EQ(fromValues.H(), c.H) << k.what;
    }
    CompleteColor white;
    white.SetTo(QStringLiteral("RGB"), 255, 255, 255, QString());
    // RGB white carries small a* and b* residues, yet its hue is exactly 0.
    EXPECT_EQ(EasyColor(white).H(), 0);
}

TEST_F(EasyColorTest, DisplayColourMatchesTheColourRecordAndIsKept)
{
    const double labs[][3] = {{50, 20, -30}, {90, -5, 80}, {10, 0, 0}, {62.47, -8.25, 45.104}, {100, 0, 0}};
    for (const auto& v : labs) {
        EasyColor e(v[0], v[1], v[2], QString());
        CompleteColor c;
        c.SetTo(QStringLiteral("L*a*b*"), v[0], v[1], v[2], QString());
        EXPECT_EQ(e.RGBColor(), c.getRGBColor()) << v[0] << " " << v[1] << " " << v[2];
        EXPECT_EQ(e.Red, c.Red);
        EXPECT_EQ(e.Blue, c.Blue);
    }

    EasyColor early(60, 30, 30, QString());
    // The display colour is read once here, before the calibration changes below.
    const QColor before = early.RGBColor();
    RGBSpaceConstants::SetCrtProfile(RGBSpaceConstants::MakeProfileString(QStringLiteral("wide"), 2.2, 0.3457, 0.3585,
                                                                         0.7347, 0.2653, 0.1152, 0.8264, 0.1566, 0.0177));
    ASSERT_TRUE(ColorEngineSetup::SetCalibrationCore());
    // The value read before the new calibration keeps its earlier colour.
    EXPECT_EQ(early.RGBColor(), before);
    EasyColor late(60, 30, 30, QString());
    CompleteColor c;
    c.SetTo(QStringLiteral("L*a*b*"), 60, 30, 30, QString());
    EXPECT_EQ(late.RGBColor(), c.getRGBColor());
    // A value made after the change follows the new calibration, so it must differ from the one
    // made earlier.
    EXPECT_NE(late.RGBColor(), before);
}

// A profile string the calibration refused must not give system colours another white.
TEST_F(EasyColorTest, UnusableProfileStringRendersWithTheCalibration)
{
    RGBSpaceConstants::SetCrtProfile(QStringLiteral("x|-1|0.3127|0|0.64|0.33|0.30|0.60|0.15|0.06"));
    // The calibration refuses this profile string, and colours made afterwards must still render
    // exactly as the record does.
    EXPECT_FALSE(ColorEngineSetup::SetCalibrationCore());
    EasyColor e(50, 20, -30, QString());
    CompleteColor c;
    c.SetTo(QStringLiteral("L*a*b*"), 50, 20, -30, QString());
    EXPECT_EQ(e.RGBColor(), c.getRGBColor());
}

} // namespace
