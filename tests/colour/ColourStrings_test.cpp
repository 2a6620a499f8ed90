/*
 * Checks how a colour record turns its numbers into display and export texts, hands values to edit
 * fields, and reads values back from '#'-separated transfer lines. The fixture resets the engine
 * before and after each test, so the C locale is the default unless a test changes it. Texts are
 * built by BuildColorStrings and kept until the next build, so direct field writes need a rebuild.
 * Field transfers are checked through fake fields that record each call's kind, value and bypass
 * flag.
 */
#include "ColourTestSupport.h"

namespace {

class ColourStrings : public ColourEngineTest {
protected:
    // The example record: values set directly, then the strings built once.
    static CompleteColor exampleRecord()
    {
        // The raw-flag constructor builds no strings. Each field is then written directly, so no
        // conversion changes the numbers the expected texts depend on.
        CompleteColor c(true);
        CompleteColorTestAccess::SetRaw(c, 62.47);
        c.a = -8.25;
        c.b = 45.104;
        c.H = 100.3654;
        c.C = 45.8523;
        c.Red = 153;
        c.Green = 150;
        c.Blue = 69;
        c.Cyan = 35;
        c.Magenta = 20;
        c.Yellow = 85;
        c.Black = 10;
        CompleteColorTestAccess::SetXYZ(c, 0.28164, 0.31091, 0.07147);
        // Builds every text once from the fields above.
        c.BuildColorStrings();
        return c;
    }
};

TEST_F(ColourStrings, ExampleRecordInEnglish)
{
    const CompleteColor c = exampleRecord();
    // HLC rounds 100.3654, 62.47 and 45.8523 to 100 62 46. Lab keeps two decimals, so 45.104 shows
    // as 45.10. HSV is in percent: 153 150 69 has hue 57.9° of 360 ≈ 16, saturation (153−69)/153 ≈
    // 55 and value 153/255 = 60. xyz uses four decimals and drops the leading zero. The rows at
    // index 3 and 4 and the sRGB text are expected empty.
    const struct {
        const char* field;
        QString got;
        const char* want;
    } rows[] = {
        {"RGBString", c.RGBString(), "RGB (153 150 69)"},
        {"HLCString", c.HLCString(), "HLC (100 62 46)"},
        {"CMYKString", c.CMYKString(), "CMYK (35 20 85 10)"},
        {"LabString", c.LabString(), "L*a*b* (62.47 -8.25 45.10)"},
        {"LabStringInt", c.LabStringInt(), "L*a*b* (62 -8 45)"},
        {"LabIntString", c.LabIntString(), "62 -8 45"},
        {"HexaRGBString", c.HexaRGBString(), "#999645"},
        {"HSVString", c.HSVString(), "16 55 60"},
        {"RGBStringS", c.RGBStringS(), "153 150 69"},
        {"LabStringS", c.LabStringS(), "62.47 -8.25 45.10"},
        {"HLCStringS", c.HLCStringS(), "100 62 46"},
        {"CMYKStringS", c.CMYKStringS(), "35 20 85 10"},
        {"xyzString", c.xyzString(), ".2816 .3109 .0715"},
        {"RGBStringV[1]", c.RGBStringV()[1], "150"},
        {"HLCStringV[2]", c.HLCStringV()[2], "46"},
        {"CMYKStringV[3]", c.CMYKStringV()[3], "10"},
        {"LabStringV[1]", c.LabStringV()[1], "-8.25"},
        {"RGBStringV[3]", c.RGBStringV()[3], ""},
        {"CMYKStringV[4]", c.CMYKStringV()[4], ""},
        {"sRGBString", c.sRGBString(), ""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.got, QString::fromUtf8(r.want)) << r.field;
    EXPECT_EQ(c.meRGB, QColor(153, 150, 69));
}

TEST_F(ColourStrings, GermanLocaleChangesOnlyTheDecimalTexts)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The record is built after the locale change, so its decimal texts get a comma while
    // whole-number texts stay the same.
    const CompleteColor c = exampleRecord();
    EXPECT_EQ(c.LabString(), QStringLiteral("L*a*b* (62,47 -8,25 45,10)"));
    EXPECT_EQ(c.LabStringS(), QStringLiteral("62,47 -8,25 45,10"));
    EXPECT_EQ(c.LabStringInt(), QStringLiteral("L*a*b* (62 -8 45)"));
    EXPECT_EQ(c.HLCString(), QStringLiteral("HLC (100 62 46)"));
    EXPECT_EQ(c.RGBString(), QStringLiteral("RGB (153 150 69)"));
    // The transfer text joins L*, a* and b* with tabs and follows the locale's decimal mark.
    EXPECT_EQ(c.CLFData(), QStringLiteral("62,47\t-8,25\t45,10"));
}

TEST_F(ColourStrings, EdgeValues)
{
    CompleteColor c(true);
    // 359.6 rounds up to 360 in the HLC text rather than wrapping to 0.
    c.H = 359.6;
    c.BuildColorStrings();
    EXPECT_EQ(c.HLCStringV()[0], QStringLiteral("360"));
    EXPECT_TRUE(c.HLCString().startsWith(QStringLiteral("HLC (360 ")));

    CompleteColorTestAccess::SetRaw(c, 100);
    c.a = -128;
    c.b = 127.4;
    c.BuildColorStrings();
    EXPECT_EQ(c.LabString(), QStringLiteral("L*a*b* (100.00 -128.00 127.40)"));
    EXPECT_EQ(c.LabStringInt(), QStringLiteral("L*a*b* (100 -128 127)"));

    // Hex is uppercase with two digits per channel. For 5 80 0 the hue is 60·(2 + (0−5)/80) =
    // 116.25°, which is 32 of 100, and the value is 80/255 ≈ 31. Greys get hue and saturation 0.
    const struct {
        int r, g, b;
        const char* hex;
        const char* hsv;
    } rgb[] = {
        {0, 0, 0, "#000000", "0 0 0"},      // black: no division by zero
        {5, 80, 0, "#055000", "32 100 31"},
        {0, 255, 0, "#00FF00", "33 100 100"},
        {128, 128, 128, "#808080", "0 0 50"}, // a grey has hue 0
        {255, 255, 255, "#FFFFFF", "0 0 100"},
    };
    for (const auto& r : rgb) {
        c.Red = r.r;
        c.Green = r.g;
        c.Blue = r.b;
        c.BuildColorStrings();
        EXPECT_EQ(c.HexaRGBString(), QString::fromLatin1(r.hex)) << r.hex;
        EXPECT_EQ(c.HSVString(), QString::fromLatin1(r.hsv)) << r.hex;
    }
    c.Red = c.Green = c.Blue = 0;
    c.BuildColorStrings();
    EXPECT_EQ(c.RGBString(), QStringLiteral("RGB (0 0 0)"));
}

TEST_F(ColourStrings, DirectWritesNeedARebuild)
{
    CompleteColor c(QStringLiteral("L*a*b*"), 50, 10, 10);
    const QString before = c.LabString();
    c.a = 40;
    // The direct write to a* leaves the built text stale until BuildColorStrings runs.
    EXPECT_EQ(c.LabString(), before);
    c.BuildColorStrings();
    EXPECT_NE(c.LabString(), before);
}

TEST_F(ColourStrings, TextForms)
{
    CompleteColor c(QStringLiteral("RGB"), 255, 128, 0);
    // Each channel is divided by 255 and printed without trailing zeros: 128 gives 0.5019608 and
    // 255 gives 1.
    EXPECT_EQ(c.get3DColor(), QStringLiteral("1 0.5019608 0"));
    // The label and the channels are joined by colons, so an empty label leaves a leading colon.
    EXPECT_EQ(c.NameAndRGB(), QStringLiteral(":255:128:0"));
    c.ColorLabel = QStringLiteral("Orange");
    EXPECT_EQ(c.NameAndRGB(), QStringLiteral("Orange:255:128:0"));

    CompleteColor lab(QStringLiteral("L*a*b*"), 50.125, -3.5, 0.25);
    // CLFData uses two decimals and drops a leading zero, so 0.25 becomes .25 and 50.125 becomes
    // 50.13.
    EXPECT_EQ(lab.CLFData(), QStringLiteral("50.13\t-3.50\t.25"));
}

TEST_F(ColourStrings, TransferIntoFieldsBypassesTheirHostFirst)
{
    CompleteColor c(QStringLiteral("L*a*b*"), 62.5, -8.25, 45.1);
    std::vector<FakeField*> order;
    FakeField f[3];
    for (auto& x : f)
        x.log = &order;
    // L, a and b reach their fields in that order through the double setter, and the host's bypass
    // flag is already set at each call.
    c.SetLabsTO(&f[0], &f[1], &f[2]);
    ASSERT_EQ(order.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(order[i], &f[i]);
        ASSERT_EQ(f[i].calls.size(), 1u);
        EXPECT_EQ(f[i].calls[0].kind, 'd');
        EXPECT_TRUE(f[i].bypassAtCall[0]);
    }
    EXPECT_EQ(f[0].calls[0].value, 62.5);
    EXPECT_EQ(f[2].calls[0].value, c.b);

    FakeField h[3];
    c.SetHLCsTO(&h[0], &h[1], &h[2]);
    EXPECT_EQ(h[0].calls[0].kind, 'i');
    EXPECT_EQ(h[0].calls[0].value, c.H);
    EXPECT_EQ(h[1].calls[0].value, c.L());
    EXPECT_EQ(h[2].calls[0].value, c.C);

    FakeField r[3];
    c.SetRGBsTO(&r[0], &r[1], &r[2]);
    EXPECT_EQ(r[0].calls[0].kind, 'i');
    EXPECT_EQ(r[1].calls[0].value, c.Green);
    EXPECT_TRUE(r[2].bypassAtCall[0]);
}

TEST_F(ColourStrings, TransferLines)
{
    // The fields are an index, a system name and three values. Indices 0 to 3 are read, while 7
    // and −1 are refused. A line with fewer than three values fails. With index 0 and system "12",
    // the line is still read as Lab.
    const struct {
        const char* line;
        bool set;
        double v1, v2, v3; // expected L, a, b or H, L, C or R, G, B
        char model;        // 'l' Lab, 'h' HLC, 'r' RGB
    } cases[] = {
        {"0#12#50#10#-20#3", true, 50, 10, -20, 'l'},
        {"0#12#50#10#-20", true, 50, 10, -20, 'l'}, // the system's place in fields 1 and 5 is not read
        {"0#12#50#10", false, 0, 0, 0, 'l'},
        {"1#L*a*b*#40.5#-3#7", true, 40.5, -3, 7, 'l'},
        {"2#HLC#120#60#40", true, 120, 60, 40, 'h'},
        {"1#RGB#10#20#30", true, 10, 20, 30, 'r'}, // field 1 decides the model
        {"3#RGB#255#0#0", true, 255, 0, 0, 'r'},
        {"3#RGB#1e308#-1e308#300", true, 255, 0, 255, 'r'}, // bounded channels, never a NaN colour
        {"7#L*a*b*#1#2#3", false, 0, 0, 0, 'l'},
        {"1#L*a*b*#1", false, 0, 0, 0, 'l'},
        {"-1#L*a*b*#1#2#3", false, 0, 0, 0, 'l'},
        {"", false, 0, 0, 0, 'l'},
    };
    for (const auto& t : cases) {
        // Each case starts from a known colour and label, so a refused line can be shown to change
        // neither.
        CompleteColor c(QStringLiteral("L*a*b*"), 33, 1, 2);
        c.ColorLabel = QStringLiteral("keep");
        const bool set = c.SetFromHarmonie(QString::fromLatin1(t.line));
        EXPECT_EQ(set, t.set) << t.line;
        if (!t.set) {
            EXPECT_EQ(c.L(), 33) << t.line;
            EXPECT_EQ(c.ColorLabel, QStringLiteral("keep")) << t.line;
            continue;
        }
        // A successful read clears the label and leaves CMYK stale. RGB inputs of 1e308, −1e308
        // and 300 are bounded to 255, 0 and 255.
        EXPECT_TRUE(c.ColorLabel.isEmpty()) << t.line;
        EXPECT_TRUE(c.NeedsRefresh()) << t.line;
        if (t.model == 'l') {
            EXPECT_EQ(c.L(), t.v1) << t.line;
            EXPECT_EQ(c.a, t.v2) << t.line;
            EXPECT_EQ(c.b, t.v3) << t.line;
        } else if (t.model == 'h') {
            EXPECT_EQ(c.H, t.v1) << t.line;
            EXPECT_EQ(c.L(), t.v2) << t.line;
            EXPECT_EQ(c.C, t.v3) << t.line;
        } else {
            EXPECT_EQ(c.Red, t.v1) << t.line;
            EXPECT_EQ(c.Green, t.v2) << t.line;
            EXPECT_EQ(c.Blue, t.v3) << t.line;
        }
    }
}

} // namespace
