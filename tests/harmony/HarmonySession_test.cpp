#include "harmony/HarmonySession.h"
#include "harmony/ColourHarmonies.h"
#include "harmony/HarmonySettingsFile.h"

#include <QTemporaryDir>

#include <cmath>
#include <gtest/gtest.h>

#include "HarmonySample.h"

namespace {


// A session as the window holds it after loading `s` and taking its limits.
HarmonySession loaded(const HarmonySettings& s)
{
    HarmonySession session;
    session.hueNumber = 6;
    EXPECT_TRUE(session.Load(s));
    double lower = 0, upper = 0;
    if (s.Limits(lower, upper)) {
        session.lower = lower;
        session.upper = upper;
    }
    return session;
}

void expectSameSettings(const HarmonySettings& a, const HarmonySettings& b)
{
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.steps, b.steps);
    EXPECT_EQ(a.limits, b.limits);
    EXPECT_EQ(a.color1, b.color1);
    EXPECT_EQ(a.color2, b.color2);
    EXPECT_EQ(a.points, b.points);
    EXPECT_EQ(a.modifiers, b.modifiers);
}

}

// What a session saves is what it loaded, through a file too, and loading sets the engine's
// modifiers and names the colours as they were stored.
TEST(HarmonySession, SaveAndLoadRoundTrip)
{
    const HarmonySettings s = sample();
    HarmonySession session = loaded(s);
    expectSameSettings(session.Settings(), s);
    ASSERT_TRUE(session.initColor && session.gradientColor);
    EXPECT_NEAR(session.initColor->H, 123.45, 1e-9);
    EXPECT_NEAR(session.gradientColor->L(), 40, 1e-9);
    EXPECT_EQ(session.initColor->ColorLabel, session.initColor->HLCString());
    EXPECT_EQ(session.gradientColor->ColorLabel, session.gradientColor->LabString());
    EXPECT_EQ(session.inputNames[0], session.initColor->ColorLabel);
    EXPECT_EQ(session.nameAdd, QStringLiteral(" - ") + session.initColor->ColorLabel);
    EXPECT_EQ(session.harmonies.Modifier(2, 2, 3), -7) << "the file's modifiers are the engine's";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Harmonie.har"));
    ASSERT_TRUE(HarmonySettingsFile::Save(path, session.Settings()));
    HarmonySettings read;
    ASSERT_TRUE(HarmonySettingsFile::Load(path, read));
    HarmonySession again = loaded(read);
    expectSameSettings(again.Settings(), s);
    EXPECT_EQ(HarmonySettingsFile::Write(again.Settings()), HarmonySettingsFile::Write(s));
}

// A file whose colours cannot be read changes nothing; a number of colours outside 2..20
// leaves the session's number.
TEST(HarmonySession, RefusedLoadKeepsTheSession)
{
    const HarmonySettings s = sample();
    HarmonySession session = loaded(s);
    const QByteArray before = HarmonySettingsFile::Write(session.Settings());
    const double hue = session.initColor->H;
    for (const QString& bad : {QStringLiteral("2#HLC#abc"), QStringLiteral("junk")}) {
        HarmonySettings broken = sample();
        broken.type = 0;
        broken.color1 = bad;
        QString why;
        EXPECT_FALSE(session.Load(broken, &why)) << bad.toStdString();
        EXPECT_FALSE(why.isEmpty());
        EXPECT_EQ(HarmonySettingsFile::Write(session.Settings()), before) << bad.toStdString();
        EXPECT_EQ(session.initColor->H, hue);
    }
    HarmonySettings many = sample();
    many.steps = 40;
    ASSERT_TRUE(session.Load(many));
    EXPECT_EQ(session.hueNumber, 8);
}

// A refill runs only the active type's series from the session's colours, number and limits:
// the other types' series, the colours and everything kept for saving stay as they were.
TEST(HarmonySession, RefillKeepsOtherTypesAndTheKeptState)
{
    HarmonySession session = loaded(sample());
    session.ActiveHarmonie = 0;
    session.Refill(false, nullptr);
    const ColourHarmonies::Colours hues = session.harmonies.Ideals(0);
    ASSERT_EQ(hues.size(), 8u);
    const QByteArray saved = HarmonySettingsFile::Write(session.Settings());

    session.ActiveHarmonie = 1;
    session.Refill(false, nullptr);
    ASSERT_EQ(session.harmonies.Ideals(1).size(), 8u);
    ASSERT_EQ(session.harmonies.Ideals(0).size(), hues.size());
    for (size_t i = 0; i < hues.size(); ++i)
        EXPECT_EQ(session.harmonies.Ideals(0)[i].a, hues[i].a) << "hue series entry " << i;
    session.ActiveHarmonie = 0;
    EXPECT_EQ(HarmonySettingsFile::Write(session.Settings()), saved);
    EXPECT_NEAR(session.initColor->H, 123.45, 1e-9);
}

// A refill that resets the modifiers brings back the kept ones; the reset menu's first entry
// clears only the component being edited, the second everything of the type.
TEST(HarmonySession, ResetBringsBackWhatWasKept)
{
    HarmonySession session = loaded(sample());
    session.ActiveHarmonie = 2;
    session.harmonies.SetModifier(2, 0, 1, 12);
    session.KeepModifiers(QStringLiteral("x.50.x|1.2|3"));
    EXPECT_EQ(session.storeMODIFIERS[2], QStringLiteral("x.50.x|1.2|3"));
    session.harmonies.SetModifier(2, 0, 1, 30);
    session.harmonies.SetModifier(2, 2, 3, 9);
    session.ResetModifiers();
    EXPECT_EQ(session.harmonies.Modifier(2, 0, 1), 12);
    EXPECT_EQ(session.harmonies.Modifier(2, 2, 3), -7);

    session.modifierType = 2;
    session.resetModifiersIndex = 0;
    session.ResetStoreModifiers();
    session.ResetModifiers();
    EXPECT_EQ(session.harmonies.Modifier(2, 0, 1), 12) << "the hue offsets stay";
    EXPECT_EQ(session.harmonies.Modifier(2, 2, 3), 0) << "the chroma offsets are cleared";

    session.resetModifiersIndex = 1;
    session.ResetStoreModifiers();
    EXPECT_TRUE(session.storeMODIFIERS[2].isEmpty());
    EXPECT_TRUE(session.storeMODIFIERX[2].isEmpty());
    EXPECT_FALSE(session.storeMODIFIERX[3].isEmpty()) << "another type keeps its modifiers";
}
