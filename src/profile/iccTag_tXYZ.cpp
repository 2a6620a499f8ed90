/*
 * Decodes an XYZ tag into X, Y and Z and formats them under a heading taken from the tag's name,
 * adding the xy chromaticity with Y whenever the three do not sum to zero. setInfo writes the
 * three values back as a 20-byte 'XYZ ' tag.
 */
#include "profile/iccTag_tXYZ.h"

#include "platform/text/NumberText.h"

namespace {

QString F(double v) { return NumberText::Format(v, u"-##0.00000"); }

// A name outside this list gives an empty heading, so the text then starts with " XYZ:".
QString label(const QString& name)
{
    if (name == u"wtpt")
        return QStringLiteral("White");
    if (name == u"bkpt")
        return QStringLiteral("Black");
    if (name == u"rXYZ")
        return QStringLiteral("Red");
    if (name == u"gXYZ")
        return QStringLiteral("Green");
    if (name == u"bXYZ")
        return QStringLiteral("Blue");
    if (name == u"lumi")
        return QStringLiteral("Value");
    return QString();
}

}

QString iccTag_tXYZ::getInfoText()
{
    const QString l = label(tagName);
    const bool ok = complete();
    // An incomplete tag reads as 0, 0, 0; the sum is then 0 and xyYString keeps its earlier value.
    X = ok ? s15Fixed16Number(u32(8)) : 0;
    Y = ok ? s15Fixed16Number(u32(12)) : 0;
    Z = ok ? s15Fixed16Number(u32(16)) : 0;
    QString text = l + QStringLiteral(" XYZ: ") + F(X) + QStringLiteral(", ") + F(Y) + QStringLiteral(", ") + F(Z) +
                   QLatin1Char('\n');
    const double S = (X + Y) + Z;
    if (S != 0) {
        // e.g. X 0.9642, Y 1.0 and Z 0.8249 sum to 2.7891, giving x 0.34570 and y 0.35854.
        const double x = X / S;
        const double y = Y / S;
        text += l + QStringLiteral(" xyY: ") + F(x) + QStringLiteral(", ") + F(y) + QStringLiteral(", ") + F(Y);
        xyYString = F(x) + QLatin1Char('|') + F(y) + QLatin1Char('|') + F(Y);
    }
    return text;
}

void iccTag_tXYZ::setInfo()
{
    tagData = QByteArray(20, '\0');
    putBytes(0, QByteArrayLiteral("XYZ "));
    putU32(8, double2UInt32(X));
    putU32(12, double2UInt32(Y));
    putU32(16, double2UInt32(Z));
    tagType = QStringLiteral("XYZ ");
    tagSize = tagData.size();
}
