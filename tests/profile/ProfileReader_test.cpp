// Reading whole profiles that were made by hand: the tag table walk, damaged files, the
// display's own chromaticities and what the working space keeps of the tone curve.
#include "ProfileBuilder.h"
#include "colour/BradfordCAT.h"
#include "profile/ProfileReader.h"
#include "profile/ToneCurve.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ProfileBuilder;
using ProfileReader::Reading;

namespace {

// Keeps the bytes and a read-only QBuffer over them in one object, so the buffer never outlives
// its data. bytes is declared first, so it is built before the buffer that points at it.
struct Stream {
    QByteArray bytes;
    QBuffer buffer{&bytes};
    explicit Stream(const QByteArray& b)
        : bytes(b)
    {
        buffer.open(QIODevice::ReadOnly);
    }
};

Reading read(const QByteArray& bytes)
{
    Stream s(bytes);
    return ProfileReader::ReadProfile(s.buffer);
}

QString description(const QByteArray& bytes)
{
    Stream s(bytes);
    // The name given here is what ProfileDescription returns when the profile yields no
    // description entry, as the first check below shows.
    return ProfileReader::ProfileDescription(s.buffer, QStringLiteral("datei.icc"));
}

bool isDisplay(const QByteArray& bytes)
{
    Stream s(bytes);
    return ProfileReader::IsDisplayClassProfile(s.buffer);
}

// sRGB: D65 white, the primaries adapted to D50 with Bradford (as a version 2 profile stores them).
constexpr double D65[3] = {0.95045, 1.0, 1.08905};

// Turns (x, y) and luminance Y into XYZ and adapts it from D65 to D50 with Bradford. Red (0.64,
// 0.33, 0.212639) gives X ≈ 0.4124 and Z ≈ 0.0193 before adapting.
QByteArray adaptedColorant(double x, double y, double Y)
{
    const double X = x / y * Y, Z = (1 - x - y) / y * Y;
    const auto K = BradfordCAT::AdaptationMatrix(D65[0], D65[1], D65[2], 0.9642, 1.0, 0.8249);
    double Xo, Yo, Zo;
    BradfordCAT::Apply(K, X, Y, Z, Xo, Yo, Zo);
    return xyz(Xo, Yo, Zo);
}

// With adapted set, the tags look like a version 2 file: D65 white and D50-adapted colorants.
// Without it, the colorants are stored as they are, and their Y values 0.212639 + 0.715169 +
// 0.072192 add up to the white's 1.0.
QList<Tag> srgbTags(bool adapted)
{
    if (adapted)
        return {{"wtpt", xyz(D65[0], D65[1], D65[2])},
                {"rXYZ", adaptedColorant(0.64, 0.33, 0.212639)},
                {"gXYZ", adaptedColorant(0.30, 0.60, 0.715169)},
                {"bXYZ", adaptedColorant(0.15, 0.06, 0.072192)}};
    auto native = [](double x, double y, double Y) { return xyz(x / y * Y, Y, (1 - x - y) / y * Y); };
    return {{"wtpt", xyz(D65[0], D65[1], D65[2])},
            {"rXYZ", native(0.64, 0.33, 0.212639)},
            {"gXYZ", native(0.30, 0.60, 0.715169)},
            {"bXYZ", native(0.15, 0.06, 0.072192)}};
}

// A complete RGB display: white, three colorants and three tone curves.
QList<Tag> rgbDisplay(const QByteArray& description)
{
    // D50 white, D50-based colorants and three single-entry curves of gamma 563/256, with the
    // given text as description.
    return {{"desc", desc(description)},
            {"wtpt", xyz(0.9642, 1, 0.8249)},
            {"rXYZ", xyz(0.4361, 0.2225, 0.0139)},
            {"gXYZ", xyz(0.3851, 0.7169, 0.0971)},
            {"bXYZ", xyz(0.1431, 0.0606, 0.7139)},
            {"rTRC", curv({563})},
            {"gTRC", curv({563})},
            {"bTRC", curv({563})}};
}

class ProfileReading : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(ProfileReading, DisplayClassFromTheHeader)
{
    // The device class is matched in either letter case.
    EXPECT_TRUE(isDisplay(profile("mntr", {})));
    EXPECT_TRUE(isDisplay(profile("MNTR", {})));
    for (const char* other : {"prtr", "scnr", "spac", "nmcl", "abst", "link"})
        EXPECT_FALSE(isDisplay(profile(other, {}))) << other;
    // 131 bytes hold the header but not the four-byte tag count at offset 128.
    EXPECT_FALSE(isDisplay(profile("mntr", {}).left(131))) << "no room for a tag count";
    EXPECT_FALSE(isDisplay(QByteArray()));
    EXPECT_FALSE(read(profile("mntr", {}).left(100)).opened);
}

TEST_F(ProfileReading, DescriptionFromTheFirstDescEntry)
{
    // With no tags at all, the description falls back to the file name.
    EXPECT_EQ(description(profile("mntr", {})), "datei.icc") << "tag count 0";
    // The cprt and wtpt entries are passed over, and of the two desc entries the first is used.
    EXPECT_EQ(description(profile("mntr", {{"cprt", "text" + be32(0) + "x"}, {"wtpt", xyz(1, 1, 1)},
                                           {"desc", desc("Dritter")}, {"desc", desc("Vierter")}})),
              "Dritter");
    EXPECT_EQ(description(profile("mntr", {{"desc", desc("")}})), "") << "an empty description stays empty";
    // A capitalised signature is still taken as the description and read from an mluc tag.
    EXPECT_EQ(description(profile("mntr", {{"DESC", mluc({{"deDE", QStringLiteral("Anzeige Ä")}})}})),
              QStringLiteral("Anzeige Ä"));
    // A description entry that points past the end is passed over.
    EXPECT_EQ(description(profile("mntr", {{"desc", desc("Weg"), 5000, 98}, {"desc", desc("Da")}})), "Da");
    // A size of 0xFFFFFFF0 from offset 200 reaches far past the bytes. With no other entry, the
    // file name is the result.
    EXPECT_EQ(description(profile("mntr", {{"desc", desc("Weg"), 200, 0xFFFFFFF0}})), "datei.icc");
}

TEST_F(ProfileReading, DamagedTablesAreReadOnlyAsFarAsTheBytesGo)
{
    // A tag count far beyond the entries the file holds.
    const Reading huge = read(profile("mntr", {{"wtpt", xyz(0.9642, 1, 0.8249)}}, 4, 0xFFFFFFFF));
    // The table claims 0xFFFFFFFF entries, but only the one present is used, so the white is still
    // read.
    ASSERT_TRUE(huge.white.has_value());
    // whiteText is x|y|Y to five places: D50 gives 0.34570, 0.35854 and 1.00000.
    EXPECT_EQ(huge.whiteText, "0.34570|0.35854|1.00000");
    // Entries whose data lies past the end, or that wrap around, are passed over.
    const Reading past = read(profile("mntr", {{"wtpt", xyz(0.9642, 1, 0.8249)},
                                               {"wtpt", xyz(1, 1, 1), 100000, 20},
                                               {"rXYZ", xyz(1, 1, 1), 0xFFFFFFF0, 0x20},
                                               {"rTRC", curv({563}), 300, 0xFFFFFFFF}}));
    // The second wtpt lies at offset 100000 and is passed over, so the first one stands. rXYZ's
    // 0xFFFFFFF0 + 0x20 wraps a 32-bit sum, and rTRC claims 0xFFFFFFFF bytes.
    EXPECT_EQ(past.whiteText, "0.34570|0.35854|1.00000");
    EXPECT_FALSE(past.red.has_value());
    EXPECT_FALSE(past.redCurve.has_value());
    // A file cut in the middle of its tags keeps what lies before the cut.
    QByteArray whole = profile("mntr", srgbTags(false) + QList<Tag>{{"rTRC", curv({563})}});
    // The last tag is the 14-byte rTRC padded to 16. Cutting 4 bytes drops the padding and its one
    // entry, so its table size now reaches past the end.
    const Reading cut = read(whole.left(whole.size() - 4));
    EXPECT_TRUE(cut.white && cut.red && cut.green && cut.blue);
    EXPECT_FALSE(cut.redCurve.has_value());
    // Truncated at every length: nothing is read past the bytes (the sanitizer run shows it).
    for (qsizetype n = 0; n <= whole.size(); ++n)
        read(whole.left(n));
}

TEST_F(ProfileReading, LaterEntriesWinAndOtherTagsAreIgnored)
{
    // The second wtpt overrides the first. gTRC does not feed redCurve, and the empty red curv
    // reads as gamma 1.
    const Reading r = read(profile("mntr", {{"wtpt", xyz(1, 1, 1)},
                                            {"gTRC", curv({300})},
                                            {"wtpt", xyz(0.9642, 1, 0.8249)},
                                            {"rTRC", curv({})}}));
    EXPECT_EQ(r.whiteText, "0.34570|0.35854|1.00000");
    ASSERT_TRUE(r.redCurve.has_value());
    EXPECT_EQ(r.redCurve->gammaX, 1);
    // A grey display profile gives only its white.
    const Reading grey = read(profile("mntr", {{"wtpt", xyz(0.9642, 1, 0.8249)}, {"kTRC", curv({563})}}));
    const auto points = ProfileReader::NativePoints(grey);
    EXPECT_TRUE(points.white.has_value());
    EXPECT_FALSE(points.red || points.green || points.blue || grey.redCurve);
}

TEST_F(ProfileReading, TheDisplaysOwnWhiteAndPrimaries)
{
    const struct {
        const char* what;
        QList<Tag> tags;
        bool adapted;
    } cases[] = {
        {"version 2, D65 white, colorants adapted to D50", srgbTags(true), true},
        {"colorants that add up to the media white", srgbTags(false), false},
    };
    for (const auto& c : cases) {
        // Major version 2. adapted reports whether NativePoints found the colorants adapted away
        // from the media white. Their stored values stay adapted: redText for the first case
        // begins with 0.64845.
        const auto p = ProfileReader::NativePoints(read(profile("mntr", c.tags, 2)));
        ASSERT_TRUE(p.white && p.red && p.green && p.blue) << c.what;
        EXPECT_EQ(p.adapted, c.adapted) << c.what;
        EXPECT_NEAR(p.white->x, 0.3127, 5e-5) << c.what;
        EXPECT_NEAR(p.white->y, 0.3290, 5e-5) << c.what;
        EXPECT_NEAR(p.red->x, 0.64, 2e-4) << c.what;
        EXPECT_NEAR(p.red->y, 0.33, 2e-4) << c.what;
        EXPECT_NEAR(p.green->x, 0.30, 2e-4) << c.what;
        EXPECT_NEAR(p.green->y, 0.60, 2e-4) << c.what;
        EXPECT_NEAR(p.blue->x, 0.15, 2e-4) << c.what;
        EXPECT_NEAR(p.blue->y, 0.06, 2e-4) << c.what;
    }
    // The tag's own text still gives the stored, adapted red.
    EXPECT_EQ(read(profile("mntr", srgbTags(true), 2)).redText.left(7), "0.64845");
}

TEST_F(ProfileReading, WhatTheWorkingSpaceKeepsOfTheCurve)
{
    // Builds a profile with only an rTRC and dereferences the curve read from it.
    auto curveOf = [](const QByteArray& tag) { return *read(profile("mntr", {{"rTRC", tag}})).redCurve; };
    QList<uint16_t> srgb, gamma18;
    // 1024 samples over 0 to 1 are scaled to 16 bits and rounded, once along the sRGB curve and
    // once along gamma 1.8.
    for (int i = 0; i < 1024; ++i) {
        const double x = i / 1023.0;
        srgb << static_cast<uint16_t>(std::lround(ToneCurve::SRGB(x) * 65535));
        gamma18 << static_cast<uint16_t>(std::lround(std::pow(x, 1.8) * 65535));
    }
    using ToneCurve::Kind;
    const struct {
        const char* what;
        QByteArray tag;
        Kind kind;
        double gamma;
    } cases[] = {
        {"empty curv", curv({}), Kind::SimpleGamma, 1.0},
        {"one-entry curv", curv({563}), Kind::SimpleGamma, 2.19921875},
        {"para type 0 keeps its gamma", para(0, {2.19921875}), Kind::SimpleGamma, 2.19921875},
        {"para type 0 of 1.8", para(0, {1.8}), Kind::SimpleGamma, 1.8},
        {"para type 3 of sRGB", para(3, {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045}), Kind::SRGBCurve, 0},
        {"sampled sRGB", curv(srgb), Kind::SRGBCurve, 0},
        {"sampled gamma 1.8", curv(gamma18), Kind::NearestGamma, 1.8},
        {"para type 1 that is a pure gamma", para(1, {2.2, 1, 0}), Kind::NearestGamma, 2.2},
    };
    // In the table, the one-entry curv of 563 gives 563/256 = 2.19921875 as a SimpleGamma. A type
    // 1 function with a = 1 and b = 0 is still reported as NearestGamma.
    for (const auto& c : cases) {
        const auto choice = ToneCurve::Choose(curveOf(c.tag));
        EXPECT_EQ(choice.kind, c.kind) << c.what;
        if (c.kind != Kind::SRGBCurve) {
            // 1/65536 is one 15.16 step, the finest a stored gamma can differ by. NearestGamma is
            // only fitted, so it gets 2e-3.
            EXPECT_NEAR(choice.gamma, c.gamma, c.kind == Kind::NearestGamma ? 2e-3 : 1.0 / 65536) << c.what;
        }
    }
    // A sampled sRGB curve hands on the sRGB parameters with type 3.
    const auto sampled = ToneCurve::Choose(curveOf(curv(srgb)));
    // The sampled curve is handed on as function type 3 with the sRGB parameter set.
    EXPECT_EQ(sampled.type, 3);
    EXPECT_EQ(sampled.parameters, iccTag_tTRC::SRGBParameters);
    // A function type the program does not know keeps its type with zero parameters and
    // stands for the sRGB curve: no gamma is made up from a curve that cannot be drawn.
    for (int type : {5, 17}) {
        // Types 5 and 17 are tried with the same two parameters.
        const auto unknown = ToneCurve::Choose(curveOf(para(type, {1.5, 2})));
        EXPECT_EQ(unknown.kind, Kind::SRGBCurve) << type;
        EXPECT_EQ(unknown.type, type);
        EXPECT_EQ(unknown.parameters, (std::array<double, 7>{}));
    }
}

TEST_F(ProfileReading, ParametricFunctions)
{
    // g = 2, a = 2, b = -1, c = 0.25, d = 0.5, e = 0.1, f = 0.2.
    const std::array<double, 7> p = {2.0, 2.0, -1.0, 0.25, 0.5, 0.1, 0.2};
    const struct {
        int type;
        double x;
        double y;
    } cases[] = {{0, 0.5, 0.25}, {1, 0.25, 0.0}, {1, 0.75, 0.25}, {2, 0.25, 0.25}, {2, 0.75, 0.5},
                 {3, 0.25, 0.0625}, {3, 0.75, 0.25}, {4, 0.25, 0.2625}, {4, 0.75, 0.35}, {7, 0.5, 0.0}};
    // Type 1 at 0.75 is past -b/a = 0.5, so it gives (2·0.75 − 1)² = 0.25, while at 0.25 it gives
    // 0. Type 3 below d gives c·x = 0.0625. Type 4 at 0.25 gives c·x + f = 0.2625, and at 0.75 it
    // gives 0.25 + e = 0.35. Type 7 gives 0.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ToneCurve::Evaluate(c.type, p, c.x), c.y) << c.type << " at " << c.x;
    // A threshold -b/a that is no number counts as not reached.
    EXPECT_DOUBLE_EQ(ToneCurve::Evaluate(1, {2, 0, 0, 0, 0, 0, 0}, 0.5), 0.0);
    // A negative base has a real power for a whole-number exponent only; under a
    // fractional one the curve gives 0.
    const struct {
        int type;
        std::array<double, 7> p;
        double x;
        double y;
    } negative[] = {
        {3, {2, 1, -1, 0, 0, 0, 0}, 0.5, 0.25},      // (-0.5)^2
        {3, {3, 1, -1, 0, 0, 0, 0}, 0.5, -0.125},    // (-0.5)^3
        {4, {1, 1, -1, 0, 0, 0.5, 0}, 0.5, 0.0},     // (-0.5)^1 + e
        {2, {2, -1, 0.25, 0.1, 0, 0, 0}, 0.5, 0.1625}, // -b/a = 0.25: (-0.25)^2 + c
        {0, {-1, 0, 0, 0, 0, 0, 0}, 0.5, 2.0},
        {3, {0.5, 1, -1, 0, 0, 0, 0}, 0.5, 0.0},
        {3, {2.5, 1, -1, 0, 0, 0, 0}, 0.5, 0.0},
    };
    // Whole exponents keep the sign: (-0.5)³ = -0.125. The exponents 0.5 and 2.5 on -0.5 give 0.
    // Type 0 with gamma -1 gives 0.5⁻¹ = 2.
    for (const auto& c : negative)
        EXPECT_DOUBLE_EQ(ToneCurve::Evaluate(c.type, c.p, c.x), c.y) << c.type << " g " << c.p[0];
}

TEST_F(ProfileReading, OnlyRGBDisplaysWithColorantsAndCurvesAreWorkingSpaces)
{
    // Copies the full display and removes every entry with the given signature.
    auto without = [](const char* signature) {
        QList<Tag> tags = rgbDisplay("X");
        tags.removeIf([&](const Tag& t) { return t.signature == signature; });
        return tags;
    };
    // Every signature except desc is turned to capitals, so rXYZ becomes RXYZ.
    QList<Tag> lowerCase = rgbDisplay("x");
    for (Tag& t : lowerCase)
        if (t.signature != "desc")
            t.signature = t.signature.toUpper();
    const struct {
        const char* what;
        QByteArray bytes;
        bool listed;
    } cases[] = {
        {"RGB display", profile("mntr", rgbDisplay("RGB")), true},
        {"signatures in capitals", profile("mntr", lowerCase), true},
        {"grey display", profile("mntr", {{"wtpt", xyz(0.9642, 1, 0.8249)}, {"kTRC", curv({563})}}, 2, -1, "GRAY"),
         false},
        {"Lab display", profile("mntr", rgbDisplay("Lab"), 4, -1, "Lab "), false},
        {"RGB display made of tables", profile("mntr", {{"wtpt", xyz(0.9642, 1, 0.8249)}, {"A2B0", "mft2"}}), false},
        {"no green colorant", profile("mntr", without("gXYZ")), false},
        {"no blue tone curve", profile("mntr", without("bTRC")), false},
        {"printer", profile("prtr", rgbDisplay("P")), false},
    };
    // Each case gets its own buffer, since DescribesRGBDisplay reads from the stream's current
    // position.
    for (const auto& c : cases) {
        Stream s(c.bytes);
        EXPECT_EQ(ProfileReader::DescribesRGBDisplay(s.buffer), c.listed) << c.what;
    }
}

TEST_F(ProfileReading, FoldersListOnlyDisplayProfilesOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto put = [&](const QString& name, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(dir.filePath(name)).path());
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // Only b.icc and sub/a.icm should be listed. The printer, the four-byte file, the grey
    // display, the hidden file, the file inside the hidden folder and the link to b.icc are all
    // left out.
    put("b.icc", profile("mntr", rgbDisplay("B")));
    put("sub/a.icm", profile("mntr", rgbDisplay("A")));
    put("printer.icc", profile("prtr", rgbDisplay("P")));
    put("kaputt.icc", QByteArray("mntr"));
    put("grau.icc", profile("mntr", {{"desc", desc("Grau")}, {"kTRC", curv({563})}}, 2, -1, "GRAY"));
    put(".hidden.icc", profile("mntr", rgbDisplay("H")));
    put(".versteckt/c.icc", profile("mntr", rgbDisplay("C")));
    ASSERT_TRUE(QFile::link(dir.filePath("b.icc"), dir.filePath("link.icc")));
    // The second folder does not exist and adds nothing. The result comes back ordered by path.
    const QStringList found = ProfileReader::DisplayProfileFiles({dir.path(), dir.path() + "/fehlt"});
    EXPECT_EQ(found, (QStringList{dir.filePath("b.icc"), dir.filePath("sub/a.icm")}));
    EXPECT_EQ(ProfileReader::ProfileDescription(dir.filePath("sub/a.icm")), "A");
    // A file that does not exist gives its own file name.
    EXPECT_EQ(ProfileReader::ProfileDescription(dir.filePath("fehlt.icc")), "fehlt.icc");

    // The colon-separated variable replaces the standard folder list entirely. Once it is unset,
    // the standard list includes the system ICC folder.
    qputenv("TAVORIN_ICC_PATH", "/a:/b");
    EXPECT_EQ(ProfileReader::StandardFolders(), (QStringList{"/a", "/b"}));
    qunsetenv("TAVORIN_ICC_PATH");
    EXPECT_TRUE(ProfileReader::StandardFolders().contains("/usr/share/color/icc"));
}

}
