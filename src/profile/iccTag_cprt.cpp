#include "profile/iccTag_cprt.h"

QString iccTag_cprt::getInfoText()
{
    // Cut at the first zero byte, or at the end of the tag when there is none.
    QByteArray text = tagData.size() > 8 ? tagData.mid(8) : QByteArray();
    const qsizetype zero = text.indexOf('\0');
    if (zero >= 0)
        text.truncate(zero);
    iccCopyright = QString::fromLatin1(text);
    return iccCopyright;
}

void iccTag_cprt::setInfo()
{
    const QByteArray text = iccCopyright.toLatin1();
    tagData = QByteArray(9 + text.size(), '\0');
    putBytes(0, QByteArrayLiteral("text"));
    putBytes(8, text);
    tagType = QStringLiteral("text");
    tagSize = tagData.size();
}
