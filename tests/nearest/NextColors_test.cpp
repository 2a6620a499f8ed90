/*
 * Checks the NextColors searches against plain reference searches written out here: plainThree for
 * the three nearest colours and plainBestMatch for the single best match. Both run over
 * pseudo-random charts full of ties, once with every scan kernel this processor offers, and
 * results must agree bit for bit. Further tests cover the placeholder in empty places, tie order,
 * CMYK limits, the format of best-match rows, the optimum built from the three results, the
 * compare-all table with threads and cancellation, and reused result records across locales.
 * Several tests set the default QLocale to C so that formatted numbers do not depend on the
 * machine.
 */
#include "nearest/NextColors.h"

#include "colour/CompareColor.h"
#include "platform/text/NumberText.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <cstring>
#include <random>

namespace {

// Limit arrays that let every CMYK value from 0 to 100 pass; the fifth element is 0 in both.
const std::array<int32_t, 5> open0{0, 0, 0, 0, 0};
const std::array<int32_t, 5> open100{100, 100, 100, 100, 0};

// The field separator of best-match and table rows, the character with code 5.
QString sep() { return QString(QChar(5)); }

// An 18-character chart name: page 01, row 01, column 01, then C, M, Y, K.
QString chart(int c, int m, int y, int k)
{
    // For example chart(5, 10, 20, 30) gives "010101005010020030", the 18-character layout read as
    // CMYK.
    return QStringLiteral("010101%1%2%3%4")
        .arg(c, 3, 10, QChar('0')).arg(m, 3, 10, QChar('0')).arg(y, 3, 10, QChar('0')).arg(k, 3, 10, QChar('0'));
}

CompleteColor lab(double L, double a, double b)
{
    CompleteColor c;
    c.SetTo(QStringLiteral("L*a*b*"), L, a, b, QStringLiteral("L*a*b* Farbe"));
    return c;
}

// Compares the bytes of the two doubles, so results must be bitwise equal; unlike ==, this tells
// 0.0 from -0.0.
bool same(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

// The search written out plainly with the engine's best-match record: three holders,
// compared third, second, first, moved down with CopyFrom, placed with Compare.
std::array<CompareColor, 3> plainThree(const CompleteColor& color, const std::vector<EasyColor>& targets,
                                       bool restricted, std::span<const int32_t> lower,
                                       std::span<const int32_t> upper, int32_t sum)
{
    // passes asks whether e displaces holder h, using CompareX with the limits when restricted and
    // CompareB otherwise. The third place is checked first, so most colours are dropped after a
    // single comparison.
    CompareColor first = CompareColor::Empty(), second = CompareColor::Empty(), third = CompareColor::Empty();
    auto passes = [&](const CompareColor& h, const EasyColor& e) {
        return restricted ? h.CompareX(color, e.L, e.a, e.b, e.Name, lower, upper, sum)
                          : h.CompareB(color, e.L, e.a, e.b, e.Name);
    };
    for (const EasyColor& e : targets) {
        if (!passes(third, e)) continue;
        // Better than third but not second: it simply overwrites third.
        if (!passes(second, e)) {
            third.Compare(color, e.L, e.a, e.b, e.Name);
            continue;
        }
        // Better than second but not first: second moves down before it is overwritten, or its
        // colour would be lost.
        if (!passes(first, e)) {
            third.CopyFrom(second);
            second.Compare(color, e.L, e.a, e.b, e.Name);
            continue;
        }
        // Better than first: both holders shift down, bottom first, so no colour is copied over
        // before it has been saved.
        third.CopyFrom(second);
        second.CopyFrom(first);
        first.Compare(color, e.L, e.a, e.b, e.Name);
    }
    return {first, second, third};
}

CompareColor plainBestMatch(const EasyColor& source, const std::vector<EasyColor>& targets,
                            std::span<const int32_t> lower, std::span<const int32_t> upper, int32_t sum, bool cmyk)
{
    // Only targets whose L* lies strictly less than 50 from the source are compared; the negated
    // form also skips a NaN difference. CMYK compares with limits through CompareK, and every
    // other kind ignores them.
    CompareColor h = CompareColor::Empty();
    for (const EasyColor& e : targets) {
        if (!(std::fabs(source.L - e.L) < 50)) continue;
        if (cmyk) h.CompareK(source, e, lower, upper, sum);
        else h.Compare(source, e);
    }
    return h;
}

// A fixed pseudo-random chart with twins (equal values under other names) and
// mirror images in b* so that equal differences occur.
std::vector<EasyColor> tieRichSystem(int n, unsigned seed)
{
    // Fixed seeds make each chart the same on every run.
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pct(0, 100);
    std::uniform_int_distribution<int> Lq(0, 40), aq(-40, 40);
    std::vector<EasyColor> list;
    for (int i = 0; (int)list.size() < n; ++i) {
        // Coarse values make exact ties likely.
        const double L = Lq(rng) * 2.5, a = aq(rng) * 2.0, b = aq(rng) * 2.0;
        list.emplace_back(L, a, b, chart(pct(rng), pct(rng), pct(rng), pct(rng)));
        // Every fifth round adds a twin with the same L*a*b* under another chart name, giving
        // exact ties in difference.
        if (i % 5 == 0) list.emplace_back(L, a, b, chart(pct(rng), pct(rng), pct(rng), pct(rng)));
        // Every seventh round adds b*'s mirror image, so a query with b* 0 lies equally far from
        // both.
        if (i % 7 == 0) list.emplace_back(L, a, -b, QStringLiteral("Spiegel %1").arg(i));
    }
    // One round can add up to three entries and overshoot n, so the list is cut back to exactly n.
    list.resize(n);
    return list;
}

}

TEST(NextColors, ScanKernelsOfThisProcessor)
{
    // The list must not be empty and must begin with Default; with nothing forced, the active
    // kernel is the last one listed.
    const auto kernels = NextScan::AvailableKernels();
    ASSERT_FALSE(kernels.empty());
    EXPECT_EQ(kernels.front(), NextScan::Kernel::Default);
    EXPECT_EQ(NextScan::ActiveKernel(), kernels.back());  // the widest unless forced
}

TEST(NextColors, FastScanEqualsThePlainScan)
{
    NextColors::Found found;
    // Every build of the scan's kernel this processor runs gives the plain results.
    for (const NextScan::Kernel kernel : NextScan::AvailableKernels()) {
        // Each listed kernel must be accepted; after the loop, UseBestKernel restores the normal
        // choice for later tests.
        ASSERT_TRUE(NextScan::UseKernel(kernel));
        SCOPED_TRACE(::testing::Message() << "kernel " << int(kernel));
        QLocale::setDefault(QLocale::c());
        const auto system = tieRichSystem(1500, 7);
        // "open limits" runs the restricted path with nothing excluded, so it must rank exactly
        // like the unrestricted one. CmykLimits shows that an ink sum equal to the limit still
        // passes.
        struct Limits { const char* row; bool restricted; std::array<int32_t, 5> lo, hi; int32_t sum; } limitCases[] = {
            {"unrestricted", false, open0, open100, 400},
            {"open limits", true, open0, open100, 400},
            {"ink sum 200", true, open0, open100, 200},
            {"narrow", true, {10, 0, 20, 0, 0}, {60, 50, 100, 30, 0}, 180},
        };
        std::mt19937 rng(11);
        std::uniform_int_distribution<int> Lq(0, 40), aq(-40, 40);
        std::vector<CompleteColor> queries;
        // The queries sit on the chart's coarse grid so that differences tie often.
        for (int i = 0; i < 60; ++i) queries.push_back(lab(Lq(rng) * 2.5, aq(rng) * 2.0, 0));  // b* 0: mirror ties
        for (int i = 0; i < 60; ++i) queries.push_back(lab(Lq(rng) * 2.5, aq(rng) * 2.0, aq(rng) * 2.0));
        CompleteColor hlc;  // a chroma entered through HLC weights as entered
        hlc.SetTo(QStringLiteral("HLC"), 30, 50, 40, QString());
        queries.push_back(hlc);
        queries.push_back(lab(system[17].L, system[17].a, system[17].b));  // exact twins

        int ties = 0;
        for (const auto& lim : limitCases) {
            for (std::size_t qi = 0; qi < queries.size(); ++qi) {
                const CompleteColor& q = queries[qi];
                const auto plain = plainThree(q, system, lim.restricted, lim.lo, lim.hi, lim.sum);
                found = NextColors::FindNextColors(q, std::span<const EasyColor>(system), lim.restricted, lim.lo, lim.hi, lim.sum);
                // Every place must match in name, in squared difference and in L*a*b*, compared
                // bitwise.
                for (int k = 0; k < 3; ++k) {
                    const CompleteColor& r = found.NextResults[k];
                    EXPECT_EQ(r.ColorLabel, plain[k].Name) << lim.row << " query " << qi << " place " << k;
                    EXPECT_TRUE(same(r.lastDelta, plain[k].dE)) << lim.row << " query " << qi << " place " << k;
                    EXPECT_TRUE(same(r.L(), plain[k].L) && same(r.a, plain[k].a) && same(r.b, plain[k].b))
                        << lim.row << " query " << qi << " place " << k;
                }
                // Counts queries where neighbouring places tie, so the ties check below can tell
                // whether the table tested any ties at all.
                if (plain[0].dE == plain[1].dE || plain[1].dE == plain[2].dE) ++ties;

                // The single-result search must agree with the first of the three places.
                const CompleteColor best =
                    NextColors::FindBestNextColor(q, std::span<const EasyColor>(system), lim.restricted, lim.lo, lim.hi, lim.sum);
                EXPECT_EQ(best.ColorLabel, plain[0].Name) << lim.row << " query " << qi;
                EXPECT_TRUE(same(best.lastDelta, plain[0].dE)) << lim.row << " query " << qi;
            }
        }
        // The table must exercise ties, or it proves nothing about them.
        EXPECT_GT(ties, 20);
    }
    NextScan::UseBestKernel();
}

TEST(NextColors, FastBestMatchEqualsThePlainScan)
{
    // Every build of the scan's kernel this processor runs gives the plain results.
    for (const NextScan::Kernel kernel : NextScan::AvailableKernels()) {
        ASSERT_TRUE(NextScan::UseKernel(kernel));
        SCOPED_TRACE(::testing::Message() << "kernel " << int(kernel));
        QLocale::setDefault(QLocale::c());
        // Different seeds make the sources a chart separate from the targets.
        const auto system = tieRichSystem(800, 3);
        const auto sources = tieRichSystem(200, 5);
        for (const char* kind : {"Sys", "CMYK", "RGB"}) {
            const bool cmyk = QString(kind) == "CMYK";
            // Only the CMYK pass applies these limits and the sum of 250 in plainBestMatch; the
            // other kinds compare without limits.
            const std::array<int32_t, 5> lo{0, 10, 0, 0, 0}, hi{80, 100, 100, 60, 0};
            for (std::size_t i = 0; i < sources.size(); ++i) {
                const CompareColor plain = plainBestMatch(sources[i], system, lo, hi, 250, cmyk);
                const QStringList row =
                    NextColors::FindBestMatch(sources[i], std::span<const EasyColor>(system), lo, hi, 250, kind).split(sep());
                // The second-to-last field shows the root of the squared difference: 4 appears as
                // "2.00", and 0 as ".00".
                const double shown = std::sqrt(plain.dE);
                EXPECT_EQ(row.value(row.size() - 2), NumberText::Format(shown, u"###.00")) << kind << " " << i;
                // A Sys row shows the target's name in its second field. CMYK and RGB rows show
                // the target's 4 or 3 values as BuildTavorinValues gives them. When it gives
                // nothing for a CMYK name, the row still holds four empty fields joined by three
                // separators.
                if (QString(kind) == "Sys") EXPECT_EQ(row.value(1), plain.Name) << i;
                else EXPECT_EQ(row.mid(1, cmyk ? 4 : 3).join(sep()),
                               NextColors::BuildTavorinValues(kind, plain.Name, sep()).isEmpty() && cmyk
                                   ? sep() + sep() + sep()
                                   : NextColors::BuildTavorinValues(kind, plain.Name, sep()))
                    << kind << " " << i;
            }
        }
    }
    NextScan::UseBestKernel();
}

TEST(NextColors, EmptyPlacesHoldThePlaceholder)
{
    NextColors::Found found;
    // Two colours fill two places, leaving the third to the placeholder, which has difference
    // 100000 and L* 0.
    const std::vector<EasyColor> two{EasyColor(50, 0, 0, "A"), EasyColor(52, 0, 0, "B")};
    found = NextColors::FindNextColors(lab(50, 0, 0), std::span<const EasyColor>(two), false, open0, open100, 400);
    EXPECT_EQ(found.NextResults[0].ColorLabel, "A");
    EXPECT_EQ(found.NextResults[1].ColorLabel, "B");
    const CompleteColor& empty = found.NextResults[2];
    EXPECT_EQ(empty.ColorLabel, "max color");
    EXPECT_EQ(empty.lastDelta, 100000);
    EXPECT_EQ(empty.L(), 0);
    EXPECT_TRUE(NextColors::IsNoColor(empty));
    EXPECT_FALSE(NextColors::IsNoColor(found.NextResults[0]));

    // With no colours all three places are placeholders, and no optimum is possible.
    found = NextColors::FindNextColors(lab(50, 0, 0), std::span<const EasyColor>(), false, open0, open100, 400);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(NextColors::IsNoColor(found.NextResults[k]));
    EXPECT_FALSE(found.optimumPossible);
    EXPECT_TRUE(found.NextOptimum.ColorLabel.isEmpty());
}

TEST(NextColors, EqualDifferencesPutTheLaterColourAhead)
{
    NextColors::Found found;
    // All three lie at the same distance from (50, 0, 0), and the results come back in reverse
    // list order, so a later tied colour takes the higher place.
    const std::vector<EasyColor> list{EasyColor(50, 0, 10, "first"), EasyColor(50, 0, -10, "second"),
                                      EasyColor(50, 0, 10, "third")};
    found = NextColors::FindNextColors(lab(50, 0, 0), std::span<const EasyColor>(list), false, open0, open100, 400);
    EXPECT_EQ(found.NextResults[0].ColorLabel, "third");
    EXPECT_EQ(found.NextResults[1].ColorLabel, "second");
    EXPECT_EQ(found.NextResults[2].ColorLabel, "first");
    EXPECT_EQ(NextColors::FindBestNextColor(lab(50, 0, 0), std::span<const EasyColor>(list), false, open0, open100, 400)
                  .ColorLabel,
              "third");
}

TEST(NextColors, CmykLimits)
{
    NextColors::Found found;
    // 50 + 100 + 150 + 20 = 320.
    const std::vector<EasyColor> list{EasyColor(50, 0, 0, chart(50, 100, 150, 20)), EasyColor(50, 1, 0, "Plain")};
    const std::array<int32_t, 5> hi{100, 100, 150, 20, 0};
    found = NextColors::FindNextColors(lab(50, 0, 0), std::span<const EasyColor>(list), true, open0, hi, 320);
    EXPECT_EQ(found.NextResults[0].ColorLabel, chart(50, 100, 150, 20));
    EXPECT_EQ(found.NextResults[1].ColorLabel, "Plain");  // other names count as 0, 0, 0, 0
    // One below the sum leaves only "Plain".
    found = NextColors::FindNextColors(lab(50, 0, 0), std::span<const EasyColor>(list), true, open0, hi, 319);
    EXPECT_EQ(found.NextResults[0].ColorLabel, "Plain");
    // A lower limit above 0 excludes names that carry no values.
    const std::array<int32_t, 5> lo{0, 0, 0, 20, 0};
    found = NextColors::FindNextColors(lab(50, 0, 0), std::span<const EasyColor>(list), true, lo, hi, 400);
    EXPECT_EQ(found.NextResults[0].ColorLabel, chart(50, 100, 150, 20));
    EXPECT_TRUE(NextColors::IsNoColor(found.NextResults[1]));
    // Values equal to a limit pass.
    const std::array<int32_t, 5> exact{50, 100, 150, 20, 0};
    // Lower and upper limits equal to the values pass, which shows that both bounds are inclusive.
    found = NextColors::FindNextColors(lab(50, 0, 0), std::span<const EasyColor>(list), true, exact, exact, 320);
    EXPECT_EQ(found.NextResults[0].ColorLabel, chart(50, 100, 150, 20));
}

TEST(NextColors, BestMatchRows)
{
    QLocale::setDefault(QLocale::c());
    const QString s = sep();
    // Squared difference 4: L* 4 apart counts half, so (4 / 2)^2 = 4.
    const std::vector<EasyColor> one{EasyColor(54, 0, 0, "B")};
    EXPECT_EQ(NextColors::FindBestMatch(EasyColor(50, 0, 0, "A"), std::span<const EasyColor>(one), open0, open100, 400, "Sys"),
              "A" + s + "B" + s + "2.00" + s + QString::fromUtf16(u"Qualität: ***"));

    // Exactly 50 apart in L* is never compared: no match, shown as empty target columns and
    // dashes (never the search's placeholder), each row keeping its number of fields.
    const std::vector<EasyColor> far{EasyColor(100, 0, 0, "far")};
    const QString dash(QChar(0x2014));
    // A Sys row without a match has four fields: source, empty target, and dashes for difference
    // and quality.
    EXPECT_EQ(NextColors::FindBestMatch(EasyColor(50, 0, 0, "A"), std::span<const EasyColor>(far), open0, open100, 400, "Sys"),
              "A" + s + s + dash + s + dash);
    // RGB adds three empty value columns, giving six fields, and CMYK gives seven.
    EXPECT_EQ(NextColors::FindBestMatch(EasyColor(50, 0, 0, "A"), std::span<const EasyColor>(far), open0, open100, 400, "RGB"),
              "A" + s + s + s + s + dash + s + dash);
    const QStringList cmyk =
        NextColors::FindBestMatch(EasyColor(50, 0, 0, "A"), std::span<const EasyColor>(far), open0, open100, 400, "CMYK")
            .split(s);
    EXPECT_EQ(cmyk, QStringList({"A", "", "", "", "", dash, dash}));

    // The colour matches exactly, so the difference shows as ".00", and the chart name supplies
    // the four value columns.
    const std::vector<EasyColor> charts{EasyColor(50, 0, 0, chart(5, 10, 20, 30))};
    EXPECT_EQ(NextColors::FindBestMatch(EasyColor(50, 0, 0, "A"), std::span<const EasyColor>(charts), open0, open100, 400, "CMYK"),
              QStringList({"A", "005", "010", "020", "030", ".00", QString::fromUtf16(u"Qualität: ***+++")}).join(s));
}

TEST(NextColors, OptimumFromChartNames)
{
    NextColors::Found found;
    // place writes result k through HLC with the given chroma and stores the squared difference as
    // lastDelta.
    auto place = [&found](int k, const QString& name, double squared, double chroma) {
        CompleteColor& r = found.NextResults[k];
        r.SetTo(QStringLiteral("HLC"), 0, 50, chroma, name);
        r.lastDelta = squared;
    };
    place(0, chart(10, 20, 30, 40), 1, 10);
    place(1, chart(20, 30, 40, 50), 4, 10);
    place(2, chart(30, 40, 50, 60), 9, 10);
    // For every channel, the optimum in this case comes out 8 above the first place's recipe.
    NextColors::TryOptimum(found, 3, 4);
    ASSERT_TRUE(found.optimumPossible);
    const CompleteColor& o = found.NextOptimum;
    EXPECT_EQ(o.ColorLabel, "CMYK Optimum");
    EXPECT_EQ((std::array<int32_t, 4>{o.Cyan, o.Magenta, o.Yellow, o.Black}), (std::array<int32_t, 4>{18, 28, 38, 48}));

    // An RGB chart (names shorter than 18).
    place(0, "010101200100050", 1, 10);
    place(1, "010101210090040", 4, 10);
    place(2, "010101190120070", 9, 10);
    NextColors::TryOptimum(found, 3, 4);
    EXPECT_EQ(found.NextOptimum.ColorLabel, "RGB Optimum");

    // Chroma exactly equal to the input's is not less: possible.
    place(0, chart(10, 20, 30, 40), 1, 4.9);
    place(1, chart(20, 30, 40, 50), 4, 4.9);
    place(2, chart(30, 40, 50, 60), 9, 5);
    NextColors::TryOptimum(found, 3, 4);
    EXPECT_TRUE(found.optimumPossible);
    place(2, chart(30, 40, 50, 60), 9, 4.9);
    NextColors::TryOptimum(found, 3, 4);
    EXPECT_FALSE(found.optimumPossible);
    // An impossible optimum leaves an empty label and L* 0.
    EXPECT_TRUE(found.NextOptimum.ColorLabel.isEmpty());
    EXPECT_EQ(found.NextOptimum.L(), 0);
}

TEST(NextColors, OptimumIgnoresEmptyPlaces)
{
    NextColors::Found found;
    // One colour within the limits: the optimum is that colour's recipe, not a mix
    // pulled toward the empty places' zeros.
    const std::vector<EasyColor> list{EasyColor(50, 20, 0, chart(10, 20, 30, 40)),
                                      EasyColor(50, 0, 0, chart(90, 90, 90, 90))};
    // The upper limit of 50 excludes the 90-percent colour, so only one place is filled.
    const std::array<int32_t, 5> hi{50, 50, 50, 50, 0};
    found = NextColors::FindNextColors(lab(50, 18, 0), std::span<const EasyColor>(list), true, open0, hi, 400);
    ASSERT_TRUE(found.optimumPossible);
    const CompleteColor& o = found.NextOptimum;
    EXPECT_EQ(o.ColorLabel, "CMYK Optimum");
    EXPECT_EQ((std::array<int32_t, 4>{o.Cyan, o.Magenta, o.Yellow, o.Black}), (std::array<int32_t, 4>{10, 20, 30, 40}));
}

TEST(NextColors, CompareAllTable)
{
    QLocale::setDefault(QLocale::c());
    const QString s = sep();
    const std::vector<EasyColor> sources{EasyColor(50, 0, 0, "A"), EasyColor(60, 0, 0, "B")};
    const std::vector<EasyColor> targets{EasyColor(54, 0, 0, chart(5, 10, 20, 30))};
    // The table's lines hold the kind, the file name, the title, the heading, and then one row for
    // each source in order.
    const QStringList sys = NextColors::CompareAllLines(sources, targets, "Src", "Tgt", open0, open100, 400, "Sys");
    ASSERT_EQ(sys.size(), 6);
    EXPECT_EQ(sys[0], "Sys");
    EXPECT_EQ(sys[1], "Src to Tgt.pdf");
    EXPECT_EQ(sys[2], "Src to Tgt");
    EXPECT_EQ(sys[3], QStringList({"Farbe", "Farbe", "dE", QString::fromUtf16(u"Qualität")}).join(s));
    EXPECT_EQ(sys[4].split(s).value(0), "A");
    EXPECT_EQ(sys[5].split(s).value(0), "B");

    // Limits that exclude every chart colour.
    const std::array<int32_t, 5> none{0, 0, 0, 0, 0};
    // Limits of zero exclude the chart colour, while the CMYK heading still has seven fields.
    const QStringList cmyk = NextColors::CompareAllLines(sources, targets, "Src", "Tgt", none, none, 400, "CMYK");
    EXPECT_EQ(cmyk[3].split(s).size(), 7);
    // No match shows empty target columns and dashes, never the search's placeholder.
    const QString dash(QChar(0x2014));
    for (int i = 4; i < 6; ++i) EXPECT_EQ(cmyk[i].split(s).mid(1), QStringList({"", "", "", "", dash, dash}));
    // With no targets, each source still gets a row of the Sys shape.
    const QStringList noTargets = NextColors::CompareAllLines(sources, {}, "Src", "Tgt", open0, open100, 400, "Sys");
    EXPECT_EQ(noTargets[4].split(s), QStringList({"A", "", dash, dash}));

    // Parallel and single-threaded runs write the same table.
    const auto big = tieRichSystem(700, 9), small = tieRichSystem(300, 10);
    // The last argument sets the number of threads, and 1 and 8 must write identical tables.
    EXPECT_EQ(NextColors::CompareAllLines(big, small, "x", "y", open0, open100, 400, "CMYK", 1),
              NextColors::CompareAllLines(big, small, "x", "y", open0, open100, 400, "CMYK", 8));
    // No sources leave only the four heading lines.
    EXPECT_EQ(NextColors::CompareAllLines({}, small, "x", "y", open0, open100, 400, "RGB").size(), 4);

    // A run cancelled before it starts keeps its heading and no empty rows; one cancelled
    // part way keeps an unbroken run of finished rows from the top.
    std::atomic<bool> cancel{true};
    EXPECT_EQ(NextColors::CompareAllLines(big, small, "x", "y", open0, open100, 400, "CMYK", 8, nullptr, &cancel).size(), 4);
    cancel = false;
    std::atomic<int> done{0};
    // The stopper spins until CompareAllLines has raised done to 64, so the test relies on the
    // call counting its progress there; without that count it never ends.
    std::thread stopper([&] {
        while (done.load() < 64) std::this_thread::yield();
        cancel = true;
    });
    const QStringList part = NextColors::CompareAllLines(big, small, "x", "y", open0, open100, 400, "CMYK", 4, &done, &cancel);
    stopper.join();
    const QStringList whole = NextColors::CompareAllLines(big, small, "x", "y", open0, open100, 400, "CMYK", 1);
    ASSERT_GE(part.size(), 4);
    // Whatever was written must be an exact prefix of the single-threaded table.
    EXPECT_EQ(part, whole.mid(0, part.size()));
}

namespace {
// Every value and display string of a result equals those of a colour set anew.
void expectSameRecord(const CompleteColor& got, const CompleteColor& want, const char* row)
{
    // Besides the numbers, every display string, the RGB colour and NeedsRefresh must match, so a
    // reused record cannot keep stale text.
    EXPECT_EQ(got.ColorLabel, want.ColorLabel) << row;
    EXPECT_TRUE(same(got.L(), want.L()) && same(got.a, want.a) && same(got.b, want.b)) << row;
    EXPECT_TRUE(same(got.H, want.H) && same(got.C, want.C)) << row;
    EXPECT_TRUE(same(got.Red, want.Red) && same(got.Green, want.Green) && same(got.Blue, want.Blue)) << row;
    EXPECT_EQ(got.LabString(), want.LabString()) << row;
    EXPECT_EQ(got.RGBString(), want.RGBString()) << row;
    EXPECT_EQ(got.HLCString(), want.HLCString()) << row;
    EXPECT_EQ(got.CMYKString(), want.CMYKString()) << row;
    EXPECT_EQ(got.LabStringS(), want.LabStringS()) << row;
    EXPECT_EQ(got.HLCStringS(), want.HLCStringS()) << row;
    EXPECT_EQ(got.RGBStringS(), want.RGBStringS()) << row;
    EXPECT_EQ(got.HexaRGBString(), want.HexaRGBString()) << row;
    EXPECT_EQ(got.getRGBColor(), want.getRGBColor()) << row;
    EXPECT_EQ(got.NeedsRefresh(), want.NeedsRefresh()) << row;
}
}

TEST(NextColors, ReusedResultRecordsEqualNewOnes)
{
    NextColors::Found found;
    const std::vector<EasyColor> list{EasyColor(50.25, 10.5, -3.25, "Eins"), EasyColor(60, 0, 0, "Zwei")};
    // The layout is built once and reused by every search below.
    const NextScanLayout layout = NextScanLayout::From(list);
    // Switching to de_DE and back changes the decimal sign between rounds, which exposes any
    // string kept from an earlier locale.
    for (const char* locale : {"C", "de_DE", "C"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (int round = 0; round < 2; ++round) {  // the second round is served from memory
            found = NextColors::FindNextColors(lab(50, 10, -3), layout, false, open0, open100, 400);
            CompleteColor eins;
            eins.SetTo(QStringLiteral("L*a*b*"), 50.25, 10.5, -3.25, "Eins");
            CompleteColor none;
            none.SetTo(QStringLiteral("L*a*b*"), 0, 0, 0, "max color");
            expectSameRecord(found.NextResults[0], eins, locale);
            // The placeholder must equal a colour freshly set to L*a*b* 0, 0, 0 under the name
            // "max color".
            expectSameRecord(found.NextResults[2], none, locale);
            EXPECT_EQ(found.NextResults[2].lastDelta, 100000);
            // The optimum starts from a new black colour.
            const CompleteColor black;
            // With zero chroma in the first two places and the placeholder third,
            // TryOptimum(found, 10, 0) finds no optimum, so the optimum must equal a
            // default-constructed colour.
            found.NextResults[0].C = 0;
            found.NextResults[1].C = 0;
            NextColors::TryOptimum(found, 10, 0);
            EXPECT_FALSE(found.optimumPossible);
            expectSameRecord(found.NextOptimum, black, locale);

            // A colour-system optimum, set through RGB (again from memory in round two).
            found = NextColors::FindNextColors(lab(55, 5, -1), layout, false, open0, open100, 400);
            ASSERT_TRUE(found.optimumPossible);
            const CompleteColor& o = found.NextOptimum;
            CompleteColor rgb;
            // Names that are not chart names give an RGB optimum, which must equal a colour set
            // from its own red, green and blue.
            rgb.SetTo(QStringLiteral("RGB"), o.Red, o.Green, o.Blue, "RGB Optimum");
            expectSameRecord(o, rgb, locale);
        }
    }
    // Restores the C locale for the tests that follow.
    QLocale::setDefault(QLocale::c());
}
