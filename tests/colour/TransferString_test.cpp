/*
 * Checks the '#'-separated text that carries one colour: field 0 is a kind number and the fields
 * after it depend on the kind. A system colour carries a row, L*a*b*, a popup index and an
 * optional pair of names; the value kinds carry a space name and three or four values. Write and
 * Parse must round-trip. Parse rejects lines too short for their kind, reads kinds and indexes
 * leniently and clamps them, and both directions use a point for decimals whatever the locale.
 */
#include "colour/TransferString.h"

#include "platform/text/Globals.h"

#include <QLocale>

#include <gtest/gtest.h>

using TransferString::Transfer;

namespace {

TEST(TransferString, RoundTripOfEveryKind)
{
    const struct {
        Transfer transfer;
        const char* text;
    } cases[] = {
        {TransferString::SystemColour(2, 45.5, 60.25, 40, 0, "Alpha", "rot 2"), "0#2#45.5#60.25#40#0#Alpha#rot 2"},
        {TransferString::SystemColour(-1, 50, -3, 7, 4, "Beta", ""), "0#-1#50#-3#7#4#Beta#"},
        {TransferString::Values(TransferKind::Lab, 55.25, 20.5, -30.75), "1#L*a*b*#55.25#20.5#-30.75"},
        {TransferString::Values(TransferKind::HLC, 200, 55, 30), "2#HLC#200#55#30"},
        {TransferString::Values(TransferKind::RGB, 255, 0, 12), "3#RGB#255#0#12"},
        {TransferString::Values(TransferKind::CMYK, 10, 20, 30, 40), "4#CMYK#10#20#30#40"},
    };
    for (const auto& c : cases) {
        const QString text = TransferString::Write(c.transfer);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        const auto back = TransferString::Parse(text);
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_EQ(back->kind, c.transfer.kind) << c.text;
        EXPECT_EQ(back->values, c.transfer.values) << c.text;
        EXPECT_EQ(back->row, c.transfer.row) << c.text;
        EXPECT_EQ(back->popup, c.transfer.popup) << c.text;
        EXPECT_EQ(back->hasNames, c.transfer.hasNames) << c.text;
        EXPECT_EQ(back->systemName, c.transfer.systemName) << c.text;
        EXPECT_EQ(back->colourName, c.transfer.colourName) << c.text;
        // Writing back what was parsed gives the same text again.
        EXPECT_EQ(TransferString::Write(*back), text) << c.text;
    }
}

TEST(TransferString, NamesWithTheSeparatorStayBehindAndTheIndexesCarryTheColour)
{
    // A '#' in either name would add fields, so Write leaves out both names. This happens even
    // when only one name holds the separator, and the line then ends after the popup index.
    for (const auto& [system, colour] : {std::pair{"A#B", "rot"}, std::pair{"Alpha", "rot #2"}}) {
        const QString text =
            TransferString::Write(TransferString::SystemColour(3, 40, 1, 2, 5, system, colour));
        // Only the row and popup index remain to find the colour again.
        EXPECT_EQ(text, QStringLiteral("0#3#40#1#2#5")) << system << colour;
        const auto back = TransferString::Parse(text);
        ASSERT_TRUE(back.has_value());
        EXPECT_FALSE(back->hasNames);
        EXPECT_EQ(back->row, 3);
        EXPECT_EQ(back->popup, 5);
    }
}

TEST(TransferString, FieldOneIsTheReadersSpaceAndTheKindsOwnOnWriting)
{
    // Field 1 is kept as it was read, but Write always puts the kind's own space name there.
    const auto t = TransferString::Parse(u"1#rgb#10#20#30");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->kind, TransferKind::Lab);
    EXPECT_EQ(t->space, QStringLiteral("rgb"));
    EXPECT_EQ(TransferString::Write(*t), QStringLiteral("1#L*a*b*#10#20#30"));
}

TEST(TransferString, MalformedAndShortStringsAreNotRead)
{
    // Parse rejects a missing or blank kind, a system colour with fewer than five fields, a value
    // kind with fewer values than its model needs, a kind too large for an int, and a kind that is
    // not a number.
    for (const char* s : {"", "   ", "#", "#1#2#3#4#5", "0#3", "0#3#40#10", "1#L*a*b*", "1#L*a*b*#1#2",
                          "3#RGB#1", "4#CMYK#1#2#3", "1e12#RGB#1#2#3", "x#RGB#1#2#3"})
        EXPECT_FALSE(TransferString::Parse(QString::fromLatin1(s)).has_value()) << s;
}

TEST(TransferString, KindsAreReadAsTheirNumbersAndUnknownKindsCarryNoValues)
{
    const struct {
        const char* text;
        int kind;
        bool known;
    } cases[] = {
        {"7", 7, false},       {"-1#L*a*b*#1#2#3", -1, false}, {"5#X#1#2#3#4#5#6", 5, false},
        {"2.9#HLC#1#2#3", 2, true}, {" 3#RGB#1#2#3", 3, true},   {"4abc#CMYK#1#2#3#4", 4, true},
    };
    for (const auto& c : cases) {
        const auto t = TransferString::Parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(t.has_value()) << c.text;
        EXPECT_EQ(int(t->kind), c.kind) << c.text;
        EXPECT_EQ(TransferString::IsKnown(t->kind), c.known) << c.text;
        if (!c.known) {
            EXPECT_EQ(t->values, (std::array<double, 4>{})) << c.text;
            EXPECT_TRUE(TransferString::Write(*t).isEmpty()) << c.text;
        }
    }
}

TEST(TransferString, StaleAndOutOfRangeIndexesAreClamped)
{
    const struct {
        const char* text;
        int row, popup;
    } cases[] = {
        {"0#99#40#10#-50#42", 99, 42},
        {"0#-7#40#10#-50#-3", -1, -1},
        {"0#1e30#40#10#-50#5e20", 1000000000, 1000000000},
        {"0#x#40#10#-50#", 0, 0},
    };
    for (const auto& c : cases) {
        const auto t = TransferString::Parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(t.has_value()) << c.text;
        EXPECT_EQ(t->row, c.row) << c.text;
        EXPECT_EQ(t->popup, c.popup) << c.text;
        EXPECT_EQ(t->values[0], 40) << c.text;
        EXPECT_EQ(t->values[2], -50) << c.text;
    }
}

// A system colour's L*a*b* stands in fields 2 to 4: five fields carry it, and the popup index
// of field 5 is "none" when the line stops before it.
TEST(TransferString, SystemColourNeedsFiveFields)
{
    const auto t = TransferString::Parse(u"0#12#50#10#-20");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->kind, TransferKind::SystemColor);
    // With three L*a*b* values the fourth value slot stays 0.
    EXPECT_EQ(t->values, (std::array<double, 4>{50, 10, -20, 0}));
    EXPECT_EQ(t->row, 12);
    // When field 5 is missing the popup index is -1.
    EXPECT_EQ(t->popup, -1);
    EXPECT_FALSE(t->hasNames);
}

TEST(TransferString, NameFieldsSixAndSevenAreReadOnlyWhenBothArePresent)
{
    // A single name field is not enough: both names are read or neither.
    auto seven = TransferString::Parse(u"0#2#40#10#-50#0#Alpha");
    ASSERT_TRUE(seven.has_value());
    EXPECT_FALSE(seven->hasNames);
    EXPECT_TRUE(seven->systemName.isEmpty());

    auto eight = TransferString::Parse(u"0#2#40#10#-50#0#Alpha#rot 2");
    ASSERT_TRUE(eight.has_value());
    EXPECT_TRUE(eight->hasNames);
    EXPECT_EQ(eight->systemName, QStringLiteral("Alpha"));
    EXPECT_EQ(eight->colourName, QStringLiteral("rot 2"));

    // Fields after the colour's name are left to later writers.
    auto more = TransferString::Parse(u"0#2#40#10#-50#0#Alpha#rot 2#future");
    ASSERT_TRUE(more.has_value());
    EXPECT_EQ(more->colourName, QStringLiteral("rot 2"));

    // Value kinds never read names.
    auto values = TransferString::Parse(u"3#RGB#1#2#3#x#Alpha#rot");
    ASSERT_TRUE(values.has_value());
    EXPECT_FALSE(values->hasNames);
}

TEST(TransferString, PointWhateverTheLocale)
{
    for (const char* name : {"C", "de_DE"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        // Globals is told to capture the separator again after each locale change, so the test
        // runs under the comma as well as the point.
        Globals::CaptureInternationalSeparator();
        EXPECT_EQ(TransferString::Write(TransferString::Values(TransferKind::Lab, 55.25, -0.5, 1234.125)),
                  QStringLiteral("1#L*a*b*#55.25#-0.5#1234.125"))
            << name;
        EXPECT_EQ(TransferString::Write(TransferString::SystemColour(1, 12.5, 0.25, -3.75, 0, "S", "F")),
                  QStringLiteral("0#1#12.5#0.25#-3.75#0#S#F"))
            << name;
        // Parse reads up to the comma only, so "12,5" gives 12 even under a comma locale.
        const auto comma = TransferString::Parse(u"2#HLC#12,5#50#20");
        ASSERT_TRUE(comma.has_value());
        EXPECT_EQ(comma->values[0], 12) << "a comma ends the number: " << name;
        const auto point = TransferString::Parse(u"2#HLC#12.5#50#20");
        ASSERT_TRUE(point.has_value());
        EXPECT_EQ(point->values[0], 12.5) << name;
    }
    // The C locale and its separator are restored, so later tests start from the point.
    QLocale::setDefault(QLocale::c());
    Globals::CaptureInternationalSeparator();
}

}
