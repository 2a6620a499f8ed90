/*
 * Checks display calibration: the RGB and XYZ matrices built from the display profile, the
 * rejection of profiles that cannot describe a working space, Bradford adaptation between the
 * display white and D50, and storing the profile in the RGBSetup file. A profile is a text of ten
 * "|"-separated fields: a name, a gamma, the white point, then the red, green and blue primaries
 * as x and y. It is built by MakeProfileString, applied by SetCrtProfile and turned into the
 * static matrices of ColorEngineSetup by SetCalibrationCore. The SettingsFile fixture points
 * CSFiles::xparent at a temporary directory, so every file these tests touch lives there.
 */
#include "ColourTestSupport.h"
#include "colour/BradfordCAT.h"
#include "colour/DisplayProfile.h"
#include "colour/Matrix.h"
#include "platform/text/AtomicSave.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace {

// Plain 3x3 copy of a matrix, so expected values can be written as nested braces and walked by
// index.
struct Rows {
    double r[3][3];
};

Rows rowsOf(const Matrix3x3& m)
{
    return {{{m.a11, m.a12, m.a13}, {m.a21, m.a22, m.a23}, {m.a31, m.a32, m.a33}}};
}

// Compares all nine entries within tol, naming the row and column of a failing entry.
void expectRows(const Matrix3x3& m, const Rows& want, double tol, const char* what)
{
    const Rows got = rowsOf(m);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(got.r[i][j], want.r[i][j], tol) << what << " row " << i + 1 << " column " << j + 1;
}

// Byte comparison of the whole object, stricter than ==: it tells -0 from 0, so it checks that a
// calibration produced the very same doubles.
bool sameBits(const Matrix3x3& x, const Matrix3x3& y) { return std::memcmp(&x, &y, sizeof x) == 0; }

class Calibration : public ColourEngineTest {};

TEST_F(Calibration, DefaultProfileGivesTheSRGBMatrices)
{
    // The default profile gives the sRGB matrix and its inverse to six decimals.
    expectRows(ColorEngineSetup::rgb2xyz_3x3,
               {{{0.412391, 0.357584, 0.180481}, {0.212639, 0.715169, 0.072192}, {0.019331, 0.119195, 0.950532}}},
               5e-7, "rgb2xyz");
    expectRows(ColorEngineSetup::xyz2rgb_3x3,
               {{{3.240970, -1.537383, -0.498611}, {-0.969244, 1.875967, 0.041555}, {0.055630, -0.203977, 1.056972}}},
               5e-7, "xyz2rgb");
    const Matrix& m = *ColorEngineSetup::GeneralConversionMatrix;
    // The channel scales are compared exactly as floats.
    EXPECT_EQ(m.ScaleR(), 0.64436066f);
    EXPECT_EQ(m.ScaleG(), 1.19194782f);
    EXPECT_EQ(m.ScaleB(), 1.20320523f);
    // For the default, gk_gamma stays -1 and the white is the D65 chromaticity 0.3127, 0.329.
    EXPECT_EQ(ColorEngineSetup::gk_gamma, -1);
    EXPECT_EQ(ColorEngineSetup::x_White, 0.3127);
    EXPECT_EQ(ColorEngineSetup::y_White, 0.329);

    // Rows of M sum to the white; Y only to single precision.
    const Matrix3x3& M = ColorEngineSetup::rgb2xyz_3x3;
    EXPECT_NEAR((M.a11 + M.a12) + M.a13, 0.950456, 5e-7);
    EXPECT_NEAR((M.a21 + M.a22) + M.a23, 1.0, 5e-8);
    // The sum is required to differ from 1, so a change that makes the Y row exact also shows up
    // here.
    EXPECT_NE((M.a21 + M.a22) + M.a23, 1.0);
    EXPECT_NEAR((M.a31 + M.a32) + M.a33, 1.089058, 5e-7);
}

TEST_F(Calibration, WhitePointModifiers)
{
    DisplayProfile p;
    double X, Y, Z;
    // The modifiers are the white's XYZ with Y = 1: X = x/y = 0.3127/0.329 = 0.95045593 and Z = (1
    // - x - y)/y = 0.3583/0.329 = 1.08905775.
    p.GetXYZWhitePointModifiers(X, Y, Z);
    EXPECT_NEAR(X, 0.95045593, 5e-9);
    EXPECT_EQ(Y, 1);
    EXPECT_NEAR(Z, 1.08905775, 5e-9);
}

TEST_F(Calibration, EmptyProfileUsesTheBuiltInPrimaries)
{
    // An empty profile string still calibrates, using primaries other than sRGB's and no gamma.
    RGBSpaceConstants::SetCrtProfile(QString());
    ASSERT_TRUE(ColorEngineSetup::SetCalibrationCore());
    expectRows(ColorEngineSetup::rgb2xyz_3x3,
               {{{0.360680, 0.393786, 0.195990}, {0.184025, 0.732942, 0.083033}, {0.011514, 0.099256, 0.978288}}},
               5e-7, "built-in rgb2xyz");
    EXPECT_EQ(ColorEngineSetup::gk_gamma, -1);
}

TEST_F(Calibration, RepeatedCalibrationIsBitIdenticalAndGammaLeavesMatricesAlone)
{
    // Calibrating again from the same profile must give the same bits, not just close values.
    const Matrix3x3 first = ColorEngineSetup::rgb2xyz_3x3;
    const Matrix3x3 firstInv = ColorEngineSetup::xyz2rgb_3x3;
    ASSERT_TRUE(ColorEngineSetup::SetCalibrationCore());
    EXPECT_TRUE(sameBits(first, ColorEngineSetup::rgb2xyz_3x3));
    EXPECT_TRUE(sameBits(firstInv, ColorEngineSetup::xyz2rgb_3x3));

    // Same white and primaries as sRGB with gamma 2.2: only gk_gamma changes, and the matrices
    // keep their bits.
    RGBSpaceConstants::SetCrtProfile(RGBSpaceConstants::MakeProfileString(
        QStringLiteral("Gamma 2.2"), 2.2, 0.3127, 0.329, 0.64, 0.33, 0.30, 0.60, 0.15, 0.06));
    ASSERT_TRUE(ColorEngineSetup::SetCalibrationCore());
    EXPECT_TRUE(sameBits(first, ColorEngineSetup::rgb2xyz_3x3));
    EXPECT_EQ(ColorEngineSetup::gk_gamma, 2.2);
}

TEST_F(Calibration, MatrixTextFormAndDebug)
{
    DisplayProfile p;
    // Debug lists the white, then the red, green and blue primaries, each as "x;y" and separated
    // by carriage returns; these are the default object's chromaticities, not sRGB's.
    EXPECT_EQ(p.Debug(), QStringLiteral("0.3127;0.329\r0.64845;0.33085\r0.3212;0.59784\r0.15588;0.06604"));
    // A Matrix read from that text equals one built from the fields bit for bit, so the text
    // carries the fields' values in full.
    const Matrix viaText(p.Debug());
    const Matrix viaNumbers(p.xR, p.yR, p.xG, p.yG, p.xB, p.yB, p.xW, p.yW);
    EXPECT_TRUE(sameBits(viaText.RGB2XYZ(), viaNumbers.RGB2XYZ()));
    // Debug(0) of a Matrix has exactly eight semicolons.
    EXPECT_EQ(viaText.Debug(0).count(u';'), 8);
}

// A profile that cannot describe a working space must not replace the calibration:
// the colours would otherwise all turn into NaN.
TEST_F(Calibration, UnusableProfilesKeepThePreviousCalibration)
{
    const Matrix3x3 before = ColorEngineSetup::rgb2xyz_3x3;
    // Each case breaks one thing: a white y of 0 to divide by, primaries on one line so the matrix
    // has no inverse, gamma 0, fewer than ten fields, no fields at all, or a primary with y 0.
    const struct {
        const char* name;
        QString profile;
    } cases[] = {
        {"white y 0", QStringLiteral("x|-1|0.3127|0|0.64|0.33|0.30|0.60|0.15|0.06")},
        {"collinear primaries", QStringLiteral("x|-1|0.3127|0.329|0.2|0.2|0.3|0.3|0.4|0.4")},
        {"gamma 0", QStringLiteral("x|0|0.3127|0.329|0.64|0.33|0.30|0.60|0.15|0.06")},
        {"too few fields", QStringLiteral("x|-1|0.3127|0.329")},
        {"garbage", QStringLiteral("not a profile")},
        {"primary y 0", QStringLiteral("x|-1|0.3127|0.329|0.64|0|0.30|0.60|0.15|0.06")},
    };
    for (const auto& c : cases) {
        RGBSpaceConstants::SetCrtProfile(c.profile);
        EXPECT_FALSE(ColorEngineSetup::SetCalibrationCore()) << c.name;
        EXPECT_TRUE(sameBits(before, ColorEngineSetup::rgb2xyz_3x3)) << c.name;
        // After each rejection a colour still converts to finite RGB, and its text holds no "nan".
        CompleteColor colour(QStringLiteral("L*a*b*"), 50, 20, -30);
        EXPECT_TRUE(std::isfinite(colour.Red) && std::isfinite(colour.Green) && std::isfinite(colour.Blue)) << c.name;
        EXPECT_FALSE(colour.RGBString().contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << c.name;
    }
}

TEST_F(Calibration, BradfordTextsReadToTheNumbersUsed)
{
    double m[9];
    // getMatrixcoeffs reads nine numbers from the text; both texts must yield exactly these
    // doubles in this order.
    BradfordCAT::getMatrixcoeffs(BradfordCAT::BradfordText(), m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
    const double A[9] = {0.8951, -0.7502, 0.0389, 0.2664, 1.7135, -0.0685, -0.1614, 0.0367, 1.0296};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(m[i], A[i]) << "A entry " << i;
    BradfordCAT::getMatrixcoeffs(BradfordCAT::InverseText(), m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
    const double B[9] = {0.986993, 0.432305, -0.008529, -0.147054, 0.518360, 0.040043, 0.159963, 0.049291, 0.968487};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(m[i], B[i]) << "B entry " << i;
}

TEST_F(Calibration, BradfordAdaptation)
{
    // K takes XYZ relative to the D65 white to D50.
    const auto K = BradfordCAT::ToD50(0.3127, 0.329);
    const double want[9] = {1.0478767, 0.0295739, -0.0092525, 0.0229140, 0.9904893,
                            0.0150734, -0.0502140, -0.0170779, 0.7516789};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(K[i], want[i], 5e-8) << "K entry " << i;

    BradfordCAT cat;
    // Adapting the D65 white's XYZ gives D50's, with Y 7e-7 short of 1.
    cat.XYZtoD50Lab(0.95045593, 1, 1.08905775, 0.3127, 0.329);
    EXPECT_NEAR(cat.Xd, 0.9641887, 5e-8);
    EXPECT_NEAR(cat.Yd, 0.9999993, 5e-8);
    EXPECT_NEAR(cat.Zd, 0.8249011, 5e-8);

    // The reverse direction maps the D50 white back to D65 within 5e-8.
    cat.D50LabToXYZ(BradfordCAT::D50X, 1, BradfordCAT::D50Z, 0.3127, 0.329);
    EXPECT_NEAR(cat.Xd, 0.9504567, 5e-8);
    EXPECT_NEAR(cat.Yd, 0.9999992, 5e-8);
    EXPECT_NEAR(cat.Zd, 1.0890580, 5e-8);

    // Equal whites: K = A * B, not the identity.
    const auto same = BradfordCAT::AdaptationMatrix(1, 1, 1, 1, 1, 1);
    EXPECT_NEAR(same[0], 0.9999999058, 5e-11);
    EXPECT_NEAR(same[4], 0.9999994785, 5e-11);
    EXPECT_NEAR(same[8], 1.0000003739, 5e-11);
    // The off-diagonal residue stays below 5e-7, the same order as the diagonal's distance from 1.
    for (int i : {1, 2, 3, 5, 6, 7})
        EXPECT_LT(std::fabs(same[i]), 5e-7);

    // The object form and the cached form agree bit for bit.
    double X, Y, Z;
    // CatToD50 is the cached adaptation of the current calibration; applying it must give the same
    // doubles as XYZtoD50Lab with the D65 white.
    BradfordCAT::Apply(ColorEngineSetup::CatToD50, 0.3, 0.4, 0.5, X, Y, Z);
    cat.XYZtoD50Lab(0.3, 0.4, 0.5, 0.3127, 0.329);
    EXPECT_EQ(X, cat.Xd);
    EXPECT_EQ(Y, cat.Yd);
    EXPECT_EQ(Z, cat.Zd);

    // With a white y of 0 the result is not finite; no error is reported.
    cat.XYZtoD50Lab(0.3, 0.4, 0.5, 0.3, 0);
    EXPECT_FALSE(std::isfinite(cat.Xd));
}

class SettingsFile : public ColourEngineTest {
protected:
    // Holds the temporary directory, which QTemporaryDir removes with its files when the fixture
    // is destroyed.
    QTemporaryDir dir;
    void SetUp() override
    {
        ColourEngineTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Pointing xparent at the temporary directory makes the profile file appear at path().
        CSFiles::xparent = dir.path();
    }
    void TearDown() override
    {
        // Cleared so later tests do not use a directory that is about to be removed.
        CSFiles::xparent.clear();
        ColourEngineTest::TearDown();
    }
    QString path() const { return dir.filePath(QStringLiteral("RGBSetup")); }
    // ASSERT_TRUE inside this helper ends only the helper, so a failed open leaves the test
    // running on the file's old contents.
    void write(const QByteArray& bytes)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(SettingsFile, MissingFileGivesTheDefaultAndWritesNothing)
{
    // false builds the default without storing it.
    RGBSpaceConstants::BuildDefaultProfile(false);
    EXPECT_EQ(RGBSpaceConstants::crtProfile(), RGBSpaceConstants::DefaultProfile);
    EXPECT_EQ(RGBSpaceConstants::DefaultProfile.size(), 77);
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(SettingsFile, StoredDefaultIsExactly77Bytes)
{
    RGBSpaceConstants::BuildDefaultProfile(true);
    // The stored file holds the default text in UTF-8 with nothing appended, 77 bytes.
    ASSERT_TRUE(RGBSpaceConstants::StoreProfile());
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), RGBSpaceConstants::DefaultProfile.toUtf8());
    EXPECT_EQ(f.size(), 77);
}

TEST_F(SettingsFile, FullDiskKeepsTheStoredProfileAndStrayTemporariesGo)
{
    const QByteArray old = RGBSpaceConstants::DefaultProfile.toUtf8();
    write(old);
    RGBSpaceConstants::SetCrtProfile(RGBSpaceConstants::MakeProfileString(QStringLiteral("Neu"), 2.2, 0.3457, 0.3585,
                                                                        0.68, 0.32, 0.265, 0.69, 0.15, 0.06));
    // Makes the save's writes fail with ENOSPC once the count of 5 is used up.
    AtomicSave::Testing::FailWritesAfter(5, ENOSPC);
    QString error;
    EXPECT_FALSE(RGBSpaceConstants::StoreProfile(&error));
    // Reset at once, so a failing expectation below cannot leave later saves failing.
    AtomicSave::Testing::FailWritesAfter(-1, 0);
    // The error text is the system's message for ENOSPC.
    EXPECT_EQ(error, QStringLiteral("No space left on device"));
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
    // The failed save left the old bytes in place and no temporary file beside them.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("RGBSetup")});

    // What a kill during a save leaves behind goes at the next start.
    for (const char* stray : {"RGBSetup.x7Yz01", "RGBSetup.~x7Yz01"}) {
        QFile s(dir.filePath(QString::fromLatin1(stray)));
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        s.write("half");
    }
    // Reading the stored profile removes both leftovers.
    RGBSpaceConstants::ReadStoredProfile();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("RGBSetup")});
}

TEST_F(SettingsFile, StoreAndReadBackByteForByte)
{
    // The name holds a non-ASCII character, so the round trip checks UTF-8 both ways.
    const QString profile = RGBSpaceConstants::MakeProfileString(QStringLiteral("Bildschirm Grün"), 2.2, 0.3457,
                                                                 0.3585, 0.68, 0.32, 0.265, 0.69, 0.15, 0.06);
    RGBSpaceConstants::SetCrtProfile(profile);
    ASSERT_TRUE(RGBSpaceConstants::StoreProfile());
    // Cleared first, so the read has to supply the profile.
    RGBSpaceConstants::SetCrtProfile(QString());
    RGBSpaceConstants::ReadStoredProfile();
    EXPECT_EQ(RGBSpaceConstants::crtProfile(), profile);
}

TEST_F(SettingsFile, LineEndAfterTheLastFieldChangesNothing)
{
    // A newline after the last field is dropped: the calibration read from the file is
    // bit-identical to the earlier one.
    write(RGBSpaceConstants::DefaultProfile.toUtf8() + "\n");
    const Matrix3x3 before = ColorEngineSetup::rgb2xyz_3x3;
    RGBSpaceConstants::ReadStoredProfile();
    ASSERT_TRUE(ColorEngineSetup::SetCalibrationCore());
    EXPECT_TRUE(sameBits(before, ColorEngineSetup::rgb2xyz_3x3));
}

TEST_F(SettingsFile, EmptyOrDamagedFileGivesTheDefault)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"truncated", RGBSpaceConstants::DefaultProfile.left(30).toUtf8()},
        {"binary", QByteArray("\x00\x01\x02|\xff", 5)},
        {"white y 0", QByteArray("x|-1|0.3127|0|0.64|0.33|0.30|0.60|0.15|0.06")},
        {"pipe in name", QByteArray("My|Screen|-1|0.3127|0.329|0.64|0.33|0.30|0.60|0.15")},
    };
    // Each damaged file falls back to the default text: nothing to read, thirty characters, a NUL
    // byte and an invalid UTF-8 byte, a white y of 0, and a name holding a pipe that shifts every
    // field by one.
    for (const auto& c : cases) {
        write(c.bytes);
        RGBSpaceConstants::ReadStoredProfile();
        EXPECT_EQ(RGBSpaceConstants::crtProfile(), RGBSpaceConstants::DefaultProfile) << c.name;
    }
}

TEST_F(SettingsFile, ElevenFieldsAreReadAsTheFirstTen)
{
    // An eleventh field stays in the stored text, but calibration reads only the first ten, which
    // equal the default.
    const QByteArray eleven = RGBSpaceConstants::DefaultProfile.toUtf8() + "|0.5";
    write(eleven);
    RGBSpaceConstants::ReadStoredProfile();
    EXPECT_EQ(RGBSpaceConstants::crtProfile(), QString::fromUtf8(eleven));
    const Matrix3x3 before = ColorEngineSetup::rgb2xyz_3x3;
    ASSERT_TRUE(ColorEngineSetup::SetCalibrationCore());
    EXPECT_TRUE(sameBits(before, ColorEngineSetup::rgb2xyz_3x3));
}

TEST(ProfileString, NameCannotShiftTheFields)
{
    // A name containing "|" or "\r" gets spaces instead, gamma -3 is written as -1, and numbers
    // are written in shortest form, 0.30 as 0.3.
    const QString s = RGBSpaceConstants::MakeProfileString(QStringLiteral("A|B\rC"), -3, 0.3127, 0.329, 0.64, 0.33,
                                                           0.3, 0.6, 0.15, 0.06);
    EXPECT_EQ(s, QStringLiteral("A B C|-1|0.3127|0.329|0.64|0.33|0.3|0.6|0.15|0.06"));
    EXPECT_TRUE(RGBSpaceConstants::IsUsableProfile(s));
}

} // namespace
