#include "profile/iccTag_desc.h"

namespace {

// Text up to its first zero character: profiles often store the terminator too.
QString uptoZero(QString text)
{
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    if (zero >= 0)
        text.truncate(zero);
    return text;
}

}

QString iccTag_desc::getInfoText()
{
    if (isType("mluc")) {
        // A tag without records has no first record; the length and offset must lie
        // inside the tag, and an odd last byte is dropped.
        if (u32(8) == 0 || !holds(16, 12))
            return iccDescription;
        const qint64 length = u32(20);
        const qint64 offset = u32(24);
        if (!holds(offset, length))
            return iccDescription;
        QString text;
        text.reserve(length / 2);
        for (qint64 i = 0; i + 1 < length; i += 2)
            text.append(QChar(static_cast<char16_t>(u16(offset + i))));
        iccDescription = uptoZero(text);
    } else if (isType("desc")) {
        // The count includes the terminating zero; a count past the tag's end is cut there.
        const qint64 count = u32(8);
        if (count >= 1 && tagData.size() > 12) {
            const qint64 n = qMin(count - 1, static_cast<qint64>(tagData.size() - 12));
            iccDescription = uptoZero(QString::fromLatin1(tagData.constData() + 12, n));
        } else {
            iccDescription.clear();
        }
    }
    return iccDescription;
}

void iccTag_desc::setInfo()
{
    const QByteArray text = iccDescription.toLatin1();
    const qsizetype n = text.size();
    tagData = QByteArray(91 + n, '\0');
    putBytes(0, QByteArrayLiteral("desc"));
    putU32(8, static_cast<uint32_t>(n + 1));
    putBytes(12, text);
    tagType = QStringLiteral("desc");
    tagSize = tagData.size();
}
