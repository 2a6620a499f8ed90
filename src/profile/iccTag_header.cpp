/*
 * Decodes device class, colour space and version from a complete header into one line of text,
 * e.g. bytes 8 and 9 of 0x04, 0x20 give "4.2"; a short header clears all four fields.
 */
#include "profile/iccTag_header.h"

QString iccTag_header::getInfoText()
{
    iccClass.clear();
    colourSpace.clear();
    majorVersion = minorVersion = 0;
    if (!complete())
        return QString();
    iccClass = hex4bytes2string(u32(12));
    colourSpace = hex4bytes2string(u32(16));
    majorVersion = static_cast<uint8_t>(tagData.at(8));
    minorVersion = static_cast<uint8_t>(tagData.at(9)) >> 4;
    return QStringLiteral("%1 %2 %3.%4").arg(iccClass, colourSpace).arg(majorVersion).arg(minorVersion);
}
