/*
 * Builds the barrier-free chip image through ColourChip::Build, as the plain colour or with the
 * colour's name and zero, one or three value lines. The CMYK percentages are recomputed from
 * L*a*b* on a copy, so the caller's colour record stays untouched.
 */
#include "tools/barrierfree/BarrierfreeChip.h"

#include "colour/ColorEngineSetup.h"
#include "platform/pictures/ColourChip.h"

namespace BarrierfreeChip {

const QStringList& FormatNames()
{
    static const QStringList names{QStringLiteral("Farbprobe"), QStringLiteral("Farbprobe/Name"),
                                   QStringLiteral("Farbprobe/Name/L*a*b*"), QStringLiteral("Farbprobe/Name/RGB"),
                                   QStringLiteral("Farbprobe/Name/CMYK"), QStringLiteral("Farbprobe/L*a*b*/RGB/CMYK")};
    return names;
}

QImage Build(const CompleteColor& colour, int format)
{
    // A format of -1 or 6 is drawn as Plain rather than rejected.
    if (format < Plain || format >= FormatCount)
        format = Plain;
    // The record's percentages may still be those of an earlier colour: look them up now.
    CompleteColor values = colour;
    ColorEngineSetup::Lab2CMYK(values, true);
    QColor fill = colour.getRGBColor();
    // Only here does the fill differ from the screen RGB: the looked-up CMYK percentages are
    // turned back to RGB, so the chip shows the printed colour.
    if (format == NameCMYK) {
        CompleteColor print;
        print.CMYKSetTo(float(values.Cyan), float(values.Magenta), float(values.Yellow), float(values.Black), false);
        fill = print.getRGBColor();
    }
    // Plain passes no label at all (nullopt), unlike Name, which passes the label with no value
    // lines.
    if (format == Plain)
        return ColourChip::Build(fill, std::nullopt);
    QStringList lines;
    switch (format) {
    case NameLab:
        lines << values.LabString();
        break;
    case NameRGB:
        lines << values.RGBString();
        break;
    case NameCMYK:
        lines << values.CMYKString();
        break;
    case AllValues:
        lines << values.LabString() << values.RGBString() << values.CMYKString();
        break;
    // Name reaches here and keeps an empty list: label only.
    default:
        break;
    }
    return ColourChip::Build(fill, colour.ColorLabel, lines);
}

}
