// The ICC tag classes on hand-made tags: fixed-point numbers, text tags, XYZ and tone
// curves, the writers, and tags that claim more bytes than they hold.
#include "ProfileBuilder.h"
#include "profile/iccTag_cprt.h"
#include "profile/iccTag_desc.h"
#include "profile/iccTag_header.h"
#include "profile/iccTag_tTRC.h"
#include "profile/iccTag_tXYZ.h"

#include <QBuffer>
#include <QLocale>
#include <gtest/gtest.h>

using namespace ProfileBuilder;

namespace {

// A tag read from a stream holding some bytes before it, as the reader sees it.
template <class T>
T readTag(const QByteArray& bytes, const char* name, int64_t size = -1)
{
    // Puts ten bytes before the tag, so it starts at offset 10, and parks the stream at 3 to check
    // that Constructor leaves the position where it found it. size can be set larger than the
    // bytes, so the tag claims bytes it does not hold.
    QByteArray stream = QByteArray(10, 'x') + bytes;
    QBuffer buffer(&stream);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(3);
    T tag;
    tag.Constructor(buffer, 10, size >= 0 ? size : bytes.size(), QString::fromLatin1(name));
    EXPECT_EQ(buffer.pos(), 3) << "the stream keeps its position";
    tag.getInfo();
    return tag;
}

class ICCTags : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(ICCTags, FixedPointNumbers)
{
    const struct {
        uint32_t word;
        double value;
    } cases[] = {{0x00010000, 1.0},  {0xFFFF8000, -0.5},       {0xFFFF0000, -1.0},
                 {0xFFFE0000, -2.0}, {0x80000000, -32768.0}, {0x7FFFFFFF, 32767.99998474121}};
    // The upper 16 bits are a signed whole part and the lower 16 a fraction. 0xFFFF8000 is -1 +
    // 0x8000/65536 = -0.5, and 0x7FFFFFFF is 32767 + 65535/65536.
    for (const auto& c : cases) {
        EXPECT_NEAR(iccTag::s15Fixed16Number(c.word), c.value, 1e-11) << std::hex << c.word;
        EXPECT_EQ(iccTag::double2UInt32(c.value), c.word) << c.value;
    }
    // Values outside the range are clamped to the largest and smallest word.
    EXPECT_EQ(iccTag::double2UInt32(1e9), 0x7FFFFFFFu) << "out of range is clamped";
    EXPECT_EQ(iccTag::double2UInt32(-1e9), 0x80000000u);
}

TEST_F(ICCTags, WrittenFixedPointDropsTheFraction)
{
    // 65536 is added to a negative value, the result is scaled by 65536 and its fraction
    // dropped: never rounded up to the next step.
    const struct {
        double value;
        uint32_t word;
    } cases[] = {
        {0.99999999, 0x0000FFFFu},   // 65535.9993 steps
        {2.4, 0x00026666u},          // 157286.4
        {1 / 1.055, 0x0000F2A7u},    // 62119.43
        {0.055 / 1.055, 0x00000D58u}, // 3416.57: rounding would give 0D59
        {-1.000001, 0xFFFEFFFFu},    // 65534.999999 · 65536: rounding would give FFFF0000
        {-0.5, 0xFFFF8000u},
        {-1e-20, 0x00000000u},       // 65536 · 65536 wraps to 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(iccTag::double2UInt32(c.value), c.word) << c.value;
}

TEST_F(ICCTags, TypeSignaturesInAnyLetterCase)
{
    // Overwrites the four-byte type at the start of the tag with the given spelling.
    auto recase = [](QByteArray tag, const char* type) { return tag.replace(0, 4, type); };
    auto single = readTag<iccTag_tTRC>(recase(curv({563}), "CURV"), "rTRC");
    EXPECT_TRUE(single.complete);
    EXPECT_EQ(single.gammaX, 2.19921875);
    auto parametric = readTag<iccTag_tTRC>(recase(para(0, {2.5}), "Para"), "rTRC");
    EXPECT_TRUE(parametric.complete);
    // gammaX -1 marks a parametric curve, with its values in gParameters.
    EXPECT_EQ(parametric.gammaX, -1);
    EXPECT_NEAR(parametric.gParameters[0], 2.5, 1.0 / 65536);
    EXPECT_EQ(readTag<iccTag_desc>(recase(desc("Monitor"), "DESC"), "desc").iccDescription, "Monitor");
    EXPECT_EQ(readTag<iccTag_desc>(recase(mluc({{"enUS", QStringLiteral("Bildschirm")}}), "MLUC"), "desc")
                  .iccDescription,
              "Bildschirm");
}

TEST_F(ICCTags, HeaderClassAndVersion)
{
    // Byte 8 holds the major version. The upper nibble of byte 9 holds the minor version, so 0x40
    // gives 4. Bytes 12 to 15 hold the class.
    QByteArray h(128, '\0');
    h[8] = 2;
    h[9] = 0x40;
    h.replace(12, 4, "MNTR");
    auto header = readTag<iccTag_header>(h, "Header");
    EXPECT_TRUE(header.tagType.isEmpty());
    EXPECT_EQ(header.iccClass, "MNTR");
    EXPECT_EQ(header.majorVersion, 2);
    EXPECT_EQ(header.minorVersion, 4);
    // 100 bytes with a claimed size of 128: the class is not decoded, but tagSize keeps the
    // claimed 128.
    auto shortHeader = readTag<iccTag_header>(h.left(100), "Header", 128);
    EXPECT_TRUE(shortHeader.iccClass.isEmpty()) << "a header cut short is not decoded";
    EXPECT_EQ(shortHeader.tagSize, 128);
}

TEST_F(ICCTags, DescriptionsOfBothVersions)
{
    EXPECT_EQ(readTag<iccTag_desc>(desc("Monitor"), "desc").iccDescription, "Monitor");
    // desc("") stores a count of 1, the terminator alone.
    EXPECT_EQ(readTag<iccTag_desc>(desc(""), "desc").iccDescription, "") << "count 1";
    // A count reaching past the tag is cut at its end.
    QByteArray longCount = "desc" + be32(0) + be32(1000) + "Kurz";
    // A count of 1000, but only the four bytes "Kurz" follow, so the text ends at the tag's end.
    EXPECT_EQ(readTag<iccTag_desc>(longCount, "desc").iccDescription, "Kurz");
    EXPECT_EQ(readTag<iccTag_desc>("desc" + be32(0) + be32(0), "desc").iccDescription, "") << "count 0";

    // The first record wins, decoded from UTF-16BE, whatever its language.
    const QString german = QStringLiteral("Bildschirm für Prüfdrucke ∆");
    auto several = readTag<iccTag_desc>(mluc({{"deDE", german}, {"enUS", QStringLiteral("Proof display")}}), "desc");
    EXPECT_EQ(several.iccDescription, german);
    EXPECT_EQ(several.tagInfo, german);
    // The same ASCII text in both forms gives the same description; a stored terminator
    // is not part of it.
    EXPECT_EQ(readTag<iccTag_desc>(mluc({{"enUS", QStringLiteral("Monitor") + QChar(0)}}), "desc").iccDescription,
              "Monitor");

    // Records whose string lies outside the tag, an odd length, no records at all.
    QByteArray outside = mluc({{"enUS", QStringLiteral("Text")}});
    // With one record, the string offset field sits at byte 16 + 4 + 4 = 24. Here it is moved to
    // 4000, outside the tag.
    outside.replace(24, 4, be32(4000));
    EXPECT_EQ(readTag<iccTag_desc>(outside, "desc").iccDescription, "");
    QByteArray odd = mluc({{"enUS", QStringLiteral("Abc")}});
    // The length field at byte 20 becomes 5, so only two whole UTF-16 units, "Ab", are read.
    odd.replace(20, 4, be32(5));
    EXPECT_EQ(readTag<iccTag_desc>(odd, "desc").iccDescription, "Ab");
    QByteArray none = mluc({{"enUS", QStringLiteral("Text")}});
    // The record count at byte 8 becomes 0.
    none.replace(8, 4, be32(0));
    EXPECT_EQ(readTag<iccTag_desc>(none, "desc").iccDescription, "");
    EXPECT_EQ(readTag<iccTag_desc>("text" + be32(0) + "abc", "desc").iccDescription, "") << "other types";
}

TEST_F(ICCTags, CopyrightStopsAtItsZero)
{
    // Text after the first zero byte is dropped. Without a zero, the whole text is kept.
    EXPECT_EQ(readTag<iccTag_cprt>("text" + be32(0) + "Frei" + QByteArray(1, '\0') + "Rest", "cprt").iccCopyright,
              "Frei");
    EXPECT_EQ(readTag<iccTag_cprt>("text" + be32(0) + "Ohne Ende", "cprt").iccCopyright, "Ohne Ende");
}

TEST_F(ICCTags, XYZValuesAndChromaticity)
{
    // Raw words: 0xF6D6/65536 = 0.96420 and 0xD32D/65536 = 0.82491.
    QByteArray d50 = "XYZ " + be32(0) + be32(0xF6D6) + be32(0x10000) + be32(0xD32D);
    auto white = readTag<iccTag_tXYZ>(d50, "wtpt");
    EXPECT_NEAR(white.X, 0.96420, 5e-6);
    EXPECT_NEAR(white.Z, 0.82491, 5e-6);
    EXPECT_EQ(white.xyYString, "0.34570|0.35854|1.00000");
    EXPECT_EQ(white.tagInfo, "White XYZ: 0.96420, 1.00000, 0.82491\nWhite xyY: 0.34570, 0.35854, 1.00000");

    // With all zeros the sum is 0, so no xyY text is made. The lumi signature gives the label
    // Value.
    auto zero = readTag<iccTag_tXYZ>(xyz(0, 0, 0), "lumi");
    EXPECT_TRUE(zero.xyYString.isEmpty());
    EXPECT_EQ(zero.tagInfo, "Value XYZ: 0.00000, 0.00000, 0.00000\n");
    // An unknown signature gives an empty label before " XYZ".
    auto unknown = readTag<iccTag_tXYZ>(xyz(-1, 1, 1), "xxxx");
    EXPECT_TRUE(unknown.tagInfo.startsWith(" XYZ: -1.00000"));
    // 16 bytes hold the type, the zeros, X and Y, but no Z.
    auto cut = readTag<iccTag_tXYZ>(xyz(0.5, 0.5, 0.5).left(16), "rXYZ");
    EXPECT_FALSE(cut.complete());
    EXPECT_TRUE(cut.xyYString.isEmpty()) << "a tag cut short reads as zeros";

    // The text follows the default locale, so German writes decimal commas.
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(readTag<iccTag_tXYZ>(d50, "wtpt").xyYString, "0,34570|0,35854|1,00000");
}

TEST_F(ICCTags, CurveTags)
{
    auto identity = readTag<iccTag_tTRC>(curv({}), "rTRC");
    EXPECT_TRUE(identity.complete);
    EXPECT_EQ(identity.gammaX, 1) << "an empty curve is gamma 1";
    EXPECT_EQ(identity.tagInfo, "Linear response from (0, 0) to (1, 1)");

    auto single = readTag<iccTag_tTRC>(curv({563}), "rTRC");
    EXPECT_EQ(single.gammaX, 2.19921875);
    EXPECT_EQ(single.tagInfo, "Gamma: 2.19922");
    EXPECT_EQ(single.gammaType, 0);

    // 32768/65535 = 0.500008, shown as 0.50001. A sampled curve reports gammaX -1 with type 3 and
    // the sRGB parameters, and keeps its samples.
    auto three = readTag<iccTag_tTRC>(curv({0, 32768, 65535}), "rTRC");
    EXPECT_EQ(three.gammaX, -1);
    EXPECT_EQ(three.gammaType, 3);
    EXPECT_EQ(three.gParameters, iccTag_tTRC::SRGBParameters);
    EXPECT_EQ(three.tagInfo, "3 points\n(0.00000, 0.00000)\n(0.50000, 0.50001)\n(1.00000, 1.00000)");
    EXPECT_EQ(three.samples.size(), 3);

    // A count past the tag's bytes changes nothing.
    QByteArray cut = curv({1, 2, 3, 4});
    // Four entries need 12 + 8 = 20 bytes. After the chop only 18 remain, so the curve is not
    // complete and gammaX stays 0.
    cut.chop(2);
    auto damaged = readTag<iccTag_tTRC>(cut, "rTRC");
    EXPECT_FALSE(damaged.complete);
    EXPECT_EQ(damaged.gammaX, 0);
    // A count of 0xFFFFFFFF with two bytes of data must not be read as complete.
    QByteArray huge = "curv" + be32(0) + be32(0xFFFFFFFF) + be16(1);
    EXPECT_FALSE(readTag<iccTag_tTRC>(huge, "rTRC").complete);
}

TEST_F(ICCTags, ParametricTypes)
{
    // The sRGB parameters stored as the nearest s15Fixed16Number each.
    auto nearest = [](double v) { return std::round(v * 65536) / 65536; };
    // Each parameter is rounded to its nearest step, so 2.4 is stored as 157286/65536 ≈ 2.39999,
    // as the type 3 text shows.
    const double g = nearest(2.4), a = nearest(1 / 1.055), b = nearest(0.055 / 1.055), c = nearest(1 / 12.92),
                 d = nearest(0.04045);
    const struct {
        int type;
        QList<double> p;
        const char* text;
    } cases[] = {
        {0, {2.5}, "Gamma: 2.50000"},
        {1, {2.2, 1.5, -0.5}, "(ᵞ, a, b) = (2.20000, 1.50000, -0.50000)\nCIE 122-1966\nY = (aX + b)ᵞ, X≥-b/a\nY = 0, X<-b/a"},
        {2, {2.2, 1, 0, 0.125}, "(ᵞ, a, b, c) = (2.20000, 1.00000, 0.00000, 0.12500)\nIEC 61966-3\nY = (aX + b)ᵞ + c, X≥-b/a\nY = c, X<-b/a"},
        {3, {g, a, b, c, d}, "(ᵞ, a, b, c, d) = (2.39999, 0.94786, 0.05214, 0.07739, 0.04045)\nIEC 61966-2.1 (sRGB)\nY = (aX + b)ᵞ, X≥d\nY = cX, X<d"},
        {4, {2.2, 0.875, 0.125, 0.0625, 0.046875, 0.015625, 0.03125},
         "(ᵞ, a, b, c, d, e, f) = (2.20000, 0.87500, 0.12500, 0.06250, 0.04688, 0.01563, 0.03125)\nFunction\nY = (aX + b)ᵞ + e, X≥d\nY = (cX + f), X<d"},
    };
    for (const auto& t : cases) {
        auto tag = readTag<iccTag_tTRC>(para(t.type, t.p), "rTRC");
        EXPECT_TRUE(tag.complete) << t.type;
        EXPECT_EQ(tag.gammaX, -1) << t.type;
        EXPECT_EQ(tag.gammaType, t.type);
        // Parameters beyond those the type carries read as 0.
        for (int i = 0; i < 7; ++i)
            EXPECT_NEAR(tag.gParameters[i], i < t.p.size() ? t.p[i] : 0.0, 1.0 / 65536) << t.type << " p" << i;
        EXPECT_EQ(tag.tagInfo.toStdString(), t.text);
        // The writer gives the same curve back.
        iccTag_tTRC out;
        // The writer is given only the type and the parameters read back. Since para() stores
        // words the same way, its bytes must equal the input.
        out.Constructor(QStringLiteral("rTRC"));
        out.gammaX = -1;
        out.gammaType = t.type;
        out.gParameters = tag.gParameters;
        out.setInfo();
        // 12 bytes of head plus 4 per parameter, so type 4 with seven parameters gives 40 bytes.
        EXPECT_EQ(out.tagSize, 12 + 4 * iccTag_tTRC::parameterCount(t.type));
        EXPECT_EQ(out.stringData(), para(t.type, t.p)) << t.type;
    }
    // Type 5 keeps its number but no parameters and no text.
    auto unknown = readTag<iccTag_tTRC>(para(5, {1, 2}), "rTRC");
    EXPECT_EQ(unknown.gammaType, 5);
    EXPECT_EQ(unknown.gParameters, (std::array<double, 7>{}));
    EXPECT_TRUE(unknown.tagInfo.isEmpty());
    // Type 4 with three parameters is incomplete, and gammaType falls back to 0.
    auto cut = readTag<iccTag_tTRC>(para(4, {1, 2, 3}), "rTRC");
    EXPECT_FALSE(cut.complete) << "type 4 needs seven parameters";
    EXPECT_EQ(cut.gammaType, 0);
}

TEST_F(ICCTags, Writers)
{
    iccTag_desc d;
    d.Constructor(QStringLiteral("desc"));
    d.iccDescription = QStringLiteral("Monitor");
    d.setInfo();
    // 98 = 12 + 7 + 79, as for the builder's desc("Monitor").
    ASSERT_EQ(d.tagSize, 98);
    // The count field at byte 8 holds 8: seven characters and the terminator.
    EXPECT_EQ(d.stringData().mid(8, 4), be32(8));
    EXPECT_EQ(d.stringData().right(78), QByteArray(78, '\0'));
    EXPECT_EQ(readTag<iccTag_desc>(d.stringData(), "desc").iccDescription, "Monitor");

    iccTag_cprt c;
    c.Constructor(QStringLiteral("cprt"));
    c.setInfo();
    EXPECT_EQ(c.stringData(), "text" + QByteArray(5, '\0'));

    iccTag_tXYZ x;
    x.Constructor(QStringLiteral("wtpt"));
    // An XYZ tag is 20 bytes from the start, before any value is set.
    EXPECT_EQ(x.tagSize, 20);
    x.X = 0.9642, x.Y = 1.0, x.Z = 0.8249;
    x.setInfo();
    auto back = readTag<iccTag_tXYZ>(x.stringData(), "wtpt");
    EXPECT_NEAR(back.X, 0.9642, 1.0 / 65536);
    EXPECT_NEAR(back.Z, 0.8249, 1.0 / 65536);

    iccTag_tTRC g;
    g.Constructor(QStringLiteral("rTRC"));
    g.gammaX = 1.8;
    g.setInfo();
    // A gamma of 1.8 is written as a 16-byte para of type 0, with one parameter, rather than as a
    // curv.
    EXPECT_EQ(g.tagSize, 16);
    auto gb = readTag<iccTag_tTRC>(g.stringData(), "rTRC");
    EXPECT_EQ(gb.gammaType, 0);
    EXPECT_NEAR(gb.gParameters[0], 1.8, 1.0 / 65536);
    // The list holds the given index, the signature, the written type, the size and the
    // signature's long name.
    EXPECT_EQ(g.tag2List(2), (QStringList{"2", "rTRC", "para", "16", "Red Tone Reproduction Curve"}));
}

}
