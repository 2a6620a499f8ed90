// The readers on the profiles Debian ships (colord-data, icc-profiles-free), compared with
// what LittleCMS reads from the same files. Skipped when the packages are not installed.
#include "profile/ProfileReader.h"
#include "profile/ToneCurve.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QLocale>
#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>

namespace {

// SetUp skips every test unless this folder holds an sRGB.icc from each package. allFiles walks it
// with its subdirectories.
const QString kFolder = QStringLiteral("/usr/share/color/icc");

// Owns one LittleCMS handle opened read-only. h stays null when the file does not open, and the
// destructor closes only a handle that opened. xyz returns the tag LittleCMS decoded for a
// signature, or null when the profile has no such tag, so callers check before dereferencing.
struct LcmsProfile {
    cmsHPROFILE h = nullptr;
    // QFile::encodeName gives the path in the local 8-bit file-name encoding that the C library
    // call takes.
    explicit LcmsProfile(const QString& path) { h = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r"); }
    ~LcmsProfile()
    {
        if (h)
            cmsCloseProfile(h);
    }
    const cmsCIEXYZ* xyz(cmsTagSignature sig) const { return static_cast<const cmsCIEXYZ*>(cmsReadTag(h, sig)); }
};

// Collects every regular file below kFolder and sorts the list, so the files are checked in the
// same order whatever order the directory walk yields.
QStringList allFiles()
{
    QStringList files;
    QDirIterator it(kFolder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// Column-vector 3x3 inverse, for LittleCMS's chad matrix.
std::array<double, 9> inverse(const double* m)
{
    // Determinant by expansion along the first row. Each entry returned below is a cofactor
    // divided by it, which forms the adjugate, stored in the same row-major order as the input.
    const double det = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
                       m[2] * (m[3] * m[7] - m[4] * m[6]);
    return {(m[4] * m[8] - m[5] * m[7]) / det, (m[2] * m[7] - m[1] * m[8]) / det, (m[1] * m[5] - m[2] * m[4]) / det,
            (m[5] * m[6] - m[3] * m[8]) / det, (m[0] * m[8] - m[2] * m[6]) / det, (m[2] * m[3] - m[0] * m[5]) / det,
            (m[3] * m[7] - m[4] * m[6]) / det, (m[1] * m[6] - m[0] * m[7]) / det, (m[0] * m[4] - m[1] * m[3]) / det};
}

// Projects XYZ to chromaticity as X/(X+Y+Z) and Y/(X+Y+Z). For example, D50 (0.9642, 1, 0.8249)
// sums to 2.7891 and gives (0.3457, 0.3585).
ProfileReader::Chromaticity xy(const cmsCIEXYZ& v)
{
    const double s = v.X + v.Y + v.Z;
    return {v.X / s, v.Y / s};
}

class DebianProfiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The C locale keeps number text independent of the machine's locale, since the reader's
        // text fields follow the default locale.
        QLocale::setDefault(QLocale::c());
        // One file from each package must be present: colord's copy under colord/ and the other
        // package's copy at the top level.
        if (!QFileInfo::exists(kFolder + "/colord/sRGB.icc") || !QFileInfo::exists(kFolder + "/sRGB.icc"))
            GTEST_SKIP() << "colord-data or icc-profiles-free not installed";
    }
};

TEST_F(DebianProfiles, ClassDescriptionWhitePrimariesAndCurveAgreeWithLittleCMS)
{
    // Counts display-class files so that the last check fails when the walk yields too few of
    // them.
    int displays = 0;
    for (const QString& path : allFiles()) {
        SCOPED_TRACE(path.toStdString());
        LcmsProfile ref(path);
        // The header class check must agree with LittleCMS on every file, including files
        // LittleCMS cannot open, which must not count as displays either.
        const bool ours = ProfileReader::IsDisplayClassProfile(path);
        EXPECT_EQ(ours, ref.h && cmsGetDeviceClass(ref.h) == cmsSigDisplayClass);
        if (!ours)
            continue;
        ++displays;

        // LittleCMS writes at most 512 wide characters of the English (US) text. The zero-filled
        // buffer stays empty if it finds none.
        wchar_t text[512] = {};
        cmsGetProfileInfo(ref.h, cmsInfoDescription, "en", "US", text, 512);
        EXPECT_EQ(ProfileReader::ProfileDescription(path), QString::fromWCharArray(text));

        const ProfileReader::Reading r = ProfileReader::ReadProfile(path);
        ASSERT_TRUE(r.opened);
        // Pairs each optional value from our reading with the tag LittleCMS reads for it. The
        // references stay valid because r lives for the whole loop body.
        const struct {
            const std::optional<ProfileReader::XYZ>& ours;
            cmsTagSignature sig;
        } tags[] = {{r.white, cmsSigMediaWhitePointTag},
                    {r.red, cmsSigRedColorantTag},
                    {r.green, cmsSigGreenColorantTag},
                    {r.blue, cmsSigBlueColorantTag}};
        for (const auto& t : tags) {
            const cmsCIEXYZ* v = ref.xyz(t.sig);
            // Presence must agree before any value is compared. ASSERT ends the whole test at the
            // first mismatch, not only this file.
            ASSERT_EQ(t.ours.has_value(), v != nullptr) << std::hex << t.sig;
            if (v) {
                EXPECT_NEAR(t.ours->X, v->X, 1e-9);
                EXPECT_NEAR(t.ours->Y, v->Y, 1e-9);
                EXPECT_NEAR(t.ours->Z, v->Z, 1e-9);
            }
        }
        // LittleCMS hands back the chromatic adaptation tag as nine doubles in a row. r.chad must
        // exist exactly when that tag does and must match it entry by entry.
        const auto* chad = static_cast<const double*>(cmsReadTag(ref.h, cmsSigChromaticAdaptationTag));
        ASSERT_EQ(r.chad.has_value(), chad != nullptr);
        for (int i = 0; chad && i < 9; ++i)
            EXPECT_NEAR((*r.chad)[i], chad[i], 1e-9);

        // Only the red curve is compared; the loop moves on to the next file when the profile has
        // none.
        const auto* curve = static_cast<const cmsToneCurve*>(cmsReadTag(ref.h, cmsSigRedTRCTag));
        ASSERT_EQ(r.redCurve.has_value(), curve != nullptr);
        if (!curve)
            continue;
        double worst = 0;
        // Samples 101 points from 0 to 1 inclusive and keeps the largest absolute gap. LittleCMS
        // is fed each x as a 32-bit float.
        for (int i = 0; i <= 100; ++i) {
            const double x = i / 100.0;
            worst = std::max(worst, std::fabs(ToneCurve::EvaluateTag(*r.redCurve, x) -
                                              cmsEvalToneCurveFloat(curve, static_cast<cmsFloat32Number>(x))));
        }
        EXPECT_LT(worst, 5e-4) << "tone curve";
        const auto choice = ToneCurve::Choose(*r.redCurve);
        // Only when Choose reduces the curve to one gamma is that gamma compared with LittleCMS's
        // estimate at a 0.001 threshold. Other kinds have no single gamma to compare.
        if (choice.kind == ToneCurve::Kind::SimpleGamma) {
            EXPECT_NEAR(choice.gamma, cmsEstimateGamma(curve, 0.001), 1e-3) << "gamma";
        }
    }
    // At least 20 display profiles across both packages, so a walk that finds nothing cannot pass.
    EXPECT_GE(displays, 20);
}

TEST_F(DebianProfiles, ChromaticitiesUnderTheDisplaysOwnWhite)
{
    // LittleCMS's reference: chad⁻¹ on the colorants when the profile has one, else (version 2)
    // Bradford from D50 back to the media white point.
    for (const QString& path : allFiles()) {
        if (!ProfileReader::IsDisplayClassProfile(path))
            continue;
        SCOPED_TRACE(path.toStdString());
        LcmsProfile ref(path);
        const cmsCIEXYZ* rgb[3] = {ref.xyz(cmsSigRedColorantTag), ref.xyz(cmsSigGreenColorantTag),
                                   ref.xyz(cmsSigBlueColorantTag)};
        const cmsCIEXYZ* wtpt = ref.xyz(cmsSigMediaWhitePointTag);
        // A file without the white or any one of the three colorants has nothing to compare
        // against and is passed over.
        if (!rgb[0] || !rgb[1] || !rgb[2] || !wtpt)
            continue;
        const auto p = ProfileReader::NativePoints(ProfileReader::ReadProfile(path));
        const ProfileReader::Chromaticity* ours[3] = {&*p.red, &*p.green, &*p.blue};
        const auto* chad = static_cast<const double*>(cmsReadTag(ref.h, cmsSigChromaticAdaptationTag));
        // white starts as the stored media white, which is the reference when there is no chad.
        // With a chad it becomes chad⁻¹ applied to D50.
        cmsCIEXYZ white = *wtpt;
        for (int i = 0; i < 3; ++i) {
            cmsCIEXYZ native;
            if (chad) {
                const auto m = inverse(chad);
                const cmsCIEXYZ& v = *rgb[i];
                native = {m[0] * v.X + m[1] * v.Y + m[2] * v.Z, m[3] * v.X + m[4] * v.Y + m[5] * v.Z,
                          m[6] * v.X + m[7] * v.Y + m[8] * v.Z};
                const cmsCIEXYZ* d50 = cmsD50_XYZ();
                white = {m[0] * d50->X + m[1] * d50->Y + m[2] * d50->Z, m[3] * d50->X + m[4] * d50->Y + m[5] * d50->Z,
                         m[6] * d50->X + m[7] * d50->Y + m[8] * d50->Z};
            } else {
                // Adapts the stored colorant from D50 to the stored media white, which gives it
                // under the display's own white.
                cmsAdaptToIlluminant(&native, cmsD50_XYZ(), wtpt, rgb[i]);
            }
            // 2e-5 in x and y holds for every colorant of every display file here.
            EXPECT_NEAR(ours[i]->x, xy(native).x, 2e-5) << "colorant " << i;
            EXPECT_NEAR(ours[i]->y, xy(native).y, 2e-5) << "colorant " << i;
        }
        EXPECT_NEAR(p.white->x, xy(white).x, 2e-5);
        EXPECT_NEAR(p.white->y, xy(white).y, 2e-5);
    }
}

TEST_F(DebianProfiles, PublishedWorkingSpaces)
{
    // The published chromaticities of a few of these spaces, and what their curves become.
    using K = ToneCurve::Kind;
    // w, r, g and b are published (x, y) pairs for the white and the three primaries. gamma is
    // read only when kind is not SRGBCurve.
    const struct {
        const char* file;
        double w[2], r[2], g[2], b[2];
        K kind;
        double gamma;
    } cases[] = {
        {"sRGB.icc", {0.3127, 0.3290}, {0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}, K::SRGBCurve, 0},
        {"colord/sRGB.icc", {0.3127, 0.3290}, {0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}, K::SRGBCurve, 0},
        {"colord/AdobeRGB1998.icc", {0.3127, 0.3290}, {0.64, 0.33}, {0.21, 0.71}, {0.15, 0.06}, K::SimpleGamma, 2.19922},
        {"compatibleWithAdobeRGB1998.icc", {0.3127, 0.3290}, {0.64, 0.33}, {0.21, 0.71}, {0.15, 0.06}, K::SimpleGamma,
         2.19922},
        {"colord/ProPhotoRGB.icc", {0.3457, 0.3585}, {0.7347, 0.2653}, {0.1596, 0.8404}, {0.0366, 0.0001},
         K::SimpleGamma, 1.8},
        {"colord/AppleRGB.icc", {0.3127, 0.3290}, {0.625, 0.34}, {0.28, 0.595}, {0.155, 0.07}, K::SimpleGamma, 1.8},
        {"colord/ECI-RGBv2.icc", {0.3457, 0.3585}, {0.67, 0.33}, {0.21, 0.71}, {0.14, 0.08}, K::NearestGamma, 2.39},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto r = ProfileReader::ReadProfile(kFolder + "/" + c.file);
        const auto p = ProfileReader::NativePoints(r);
        // Stops the case before the optionals below are dereferenced.
        ASSERT_TRUE(p.white && p.red && p.green && p.blue && r.redCurve);
        EXPECT_NEAR(p.white->x, c.w[0], 3e-4);
        EXPECT_NEAR(p.white->y, c.w[1], 3e-4);
        EXPECT_NEAR(p.red->x, c.r[0], 6e-4);
        EXPECT_NEAR(p.red->y, c.r[1], 6e-4);
        EXPECT_NEAR(p.green->x, c.g[0], 6e-4);
        EXPECT_NEAR(p.green->y, c.g[1], 6e-4);
        EXPECT_NEAR(p.blue->x, c.b[0], 6e-4);
        EXPECT_NEAR(p.blue->y, c.b[1], 6e-4);
        const auto choice = ToneCurve::Choose(*r.redCurve);
        EXPECT_EQ(choice.kind, c.kind);
        if (c.kind != K::SRGBCurve) {
            // A SimpleGamma is taken straight from the tag, for example 563/256 = 2.19921875 ≈
            // 2.19922, so it must match to 1e-5. A NearestGamma only approximates its curve, so it
            // gets 0.1.
            EXPECT_NEAR(choice.gamma, c.gamma, c.kind == K::NearestGamma ? 0.1 : 1e-5);
        }
    }
}

// RGB displays only: the grey display profile gives no working space.
TEST_F(DebianProfiles, OnlyRGBDisplayFilesAreListed)
{
    // Walks kFolder and must keep the listed RGB display profiles while leaving out the grey
    // profile and each other named file, including a file that is not an ICC profile.
    const QStringList listed = ProfileReader::DisplayProfileFiles({kFolder});
    for (const char* shown : {"sRGB.icc", "colord/AdobeRGB1998.icc", "colord/Rec709.icc"})
        EXPECT_TRUE(listed.contains(kFolder + "/" + shown)) << shown;
    for (const char* hidden : {"Gray.icc", "colord/Crayons.icc", "colord/x11-colors.icc", "ITULab.icc",
                               "CineLogCurve.icc", "FOGRA39L.ti3"})
        EXPECT_FALSE(listed.contains(kFolder + "/" + hidden)) << hidden;
}

}
