/*
 * Hands the engine's series to the PDF report. Arrays copies all eight ideal and real series into
 * the report's own colour type. CMYKServices supplies two callbacks the report uses to compute
 * CMYK values and turn CMYK back into a screen colour. Export checks the type and passes
 * everything, with those services, to ToPDF_HarmoniesHLCG.
 */
#include "harmony/HarmonyReport.h"

#include "colour/ColorEngineSetup.h"
#include "colour/CompleteColor.h"
#include "harmony/ColourHarmonies.h"

namespace HarmonyReport {

namespace {

// Takes a non-const colour because RGBColor computes the RGB into it before Red, Green and Blue
// are read.
HarmonyColour fromEasy(EasyColor& c)
{
    HarmonyColour h;
    h.Name = c.Name;
    h.L = c.L;
    h.a = c.a;
    h.b = c.b;
    h.H = c.H();
    h.C = c.C();
    c.RGBColor();
    h.Red = c.Red;
    h.Green = c.Green;
    h.Blue = c.Blue;
    // Copies all five grade slots as they stand; slots never computed keep their values and flags.
    for (size_t g = 0; g < 5; ++g) {
        h.Cyan[g] = c.Cyan[g];
        h.Magenta[g] = c.Magenta[g];
        h.Yellow[g] = c.Yellow[g];
        h.Black[g] = c.Black[g];
        h.isCMYKed[g] = c.hasCMYK[g];
    }
    return h;
}

QVector<HarmonyColour> convert(ColourHarmonies::Colours& colours)
{
    QVector<HarmonyColour> out;
    out.reserve(static_cast<qsizetype>(colours.size()));
    for (EasyColor& c : colours)
        out.append(fromEasy(c));
    return out;
}

}

ColourHarmonyArrays Arrays(ColourHarmonies& h)
{
    ColourHarmonyArrays a;
    a.IdealsH = convert(h.IdealsH);
    a.IdealsL = convert(h.IdealsL);
    a.IdealsC = convert(h.IdealsC);
    a.IdealsG = convert(h.IdealsG);
    a.RealsH = convert(h.RealsH);
    a.RealsL = convert(h.RealsL);
    a.RealsC = convert(h.RealsC);
    a.RealsG = convert(h.RealsG);
    return a;
}

HarmonyCMYK CMYKServices()
{
    HarmonyCMYK services;
    // A grade outside 0..3 leaves the colour untouched. Otherwise it converts from L*a*b* on a
    // fresh EasyColor, copies only that grade's slot and marks it computed.
    services.Lab2CMYK = [](HarmonyColour& colour, int grade) {
        if (grade < 0 || grade > 3)
            return;
        EasyColor e(colour.L, colour.a, colour.b, colour.Name);
        ColorEngineSetup::Lab2CMYK(e, grade, true);
        const auto g = static_cast<size_t>(grade);
        colour.Cyan[g] = e.Cyan[g];
        colour.Magenta[g] = e.Magenta[g];
        colour.Yellow[g] = e.Yellow[g];
        colour.Black[g] = e.Black[g];
        colour.isCMYKed[g] = true;
    };
    // Sets a work colour from CMYK and answers its screen colour.
    services.CMYKColour = [](float c, float m, float y, float k) {
        CompleteColor work;
        work.CMYKSetTo(c, m, y, k, false);
        return work.getRGBColor();
    };
    return services;
}

// Real colours win: activeDisplay 4 gives 1 whatever the type's display; otherwise 3 gives 2 and
// anything else 0.
int ColumnKind(int activeDisplay, int idealDisplayOfType)
{
    if (activeDisplay == 4)
        return 1;
    return idealDisplayOfType == 3 ? 2 : 0;
}

PDFTVR::ReportOutcome Export(ColourHarmonies& harmonies, int type, const QImage& flower, int columnKind, const QString& subtitle,
                             const QString& startDescription, const QString& endDescription, int paperGrade,
                             const QString& systemName)
{
    // Checked before the arrays are built, so a bad type costs nothing.
    if (type < 0 || type > 3)
        return PDFTVR::ReportOutcome::Cancelled;
    ColourHarmonyArrays arrays = Arrays(harmonies);
    return PDFTVR::ToPDF_HarmoniesHLCG(type, flower, columnKind, subtitle, startDescription, endDescription,
                                       paperGrade, systemName, arrays, CMYKServices());
}

}
