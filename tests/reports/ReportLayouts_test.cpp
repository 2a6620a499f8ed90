/*
 * Checks the page layout of each report type. Each test builds its input, calls one `PDFTVR`
 * report function and compares the recorded text, rules, boxes and images with fixed page
 * coordinates. It also checks the title, the subject and the suggested file name. Helpers build
 * the inputs: `Solid` images with a white inner frame, `NearestLines` rows, `HarmonySeries`
 * colours spread along a straight path in L*a*b*, a `Flower` picture and `MoodData` text.
 * `CheckFile` is given the saved path, strings expected in it, a count and, where given, a point
 * with the colour expected there.
 */
#include "ReportTestSupport.h"

#include <QPainter>

namespace {

class LayoutTest : public ReportTest {};

// The 6 px white rectangle is inset by 20 on each side, so the picture is not a single colour
// while its centre keeps `c`.
QImage Solid(int w, int h, const QColor& c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    QPainter p(&img);
    p.setPen(QPen(QColor(255, 255, 255), 6));
    p.drawRect(img.rect().adjusted(20, 20, -20, -20));
    return img;
}

TEST_F(LayoutTest, ColourVariation)
{
    const QString path = SaveAs("01 Farbvariation.pdf");
    const QColor swatch(196, 72, 48);
    // The 13 fields are read in groups: L*a*b* in fields 0–2, RGB in 3–5, CMYK in 6–9 and HLC in
    // 10–12. The expectations below show this as "128  140  72" for RGB and "110  52  35" for HLC.
    const QString values = "52.31|-12.40|33.05|128|140|72|45|20|80|10|110|52|35";
    // The 782 × 538 image is drawn at exactly half its size, 391 × 269.
    ASSERT_EQ(PDFTVR::ToPDF_ColourVariation(values, Solid(782, 538, swatch)), PDFTVR::ReportOutcome::Saved);

    ExpectText("TAVORIN • Farbvariation", 71, 28, 15, 0, true, false, kGrey);
    const auto pictures = Content(Kind::Image);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_TRUE(pictures[0].shape.Left == 101.5 && pictures[0].shape.Top == 100 && pictures[0].shape.Width == 391 &&
                pictures[0].shape.Height == 269);
    // The labels are right-aligned (code 2) at x 100, and the values start at x 105. Fields are
    // joined with two spaces.
    ExpectText("L*a*b*: ", 100, 415, 10, 2);
    ExpectText("RGB: ", 100, 430, 10, 2);
    ExpectText("HLC: ", 100, 445, 10, 2);
    ExpectText("CMYK: ", 100, 460, 10, 2);
    ExpectText("52.31  -12.40  33.05", 105, 415);
    ExpectText("128  140  72", 105, 430);
    ExpectText("110  52  35", 105, 445);
    ExpectText("45  20  80  10", 105, 460);
    // The label, its blank included, ends at x 100.
    const Call* label = rec.FindText("RGB: ");
    EXPECT_NEAR(label->text.Left + 0, 100 - (label->text.AnchorX - label->text.Left), 1e-9);
    EXPECT_EQ(title, "Farbvariation");
    EXPECT_EQ(subject, " • Farbvariation");
    EXPECT_EQ(askedName, "Farbvariation.pdf");
    // The sample point 297, 234.5 is the centre of the image box (101.5 + 391/2, 100 + 269/2),
    // where `Solid` kept the swatch colour.
    CheckFile(path, {"TAVORIN • Farbvariation", "L*a*b*:", "52.31  -12.40  33.05", "45  20  80  10", "(<Simple sRGB>)",
                     "Gewähr für Richtigkeit"},
              1, std::make_pair(QPointF(297, 234.5), swatch));
}

TEST_F(LayoutTest, ColourVariationWithMissingFields)
{
    SaveAs("variation-short.pdf");
    // Only two of the 13 fields are given, and the rest read as empty.
    PDFTVR::ToPDF_ColourVariation("50|1", QImage(10, 10, QImage::Format_RGB32));
    // L*a*b* shows "50", "1" and one empty field, joined as "50  1  ".
    ExpectText("50  1  ", 105, 415);
    // Four empty CMYK fields joined with two spaces give 3 × 2 = 6 spaces.
    ExpectText("      ", 105, 460);   // four empty fields still joined
    ExpectText("CMYK: ", 100, 460, 10, 2);
}

// The list holds three header lines (system, colour, comparison system), then three blocks of
// seven lines each. A block is name, value line, ∆E, overall match, then H, L and C. The 25th
// element is the bar-width flag.
QStringList NearestLines(const QString& flag)
{
    return {"NKE K",
            "NKE 13 K",
            "Tavorin CMYK Kunstdruck",
            "C 000 M 090 Y 100 K 000",
            "Tavorin: Seite 12, Reihe 3, Spalte 4",
            "1.23",
            "Sehr gute Übereinstimmung (∆E 1.23)",
            "H: Gute Übereinstimmung",
            "L: Sehr gute Übereinstimmung",
            "C: Gute Übereinstimmung",
            "Feuerrot",
            "48.20 61.30 50.10",
            "2.87",
            "Gute Übereinstimmung",
            "H: Gute Übereinstimmung",
            "L: Gute Übereinstimmung",
            "C: Mittlere Übereinstimmung",
            "Signalrot",
            "   ",
            "4.02",
            "Mittlere Übereinstimmung",
            "H: Gute Übereinstimmung",
            "L: Mittlere Übereinstimmung",
            "C: Keine Übereinstimmung (Abw. > 10)",
            flag};
}

TEST_F(LayoutTest, NearestColours)
{
    const QString path = SaveAs("02 Naechste Farben.pdf");
    ASSERT_EQ(PDFTVR::ToPDF_NextColors(NearestLines("1"), Solid(450, 900, QColor(30, 90, 200))),
              PDFTVR::ReportOutcome::Saved);

    ExpectText("TAVORIN • Nächste Farben", 71, 28, 15, 0, true, false, kGrey);
    ExpectLines({{71, 108, 71, 378, 1, kGrey},   {71, 378, 81, 378, 1, kGrey},   {142, 207, 142, 240, 1, kGrey},
                 {142, 207, 242, 207, 1, kGrey}, {232, 378, 242, 378, 1, kGrey}, {142, 516, 142, 554, 1, kGrey},
                 {142, 554, 242, 554, 1, kGrey}, {81, 116, 81, 176, 1, kGrey},   {81, 176, 538, 176, 1, kGrey},
                 {251, 215, 251, 344, 1, kGrey}, {251, 344, 538, 344, 1, kGrey}, {251, 387, 251, 516, 1, kGrey},
                 {251, 516, 538, 516, 1, kGrey}, {251, 561, 251, 691, 1, kGrey}, {251, 691, 538, 691, 1, kGrey}});
    // The header bar is 157 wide. The three block bars are 307 wide because the flag is "1".
    ExpectBoxes(Kind::RoundRect, {{71, 99, 157, 17, kGrey},
                                  {242, 198, 307, 17, kGrey},
                                  {242, 370, 307, 17, kGrey},
                                  {242, 545, 307, 17, kGrey}});
    const auto pictures = Content(Kind::Image);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_TRUE(pictures[0].shape.Left == 81 && pictures[0].shape.Top == 228 && pictures[0].shape.Width == 150 &&
                pictures[0].shape.Height == 300);

    ExpectText("Farbvergleich", 95, 101, 10, 0, true, false, kWhite);
    ExpectText("Vorgabe-Farbsystem:", 214, 123, 10, 2);
    ExpectText("NKE K", 224, 123);
    ExpectText("Vorgabefarbe:", 214, 139, 10, 2);
    ExpectText("NKE 13 K", 224, 139);
    ExpectText("Vergleichs-System:", 214, 155, 10, 2);
    ExpectText("Tavorin CMYK Kunstdruck", 224, 155);

    // Block titles get a running number, "1. " to "3. ", before the name.
    ExpectText("1. C 000 M 090 Y 100 K 000", 252, 200, 10, 0, false, false, kWhite);
    // A value line with a colon is split into a right-aligned label ending at 324 and a value at
    // 334. Block 2's value has no colon and gets the "CIE L*a*b*:" label instead.
    ExpectText("Tavorin:", 324, 221, 10, 2);
    ExpectText("Seite 12, Reihe 3, Spalte 4", 334, 221);
    ExpectText("1.23", 334, 237);
    ExpectText("Sehr gute Übereinstimmung (∆E 1.23)", 262, 275);
    ExpectText("C: Gute Übereinstimmung", 262, 323);

    ExpectText("2. Feuerrot", 252, 372, 10, 0, false, false, kWhite);
    ExpectText("CIE L*a*b*:", 324, 393, 10, 2);
    ExpectText("48.20 61.30 50.10", 334, 393);
    ExpectText("2.87", 334, 409);
    ExpectText("C: Mittlere Übereinstimmung", 262, 495);

    // The third block stands one point higher relative to its bar.
    ExpectText("3. Signalrot", 252, 547, 10, 0, false, false, kWhite);
    ExpectText("   ", 334, 568);
    // A value line of blanks is drawn as it is but gets no label.
    EXPECT_EQ(rec.Texts().count("CIE L*a*b*:"), 1);   // no label for an empty value line
    ExpectText("4.02", 334, 583);
    ExpectText("C: Keine Übereinstimmung (Abw. > 10)", 262, 669);
    // Each block has one italic heading at x 262. Its recorded baseline is 10 below 259, 431 and
    // 605 in turn.
    int heads = 0;
    for (const Call& c : rec.Of(Kind::Text))
        if (c.text.Text == QStringLiteral("Übereinstimmung:")) {
            EXPECT_EQ(c.text.Style, PDFCanvas::FontStyle::Italic);
            EXPECT_EQ(c.text.AnchorX, 262);
            EXPECT_EQ(c.text.Baseline, (heads == 0 ? 259 : heads == 1 ? 431 : 605) + 10);
            ++heads;
        }
    EXPECT_EQ(heads, 3);
    const double deltaYs[3] = {237, 409, 583};
    int deltas = 0;
    for (const Call& c : rec.Of(Kind::Text)) {
        // The `deltas < 3` guard keeps the index inside `deltaYs` if more such labels appear.
        if (c.text.Text == "Delta E:" && deltas < 3) {
            EXPECT_EQ(c.text.Baseline, deltaYs[deltas] + 10);
            ++deltas;
        }
    }
    EXPECT_EQ(deltas, 3);

    EXPECT_EQ(title, "Nächste Farben • NKE 13 K • Tavorin CMYK Kunstdruck");
    EXPECT_EQ(subject, " • Nächste Farben");
    EXPECT_EQ(askedName, "Nächste Farben • NKE 13 K • Tavorin CMYK Kunstdruck.pdf");
    CheckFile(path, {"Nächste Farben", "Vorgabe-Farbsystem:", "Tavorin:", "Übereinstimmung:", "Keine Übereinstimmung"},
              1, std::make_pair(QPointF(500, 206.5), kGrey));
}

TEST_F(LayoutTest, NearestBarWidthFollowsTheLastLine)
{
    struct Case {
        QString flag;
        double width;
    };
    // Only "1" gives the wide bar of 307. "0" and any other text give 157.
    const Case cases[] = {{"1", 307}, {"0", 157}, {"ja", 157}};
    for (const Case& c : cases) {
        // With the save cancelled, `rec` still holds the drawn page, so the layout can be checked
        // without writing a file.
        nextPath.clear();
        PDFTVR::ToPDF_NextColors(NearestLines(c.flag), QImage());
        const auto bars = rec.Of(Kind::RoundRect);
        ASSERT_EQ(bars.size(), 4);
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(bars[i].shape.Width, c.width) << c.flag.toStdString();
    }
    // A short array: missing lines read as empty, the bar flag is still its last element.
    nextPath.clear();
    PDFTVR::ToPDF_NextColors({"S", "F", "V", "1"}, QImage());
    EXPECT_EQ(rec.Of(Kind::RoundRect)[1].shape.Width, 307);
}

TEST_F(LayoutTest, ColourValues)
{
    const QString path = SaveAs("03 Farbwerte.pdf");
    // There are eight lines: system, colour, the L*a*b*, HLC and RGB lines, then three CMYK lines,
    // one per printing section.
    const QStringList lines = {"DVL Classic",     "DVL 3020 Verkehrsrot",     "L*a*b*: 47.09  65.49  47.33",
                               "HLC: 36  47  81", "RGB: 199  23  18",         "CMYK: 0  100  100  0",
                               "CMYK: 0  95  90  0", "CMYK: 0  100  100  10"};
    const QVector<QColor> colours = {QColor(199, 23, 18), QColor(190, 30, 45), QColor(200, 60, 60),
                                     QColor(170, 60, 60)};
    ASSERT_EQ(PDFTVR::ToPDF_ColourValues(lines, colours), PDFTVR::ReportOutcome::Saved);

    ExpectText("TAVORIN 5.0 • Farbwerte", 71, 28, 15, 0, true, false, kGrey);
    QVector<LineSpec> rules;
    // There are six sections, with tops at 212, 297, 367, 437, 507 and 577: 85 apart first, then
    // 70. Each has a 16-high green header box, a vertical rule from top + 16 to top + 54, and a
    // horizontal rule.
    for (double y : {266, 351, 421, 491, 561, 631})
        rules.append({67, y, 538, y, 1, kRule});
    for (double y : {212, 297, 367, 437, 507, 577})
        rules.append({67, y + 16, 67, y + 54, 1, kRule});
    ExpectLines(rules);
    // The four colour swatches sit at x 453, 25 below the tops of the sections from the RGB
    // section onwards.
    ExpectBoxes(Kind::Rect, {{57, 212, 78, 16, kGreen},
                             {57, 297, 78, 16, kGreen},
                             {57, 367, 78, 16, kGreen},
                             {57, 437, 78, 16, kGreen},
                             {57, 507, 78, 16, kGreen},
                             {57, 577, 78, 16, kGreen},
                             {453, 392, 85, 24, colours[0]},
                             {453, 462, 85, 24, colours[1]},
                             {453, 532, 85, 24, colours[2]},
                             {453, 602, 85, 24, colours[3]}});
    ExpectText("Vorgaben", 59, 213, 10.5, 0, false, false, kWhite);
    ExpectText("Zeitungsdruck", 59, 578, 10.5, 0, false, false, kWhite);
    ExpectText("Farbsystem: DVL Classic", 77, 236);
    ExpectText("Farbe: DVL 3020 Verkehrsrot", 77, 248);
    ExpectText("L*a*b*: 47.09  65.49  47.33", 77, 321);
    ExpectText("HLC: 36  47  81", 77, 333);
    ExpectText("RGB: 199  23  18", 77, 391);
    ExpectText("CMYK: 0  100  100  10", 77, 601);
    EXPECT_EQ(title, "Farbwerte");
    // The subject joins system and colour with "-". The suggested name uses " - " and the short
    // prefix.
    EXPECT_EQ(subject, "DVL Classic-DVL 3020 Verkehrsrot");
    EXPECT_EQ(askedName, "TVR 5.0 • Farbwerte • DVL Classic - DVL 3020 Verkehrsrot.pdf");
    // The sample point 495, 404 lies inside the first swatch (453–538, 392–416).
    CheckFile(path, {"TAVORIN 5.0 • Farbwerte", "Kunstdruck", "Naturpapier", "Farbe: DVL 3020 Verkehrsrot"}, 1,
              std::make_pair(QPointF(495, 404), colours[0]));
}

TEST_F(LayoutTest, ColourDifference)
{
    const QString path = SaveAs("08 Farbvergleich.pdf");
    const QStringList lines = {"DVL Classic",
                               "DVL 5015 Himmelblau",
                               "L*a*b*-Werte",
                               "L 50 a -10 b -40",
                               "47.5|-8.2|-38.1|0|124|190|90|40|0|0|250|47|39",
                               "50|-10|-40|0|128|201|95|45|0|0|256|50|41",
                               "2.4512|1.9021|1.8311|2.1002"};
    const QVector<QColor> colours = {QColor(0, 124, 190), QColor(0, 128, 201), QColor(10, 120, 180),
                                     QColor(12, 118, 190)};
    ASSERT_EQ(PDFTVR::ToPDF_ColourDifference(lines, colours), PDFTVR::ReportOutcome::Saved);

    ExpectText("TAVORIN 5.0 • Farbvergleich", 71, 28, 15, 0, true, false, kGrey);
    QVector<LineSpec> rules;
    for (double y : {124, 415, 498, 594})
        rules.append({67, y, 288, y, 1, kRule});
    for (double y : {124, 415, 498, 594})
        rules.append({318, y, 539, y, 1, kRule});
    for (double x : {67, 318})
        for (auto s : {std::pair{86, 124}, {364, 415}, {447, 498}, {530, 594}})
            rules.append({x, double(s.first), x, double(s.second), 1, kRule});
    ExpectLines(rules);
    ExpectBoxes(Kind::Rect, {{57, 70, 78, 16, kGreen},
                             {308, 70, 78, 16, kGreen},
                             {57, 348, 78, 16, kGreen},
                             {57, 431, 78, 16, kGreen},
                             {57, 514, 78, 16, kGreen},
                             {308, 348, 78, 16, kGreen},
                             {308, 431, 78, 16, kGreen},
                             {308, 514, 78, 16, kGreen},
                             {203, 470, 85, 24, colours[0]},
                             {454, 470, 85, 24, colours[1]},
                             {203, 566, 85, 24, colours[2]},
                             {454, 566, 85, 24, colours[3]},
                             {207, 155, 91, 181, colours[0]},
                             {298, 155, 91, 181, colours[1]}});
    ExpectText("1. Farbe", 59, 71, 10.5, 0, false, false, kWhite);
    ExpectText("2. Farbe", 310, 71, 10.5, 0, false, false, kWhite);
    ExpectText("Farbsystem: DVL Classic", 77, 94);
    ExpectText("Farbe: L 50 a -10 b -40", 328, 106);
    ExpectText("L: 47.5", 77, 372);
    ExpectText("K: 0", 77, 574);
    ExpectText("a*: -10", 328, 384);
    ExpectText("B: 201", 328, 479);
    // The ∆E values form a 2 × 2 grid: 1976 and CMC in the top row at 634, 1994 and 2000 in the
    // bottom row at 654.
    ExpectText("CIE 1976: 2.4512", 128, 634);
    ExpectText("CMC (2:1): 2.1002", 328, 634);
    ExpectText("CIE 1994: 1.9021", 128, 654);
    ExpectText("CIE 2000: 1.8311", 328, 654);
    // Field 10 of each value string (250 and 256) is never drawn.
    for (const QString& t : rec.Texts())
        EXPECT_FALSE(t.contains("250") || t.contains("256")) << "hue field drawn: " << t.toStdString();
    EXPECT_EQ(title, "Farbvergleich");
    EXPECT_EQ(subject, "DVL 5015 Himmelblau-L 50 a -10 b -40");
    EXPECT_EQ(askedName, "TAVORIN 5.0 • Farbvergleich (DVL 5015 Himmelblau-L 50 a -10 b -40).pdf");
    CheckFile(path, {"1. Farbe", "2. Farbe", "CMC (2:1): 2.1002", "Farbe: DVL 5015 Himmelblau"}, 1,
              std::make_pair(QPointF(250, 245), colours[0]));
    CheckFile(path, {}, 1, std::make_pair(QPointF(345, 245), colours[1]));
}

// `H` is the hue angle of (a, b) in degrees, moved into [0, 360) by adding 360 and taking `fmod`.
// For example, a -20.5 and b 10 give about 154°, and `C` = √(420.25 + 100) ≈ 22.81.
HarmonyColour Harmony(const QString& name, double L, double a, double b, int r, int g, int bl)
{
    HarmonyColour c;
    c.Name = name;
    c.L = L;
    c.a = a;
    c.b = b;
    c.H = std::fmod(std::atan2(b, a) * 180 / M_PI + 360, 360);
    c.C = std::sqrt(a * a + b * b);
    c.Red = r;
    c.Green = g;
    c.Blue = bl;
    return c;
}

// `t` runs evenly from 0 to 1 over the rows, and n = 1 gives t = 0 instead of dividing by zero.
// For n = 5, row 4 is L 80, a 19.5, b -20 with RGB 220, 60, 50. The ideal and the renamed real
// colour go into all four arrays alike.
ColourHarmonyArrays HarmonySeries(int n)
{
    ColourHarmonyArrays s;
    for (int i = 0; i < n; ++i) {
        const double t = n > 1 ? double(i) / (n - 1) : 0;
        HarmonyColour ideal = Harmony("[ideal harmony]", 30 + 50 * t, -20.5 + 40 * t, 10 - 30 * t,
                                      int(40 + 180 * t), int(120 - 60 * t), int(200 - 150 * t));
        s.IdealsH << ideal;
        s.IdealsL << ideal;
        s.IdealsC << ideal;
        s.IdealsG << ideal;
        HarmonyColour real = ideal;
        real.Name = QStringLiteral("DVL %1 Grünton").arg(6000 + i);
        s.RealsH << real;
        s.RealsL << real;
        s.RealsC << real;
        s.RealsG << real;
    }
    return s;
}

// Eight circles of different hue sit on a ring of radius 110, with a green circle over the centre.
QImage Flower()
{
    QImage img(400, 400, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 8; ++i) {
        p.setBrush(QColor::fromHsv(i * 45, 200, 230));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(200 + 110 * std::cos(i * M_PI / 4), 200 + 110 * std::sin(i * M_PI / 4)), 70, 70);
    }
    p.setBrush(QColor(40, 130, 60));
    p.drawEllipse(QPointF(200, 200), 60, 60);
    return img;
}

TEST_F(LayoutTest, ColourHarmonyIdealColumns)
{
    const QString path = SaveAs("04 Komplementaerkontrast.pdf");
    ColourHarmonyArrays series = HarmonySeries(5);
    // The empty comparison system makes the report show "Ideal" and use the ideal series, with no
    // name column.
    ASSERT_EQ(PDFTVR::ToPDF_HarmoniesHLCG(0, Flower(), 0, " • DVL 6018 Gelbgrün", "DVL 6018 Gelbgrün", "", 0, "",
                                          series),
              PDFTVR::ReportOutcome::Saved);
    ExpectText("TAVORIN • Komplementärkontrast", 71, 28, 15, 0, true, false, kGrey);
    ExpectBoxes(Kind::Oval, {{71, 90, 7, 7, kGrey}});
    ExpectText("Vorgabefarbe:", 91, 87);
    ExpectText("DVL 6018 Gelbgrün", 186, 87);
    ExpectText("Vergleichs-System:", 91, 99);
    ExpectText("Ideal", 186, 99);
    ExpectText("L*a*b*", 91, 320, 10, 0, true);
    ExpectText("RGB", 242, 320, 10, 0, true);
    ExpectText("HLC", 394, 320, 10, 0, true);
    const auto pictures = Content(Kind::Image);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_TRUE(pictures[0].shape.Left == 207 && pictures[0].shape.Top == 123 && pictures[0].shape.Width == 181);
    // The 543 × 543 source is drawn 181 wide.
    EXPECT_EQ(pictures[0].imageSize, QSize(543, 543));

    // Row 0: L 30, a -20.5, b 10.
    ExpectText("30.00  -20.50  10.00", 91, 346);
    ExpectText("40  120  200", 242, 346);
    QVector<BoxSpec> swatches;
    QVector<LineSpec> lines = {{71, 340, 524, 340, 1, kGrey}};
    // Row r has its text at 346 + 18r, a 11 × 7 swatch at 349 + 18r and a rule at 362 + 18r. The
    // column dividers run from 321 down to 344 + 18·5 = 434.
    for (int r = 0; r < 5; ++r) {
        const HarmonyColour& c = series.IdealsH[r];
        swatches.append({71, 349.0 + 18 * r, 11, 7, QColor(c.Red, c.Green, c.Blue)});
        lines.append({71, 362.0 + 18 * r, 524, 362.0 + 18 * r, 1, kGrey});
    }
    lines.append({235, 321, 235, 344 + 18 * 5, 1, kGrey});
    lines.append({387, 321, 387, 344 + 18 * 5, 1, kGrey});
    ExpectBoxes(Kind::Rect, swatches);
    ExpectLines(lines);
    // The frame is drawn after the content.
    EXPECT_EQ(rec.Of(Kind::Text).last().text.Size, 7.5);
    EXPECT_EQ(title, "Komplementärkontrast • DVL 6018 Gelbgrün");
    EXPECT_EQ(subject, " • Komplementärkontrast");
    EXPECT_EQ(askedName, "Komplementärkontrast • DVL 6018 Gelbgrün.pdf");
    const HarmonyColour& c0 = series.IdealsH[0];
    CheckFile(path, {"Komplementärkontrast", "Vorgabefarbe:", "30.00  -20.50  10.00"}, 1,
              std::make_pair(QPointF(76.5, 352.5), QColor(c0.Red, c0.Green, c0.Blue)));
}

TEST_F(LayoutTest, ColourHarmonyDevelopmentWithRealColours)
{
    const QString path = SaveAs("05 Farbentwicklung.pdf");
    ColourHarmonyArrays series = HarmonySeries(7);
    // Type 3 adds the "Entwicklungsfarbe:" row, which moves the comparison row from 99 to 111 and
    // the picture from 123 to 135. The named system shows the real colour names.
    ASSERT_EQ(PDFTVR::ToPDF_HarmoniesHLCG(3, Flower(), 1, " • Rot*Blau", "DVL 3000", "DVL 5002", 0, "DVL Classic",
                                          series),
              PDFTVR::ReportOutcome::Saved);
    ExpectText("TAVORIN • Farbentwicklung", 71, 28, 15, 0, true, false, kGrey);
    ExpectText("Entwicklungsfarbe:", 91, 99);
    ExpectText("DVL 5002", 186, 99);
    ExpectText("Vergleichs-System:", 91, 111);
    ExpectText("DVL Classic", 186, 111);
    ExpectText("Farbname", 91, 320, 10, 0, true);
    ExpectText("DVL 6000 Grünton", 91, 346);
    ExpectText("DVL 6006 Grünton", 91, 346 + 18 * 6);
    EXPECT_EQ(Content(Kind::Image)[0].shape.Top, 135);
    EXPECT_EQ(title, "Farbentwicklung • Rot*Blau");
    // The suggested file name drops the "*" that the title keeps.
    EXPECT_EQ(askedName, "Farbentwicklung • RotBlau.pdf");
    CheckFile(path, {"Farbentwicklung", "Entwicklungsfarbe:", "DVL 6006 Grünton"}, 1);
}

TEST_F(LayoutTest, ColourHarmonyCMYKColumnsFillTheGradeSlot)
{
    const QString path = SaveAs("06 Helligkeitsvariation CMYK.pdf");
    ColourHarmonyArrays series = HarmonySeries(3);
    int conversions = 0;
    HarmonyCMYK cmyk;
    // `Lab2CMYK` fills the chosen slot: with slot 2, cyan is 10·2 + 1 = 21, and black is `int(L)`,
    // which is 30 for row 0.
    cmyk.Lab2CMYK = [&](HarmonyColour& c, int grade) {
        ++conversions;
        c.Cyan[grade] = 10 * grade + 1;
        c.Magenta[grade] = 20;
        c.Yellow[grade] = 30;
        c.Black[grade] = int(c.L);
    };
    // The swatch colour comes from `CMYKColour`, so row 0 is drawn as 21, 100, 150.
    cmyk.CMYKColour = [](float c, float, float, float) { return QColor(int(c), 100, 150); };
    ASSERT_EQ(PDFTVR::ToPDF_HarmoniesHLCG(1, Flower(), 2, " • X", "Start", "", 2, "", series, cmyk),
              PDFTVR::ReportOutcome::Saved);
    // One conversion per row, three in all.
    EXPECT_EQ(conversions, 3);
    ExpectText("TAVORIN • Helligkeitskontrast", 71, 28, 15, 0, true, false, kGrey);
    ExpectText("CMYK", 394, 320, 10, 0, true);
    ExpectText("21  20  30  30", 394, 346);
    EXPECT_EQ(rec.Of(Kind::Rect)[0].shape.FillColor.rgb(), QColor(21, 100, 150).rgb());
    EXPECT_TRUE(series.IdealsL[0].isCMYKed[2]);
    EXPECT_EQ(series.IdealsL[0].Cyan[2], 21);
    // Only slot 2 is filled and marked as converted, and slot 3 stays 0.
    EXPECT_EQ(series.IdealsL[0].Cyan[3], 0);
    EXPECT_EQ(title, "Helligkeitsvariation • X");
    EXPECT_EQ(subject, " • Helligkeitskontrast");
    // A second report of the same series reuses the computed slot.
    nextPath.clear();
    // The second report finds `isCMYKed[2]` set and does not call `Lab2CMYK` again, so the count
    // stays at 3.
    PDFTVR::ToPDF_HarmoniesHLCG(1, Flower(), 2, " • X", "Start", "", 2, "", series, cmyk);
    EXPECT_EQ(conversions, 3);
    CheckFile(path, {"Helligkeitskontrast", "21  20  30  30"}, 1, std::make_pair(QPointF(76.5, 352.5), QColor(21, 100, 150)));
}

TEST_F(LayoutTest, ColourHarmonyUnknownTypeHasNoFrameAndNoRows)
{
    ColourHarmonyArrays series = HarmonySeries(3);
    nextPath.clear();
    // Type 7 is not a known harmony type: there is no frame, the rows are missing, the title is
    // the suffix alone and the subject stays empty.
    PDFTVR::ToPDF_HarmoniesHLCG(7, Flower(), 0, "Nur Suffix", "Start", "", 0, "", series);
    EXPECT_EQ(rec.Of(Kind::Rect).size(), 0);
    EXPECT_EQ(rec.FindText("Start"), nullptr);
    EXPECT_EQ(rec.Of(Kind::Image).size(), 1);   // the harmony picture, no logo
    EXPECT_EQ(title, "Nur Suffix");
    EXPECT_TRUE(subject.isEmpty());
    EXPECT_EQ(askedName, "Nur Suffix.pdf");
}

// Three header lines come first, then one line per colour in the form label|r.g.b, with CR after
// each line. Colour i is (53i mod 256, (90 + 31i) mod 256, (200 + 17i) mod 256), so i = 1 gives
// 53, 121, 217. Only colour 0 has a name, and the others use an RGB text as the label.
QString MoodData(int colours)
{
    QStringList lines = {"Projekt", "Kombination 0", "Horizontale Streifen"};
    for (int i = 0; i < colours; ++i) {
        const int r = (i * 53) % 256, g = (90 + i * 31) % 256, b = (200 + i * 17) % 256;
        lines << (i == 0 ? QStringLiteral("DVL Classic / DVL 1021 Rapsgelb|%1.%2.%3")
                         : QStringLiteral("RGB     %1  %2  %3|%1.%2.%3"))
                     .arg(r)
                     .arg(g)
                     .arg(b);
    }
    return lines.join("\r") + "\r";
}

TEST_F(LayoutTest, ColourMood)
{
    const QString path = SaveAs("07 Farbstimmung.pdf");
    ASSERT_EQ(PDFTVR::ToPDF_ColourMood(MoodData(3), Solid(543, 543, QColor(240, 200, 40))),
              PDFTVR::ReportOutcome::Saved);
    ExpectText("TAVORIN • Farbstimmung", 71, 28, 15, 0, true, false, kGrey);
    ExpectText("Set:", 148, 87, 10, 2);
    ExpectText("Kombination:", 148, 99, 10, 2);
    ExpectText("Ansicht:", 148, 111, 10, 2);
    ExpectText("Projekt", 158, 87);
    ExpectText("Kombination 0", 158, 99);
    ExpectText("Horizontale Streifen", 158, 111);
    ExpectText("Farbname", 91, 335, 10, 0, true);
    ExpectText("RGB", 393, 335, 10, 0, true);
    ExpectText("DVL Classic / DVL 1021 Rapsgelb", 91, 358);
    // The RGB numbers are right-aligned at 413, 448 and 483, 35 apart.
    ExpectText("0", 413, 358, 10, 2);
    ExpectText("90", 448, 358, 10, 2);
    ExpectText("200", 483, 358, 10, 2);
    // With n colours the bottom rule and the divider end at 357 + 18n, which is 411 for n = 3.
    // Thin 0.5 rules lie between the rows at 356 + 18k, which gives 374 and 392.
    ExpectLines({{71, 352, 524, 352, 1, kGrey},
                 {71, 411, 524, 411, 1, kGrey},
                 {388, 332, 388, 411, 1, kGrey},
                 {71, 374, 524, 374, 0.5, kGrey},
                 {71, 392, 524, 392, 0.5, kGrey}});
    ExpectBoxes(Kind::Rect, {{71, 361, 11, 7, QColor(0, 90, 200)},
                             {71, 379, 11, 7, QColor(53, 121, 217)},
                             {71, 397, 11, 7, QColor(106, 152, 234)}});
    const auto pictures = Content(Kind::Image);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_TRUE(pictures[0].shape.Left == 207 && pictures[0].shape.Top == 137 && pictures[0].shape.Width == 181 &&
                pictures[0].shape.Height == 181);
    // The title and the suggested name join the report name, set and combination with " - ".
    EXPECT_EQ(title, "Farbstimmung - Projekt - Kombination 0");
    EXPECT_EQ(subject, " • Farbstimmung");
    EXPECT_EQ(askedName, "Farbstimmung - Projekt - Kombination 0.pdf");
    CheckFile(path, {"Farbstimmung", "Kombination 0", "DVL Classic / DVL 1021 Rapsgelb", "Horizontale Streifen"}, 1,
              std::make_pair(QPointF(76.5, 364.5), QColor(0, 90, 200)));
}

TEST_F(LayoutTest, ColourMoodEdgeCases)
{
    nextPath.clear();
    PDFTVR::ToPDF_ColourMood("Set\rKombi\rKreise\r", QImage());
    // With no colour lines, the bottom rule sits at 357 + 0, and no swatch is drawn.
    ExpectLines({{71, 352, 524, 352, 1, kGrey}, {71, 357, 524, 357, 1, kGrey}, {388, 332, 388, 357, 1, kGrey}});
    EXPECT_TRUE(rec.Of(Kind::Rect).isEmpty());

    // A label holding "|" is cut there; the rest is read as the colour.
    PDFTVR::ToPDF_ColourMood("S\nK\nKreise\nA|B|1.2.3\n", QImage());
    ExpectText("A", 91, 358);
    // The rest "B|1.2.3" gives the colour black.
    ExpectBoxes(Kind::Rect, {{71, 361, 11, 7, QColor(0, 0, 0)}});
}

}
