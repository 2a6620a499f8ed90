/*
 * Paints the barrier-free chip itself with QPainter on a 200 x 100 image filled with the chip
 * colour. Every format except Plain gets a white top band with the colour's name. A lower white
 * band holds the values: 38 pixels high for all three value lines, 15 for one. CMYK is recomputed
 * on a copy, and for the CMYK format the fill shows the printed colour.
 */
#include "tools/barrierfree/core/BarrierfreeChip.h"

#include "colour/ColorEngineSetup.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>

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
    if (format < Plain || format >= FormatCount)
        format = Plain;
    // The record's percentages may still be those of an earlier colour: look them up now.
    CompleteColor values = colour;
    ColorEngineSetup::Lab2CMYK(values, true);
    QColor fill = colour.getRGBColor();
    if (format == NameCMYK) {
        CompleteColor print;
        print.CMYKSetTo(float(values.Cyan), float(values.Magenta), float(values.Yellow), float(values.Black), false);
        fill = print.getRGBColor();
    }
    QString text1;
    switch (format) {
    case NameLab:
        text1 = values.LabString();
        break;
    case NameRGB:
        text1 = values.RGBString();
        break;
    case NameCMYK:
        text1 = values.CMYKString();
        break;
    case AllValues:
        text1 = values.LabString() + u'\n' + values.RGBString() + u'\n' + values.CMYKString();
        break;
    default:
        break;
    }

    // If the image cannot be allocated, the null image is returned unpainted.
    QImage chip(200, 100, QImage::Format_ARGB32);
    if (chip.isNull())
        return chip;
    chip.fill(fill);
    if (format == Plain)
        return chip;
    QPainter p(&chip);
    QFont f = QGuiApplication::font();
    f.setPixelSize(10);
    p.setFont(f);
    const QColor white(255, 255, 255);
    // Top band from y 2 to 17; the name's baseline at 13 lies inside it.
    p.fillRect(QRect(2, 2, 196, 15), white);
    // AllValues band from y 60 to 98. The lines start at baseline 70 and step by the font's line
    // spacing, so they sit at 70, 70 + step and 70 + 2 * step.
    if (format == AllValues)
        p.fillRect(QRect(2, 60, 196, 38), white);
    else if (format != Name)
        p.fillRect(QRect(2, 83, 196, 15), white);
    p.setPen(QColor(0, 0, 0));
    p.drawText(QPoint(4, 13), colour.ColorLabel);
    if (format == AllValues) {
        const int step = QFontMetrics(f).lineSpacing();
        int base = 70;
        for (const QString& line : text1.split(u'\n')) {
            p.drawText(QPoint(4, base), line);
            base += step;
        }
    } else if (format != Name) {
        // The single value line has its baseline at 93, inside the band from 83 to 98.
        p.drawText(QPoint(4, 93), text1);
    }
    return chip;
}

}
