/*
 * Base of the ICC tag classes. Constructor either loads a tag's raw bytes from a stream or makes
 * an empty tag for writing. The bounded readers and writers then access tagData big-endian: reads
 * past its end give 0, and writes first grow it with zero bytes. setDescription and setBasicSize
 * derive an English description and a default size from the tag name.
 */
#include "profile/iccTag.h"

#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <cmath>

void iccTag::Constructor(QIODevice& stream, qint64 offset, qint64 size, const QString& name)
{
    // The caller's position is restored at the end, so a reader walking the tag table can build
    // tags in between its own reads.
    const qint64 remembered = stream.pos();
    tagData.clear();
    const qint64 available = stream.size() - offset;
    // Nothing is read when the offset is negative or at or past the end, or the size is zero or
    // above MaxTagSize. tagData and tagType then stay empty.
    if (offset >= 0 && size > 0 && available > 0 && size <= MaxTagSize && stream.seek(offset))
        tagData = stream.read(qMin(size, available));
    tagType = tagData.size() >= 4 ? QString::fromLatin1(tagData.constData(), 4) : QString();
    tagSize = size;
    tagName = name;
    // The header has no type signature, so its first four bytes are not taken as one.
    if (name.compare(QLatin1String("Header"), Qt::CaseInsensitive) == 0)
        tagType.clear();
    stream.seek(remembered);
    setDescription();
}

void iccTag::Constructor(const QString& name)
{
    tagData.clear();
    tagType.clear();
    tagName = name;
    setBasicSize();
    setDescription();
}

QString iccTag::hex4bytes2string(uint32_t value)
{
    char b[4];
    qToBigEndian(value, b);
    return QString::fromLatin1(b, 4);
}

QStringList iccTag::tag2List(int row) const
{
    return {row == 0 ? QString() : QString::number(row), tagName, tagType, QString::number(tagSize), tagDescription};
}

double iccTag::s15Fixed16Number(uint32_t value)
{
    // The 32 bits are read as signed and divided by 65536: 0x00010000 is 1.0 and 0xFFFF0000 is
    // -1.0.
    return static_cast<double>(static_cast<int32_t>(value)) / 65536.0;
}

uint32_t iccTag::double2UInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 32768.0)
        return 0x7FFFFFFFu;
    if (value < -32768.0)
        return 0x80000000u;
    // For example, -1.5 gives 65534.5 · 65536 = 0xFFFE8000, and 1.5 gives 0x00018000.
    const double word = std::trunc((value < 0 ? value + 65536.0 : value) * 65536.0);
    // A negative value a hair below 0 reaches 65536 · 65536 itself, which wraps to 0.
    return word >= 4294967296.0 ? 0u : static_cast<uint32_t>(word);
}

void iccTag::setDescription()
{
    static const struct {
        const char* name;
        const char* text;
    } table[] = {
        {"Header", "Profile Header"},
        {"desc", "Profile Description"},
        {"cprt", "Copyright"},
        {"wtpt", "Media White Point"},
        {"bkpt", "Media Black Point"},
        {"rXYZ", "Red Colorant"},
        {"gXYZ", "Green Colorant"},
        {"bXYZ", "Blue Colorant"},
        {"rTRC", "Red Tone Reproduction Curve"},
        {"gTRC", "Green Tone Reproduction Curve"},
        {"bTRC", "Blue Tone Reproduction Curve"},
        {"kTRC", "Gray Tone Reproduction Curve"},
        {"lumi", "Luminance"},
        {"chad", "Chromatic Adaptation"},
        {"chrm", "Chromaticity"},
        {"dmnd", "Device Manufacturer Description"},
        {"dmdd", "Device Model Description"},
        {"vued", "Viewing Conditions Description"},
        {"view", "Viewing Conditions"},
        {"meas", "Measurement"},
        {"tech", "Technology"},
        {"A2B0", "Device to PCS, perceptual"},
        {"B2A0", "PCS to Device, perceptual"},
    };
    // Names are matched case-sensitively; a name not in the table leaves the description empty.
    tagDescription.clear();
    for (const auto& row : table)
        if (tagName == QLatin1String(row.name)) {
            tagDescription = QString::fromLatin1(row.text);
            return;
        }
}

void iccTag::setBasicSize()
{
    // Here names are compared without case. A name not listed keeps the tagSize it already had.
    const QString n = tagName.toLower();
    if (n == u"header")
        tagSize = 128;
    else if (n == u"cprt")
        tagSize = 8;
    else if (n == u"desc")
        tagSize = 12;
    else if (n == u"wtpt" || n == u"bkpt" || n == u"rxyz" || n == u"gxyz" || n == u"bxyz")
        tagSize = 20;
    else if (n == u"rtrc" || n == u"gtrc" || n == u"btrc")
        tagSize = 14;
    // tagData becomes tagSize zero bytes, which the put functions later overwrite or extend.
    tagData = QByteArray(static_cast<qsizetype>(tagSize), '\0');
}

bool iccTag::holds(qint64 offset, qint64 count) const
{
    // The count is compared with the room left rather than computing offset + count, so large
    // values cannot overflow.
    return offset >= 0 && count >= 0 && offset <= tagData.size() && count <= tagData.size() - offset;
}

uint32_t iccTag::u32(qint64 offset) const
{
    return holds(offset, 4) ? qFromBigEndian<uint32_t>(tagData.constData() + offset) : 0;
}

uint16_t iccTag::u16(qint64 offset) const
{
    return holds(offset, 2) ? qFromBigEndian<uint16_t>(tagData.constData() + offset) : 0;
}

void iccTag::putU32(qint64 offset, uint32_t value)
{
    // Writing past the end first grows tagData with zero bytes, so the gap before the offset reads
    // as 0.
    if (tagData.size() < offset + 4)
        tagData.resize(offset + 4, '\0');
    qToBigEndian(value, tagData.data() + offset);
}

void iccTag::putU16(qint64 offset, uint16_t value)
{
    if (tagData.size() < offset + 2)
        tagData.resize(offset + 2, '\0');
    qToBigEndian(value, tagData.data() + offset);
}

void iccTag::putBytes(qint64 offset, const QByteArray& bytes)
{
    if (tagData.size() < offset + bytes.size())
        tagData.resize(offset + bytes.size(), '\0');
    std::copy(bytes.begin(), bytes.end(), tagData.begin() + offset);
}
