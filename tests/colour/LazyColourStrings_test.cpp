// The display strings of a colour record are formatted when first read. These tests
// hold them to the strings the record used to build at once, written out here as the
// eager builder was: from the values and the locale's separator at the moment of the
// build.
#include "ColourTestSupport.h"
#include "platform/text/NumberText.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <thread>

namespace {

using NumberText::Str;

// Mirrors the eager channel rounding: NaN and negatives give 0 (NaN fails v >= 0), anything above
// 255 gives 255, and the rest rounds half away from zero, so 254.5 gives 255.
int eagerChannel(double v)
{
    if (!(v >= 0))
        return 0;
    if (v > 255)
        return 255;
    return static_cast<int>(std::lround(v));
}

// Two upper-case hex digits, zero-padded: 10 gives "0A" and 255 gives "FF".
QString eagerHex(int v) { return QString::number(v, 16).toUpper().rightJustified(2, u'0'); }

// Every string of a record, in a fixed order, as the eager builder made them.
QStringList eagerStrings(const CompleteColor& c)
{
    // The separator is taken from the default locale at the moment of the call, so each locale
    // pass expects its own separator.
    const QString separator = QLocale().decimalPoint();
    const auto F = [&separator](double v, QStringView pattern) { return NumberText::Format(v, pattern, separator); };
    const int r = eagerChannel(c.Red), g = eagerChannel(c.Green), bl = eagerChannel(c.Blue);
    const QString sR = Str(c.Red), sG = Str(c.Green), sB = Str(c.Blue);
    const QString hH = F(c.H, u"###"), hL = F(c.L(), u"###"), hC = F(c.C, u"###");
    QString k[4];
    const int32_t cmyk[4] = {c.Cyan, c.Magenta, c.Yellow, c.Black};
    for (int i = 0; i < 4; ++i)
        k[i] = c.hasCMYK ? F(cmyk[i], u"###") : CompleteColor::NoCMYKText;
    // The two-decimal form feeds the bracketed L*a*b* string, its list and its spaced form; the
    // whole-number form feeds LabStringInt and LabIntString.
    const QString lL = F(c.L(), u"###.00"), la = F(c.a, u"-###.00"), lb = F(c.b, u"-###.00");
    const QString iL = F(c.L(), u"###"), ia = F(c.a, u"-###"), ib = F(c.b, u"-###");
    // HSV is worked from the rounded channels. For 255 0 51, red is the maximum: 60 * (0 - 51) /
    // 255 = -12, which wraps to 348, then h = 0.9667, s = 1 and v = 1.
    const int mx = std::max({r, g, bl}), mn = std::min({r, g, bl});
    double h = 0;
    if (mx != mn) {
        const double d = mx - mn;
        // Ties are settled in the order red, green, blue, so a colour whose red equals the maximum
        // always takes the red formula.
        double deg = mx == r ? 60 * ((g - bl) / d) : mx == g ? 60 * ((bl - r) / d + 2) : 60 * ((r - g) / d + 4);
        if (deg < 0)
            deg += 360;
        h = deg / 360;
    }
    // Black has maximum 0, so saturation is set to 0 instead of dividing by zero.
    const double s = mx == 0 ? 0.0 : double(mx - mn) / mx, v = mx / 255.0;
    // The order here must match lazyStrings item for item. The empty entries stand after each of
    // the four lists and in last place, where the accessors are expected to give empty strings.
    return {
        "RGB (" + sR + ' ' + sG + ' ' + sB + ')',
        "HLC (" + hH + ' ' + hL + ' ' + hC + ')',
        "CMYK (" + k[0] + ' ' + k[1] + ' ' + k[2] + ' ' + k[3] + ')',
        "L*a*b* (" + lL + ' ' + la + ' ' + lb + ')',
        "L*a*b* (" + iL + ' ' + ia + ' ' + ib + ')',
        iL + ' ' + ia + ' ' + ib,
        sR, sG, sB, QString(),
        hH, hL, hC, QString(),
        k[0], k[1], k[2], k[3], QString(),
        lL, la, lb, QString(),
        '#' + eagerHex(r) + eagerHex(g) + eagerHex(bl),
        F(h * 100, u"###") + ' ' + F(s * 100, u"###") + ' ' + F(v * 100, u"###"),
        sR + ' ' + sG + ' ' + sB,
        lL + ' ' + la + ' ' + lb,
        hH + ' ' + hL + ' ' + hC,
        k[0] + ' ' + k[1] + ' ' + k[2] + ' ' + k[3],
        F(c.X(), u"#.0000") + ' ' + F(c.Y(), u"#.0000") + ' ' + F(c.Z(), u"#.0000"),
        QString(),
    };
}

// The same strings read through the record's accessors.
QStringList lazyStrings(const CompleteColor& c)
{
    // The same order as eagerStrings, so the two lists can be compared by index.
    QStringList out{c.RGBString(), c.HLCString(), c.CMYKString(), c.LabString(), c.LabStringInt(), c.LabIntString()};
    for (const QString& s : c.RGBStringV())
        out << s;
    for (const QString& s : c.HLCStringV())
        out << s;
    for (const QString& s : c.CMYKStringV())
        out << s;
    for (const QString& s : c.LabStringV())
        out << s;
    out << c.HexaRGBString() << c.HSVString() << c.RGBStringS() << c.LabStringS() << c.HLCStringS()
        << c.CMYKStringS() << c.xyzString() << c.sRGBString();
    return out;
}

// Each accessor alone, as a caller that reads only one model does.
QStringList asList(const QString& s) { return {s}; }
// Flattens an array accessor into a list, so single strings and arrays go through one
// function-pointer type.
template <std::size_t N>
QStringList asList(const std::array<QString, N>& v) { return QStringList(v.begin(), v.end()); }

// Pairs each accessor's name, as text for failure messages, with a captureless lambda that
// converts to a plain function pointer.
#define ACCESSOR(name) std::pair<const char*, QStringList (*)(const CompleteColor&)>{#name, [](const CompleteColor& c) { return asList(c.name()); }}
const std::pair<const char*, QStringList (*)(const CompleteColor&)> accessors[] = {
    ACCESSOR(RGBString),   ACCESSOR(HLCString),    ACCESSOR(CMYKString),    ACCESSOR(LabString),
    ACCESSOR(LabStringInt), ACCESSOR(LabIntString), ACCESSOR(RGBStringV),   ACCESSOR(HLCStringV),
    ACCESSOR(CMYKStringV), ACCESSOR(LabStringV),   ACCESSOR(HexaRGBString), ACCESSOR(HSVString),
    ACCESSOR(RGBStringS),  ACCESSOR(LabStringS),   ACCESSOR(HLCStringS),    ACCESSOR(CMYKStringS),
    ACCESSOR(xyzString),   ACCESSOR(sRGBString),
};
#undef ACCESSOR

// Records made through every setter, over a spread of values (negative, out of gamut,
// rounding edges, greys, no CMYK).
std::vector<CompleteColor> sampleRecords()
{
    // The L* and a* grids include two-decimal rounding edges (62.475, 99.995) and residues on
    // either side of zero (-0.004, 0.005): 7 * 7 * 5 = 245 L*a*b* records.
    std::vector<CompleteColor> out;
    for (double L : {0.0, 0.004999, 12.345, 50.0, 62.475, 99.995, 100.0})
        for (double a : {-128.0, -8.25, -0.004, 0.0, 0.005, 45.104, 127.4})
            for (double b : {-99.5, -0.5, 0.0, 2.675, 80.0}) {
                CompleteColor c;
                c.SetTo(QStringLiteral("L*a*b*"), L, a, b, QStringLiteral("Probe"));
                out.push_back(c);
            }
    // Steps of 51, 85 and 127 give 6, 4 and 3 levels, 72 RGB records. With 9 HLC records, one CMYK
    // record and one without CMYK, the total is 328.
    for (int r = 0; r <= 255; r += 51)
        for (int g = 0; g <= 255; g += 85)
            for (int bl = 0; bl <= 255; bl += 127) {
                CompleteColor c;
                c.SetTo(QStringLiteral("RGB"), r, g, bl, QString());
                out.push_back(c);
            }
    for (double h : {0.0, 90.5, 359.6})
        for (double ch : {0.0, 33.3, 150.0}) {
            CompleteColor c;
            c.SetTo(QStringLiteral("HLC"), h, 55.5, ch, QString());
            out.push_back(c);
        }
    CompleteColor cmyk;
    cmyk.CMYKSetTo(12, 34, 56, 78, false);
    out.push_back(cmyk);
    CompleteColor none;
    // CMYK is cleared and the strings are rebuilt explicitly, so this record exercises the
    // NoCMYKText path.
    none.hasCMYK = false;
    none.BuildColorStrings();
    out.push_back(none);
    return out;
}

class LazyColourStrings : public ColourEngineTest {};

TEST_F(LazyColourStrings, EqualTheEagerStringsInBothSeparators)
{
    // The C locale comes again after the German one, to show that the records of a later pass
    // follow the point again.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany), QLocale::c()}) {
        QLocale::setDefault(locale);
        // Records are made after the default locale is set, so each pass builds them under its own
        // separator.
        const auto records = sampleRecords();
        for (std::size_t i = 0; i < records.size(); ++i) {
            const QStringList want = eagerStrings(records[i]);
            const QStringList got = lazyStrings(records[i]);
            ASSERT_EQ(got.size(), want.size());
            for (int k = 0; k < got.size(); ++k)
                EXPECT_EQ(got[k], want[k]) << locale.name().toStdString() << " record " << i << " string " << k;
        }
    }
}

// A record formats each model's strings when one of them is first read: whichever string
// comes first, it and every string read after it are the eager ones.
TEST_F(LazyColourStrings, AnyStringReadFirstEqualsTheEagerOne)
{
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        for (const auto& [name, read] : accessors) {
            // Fresh records for each accessor, so that accessor really is the first string each
            // record is asked for.
            const auto records = sampleRecords();
            for (std::size_t i = 0; i < records.size(); ++i) {
                // The chosen accessor is read first. eagerStrings reads only plain fields, then
                // every lazy string is read, and a second read of the same accessor must still
                // equal the first.
                const QStringList first = read(records[i]);
                const QStringList want = eagerStrings(records[i]);
                EXPECT_EQ(lazyStrings(records[i]), want) << name << " first, record " << i;
                EXPECT_EQ(read(records[i]), first) << name << ", record " << i;
            }
        }
    }
}

TEST_F(LazyColourStrings, KeepTheSeparatorOfTheirBuildWhenReadAfterAChange)
{
    const auto records = sampleRecords();
    // Expectations are worked out before the locale switch, so they carry the separator the
    // records were built under.
    std::vector<QStringList> want;
    for (const auto& c : records)
        want.push_back(eagerStrings(c));
    // A copy made before the first read and read after the change, and a rebuild
    // under the new separator.
    CompleteColor c(QStringLiteral("L*a*b*"), 62.47, -8.25, 45.1);
    // The copy is taken before any string is read from the record.
    const CompleteColor copy = c;

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(lazyStrings(records[i]), want[i]) << "record " << i;
    c.BuildColorStrings();
    // The copy keeps the point of its source's build, even though it is first read under the comma
    // locale; 45.1 shows as 45.10.
    EXPECT_EQ(copy.LabStringS(), QStringLiteral("62.47 -8.25 45.10"));
    EXPECT_EQ(c.LabStringS(), QStringLiteral("62,47 -8,25 45,10"));
}

TEST_F(LazyColourStrings, ReadFromSeveralThreadsAtOnce)
{
    const auto records = sampleRecords();
    std::vector<QStringList> want;
    for (const auto& c : records)
        want.push_back(eagerStrings(c));
    // Four threads read every record at once, each into its own result vector, so the only shared
    // state is the records' own lazy strings.
    std::vector<std::vector<QStringList>> got(4);
    std::vector<std::thread> pool;
    for (auto& g : got)
        pool.emplace_back([&records, &g] {
            for (const auto& c : records)
                g.push_back(lazyStrings(c));
        });
    // All threads are joined before any result is compared.
    for (auto& t : pool)
        t.join();
    for (const auto& g : got)
        EXPECT_EQ(g, want);
}

} // namespace
