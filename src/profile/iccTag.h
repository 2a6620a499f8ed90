#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

class QIODevice;

// What every ICC tag class answers: a display text of the tag (getInfoText), and the
// same text kept in tagInfo (getInfo).
class TagInformation {
public:
    virtual ~TagInformation() = default;
    virtual QString getInfoText() = 0;
    virtual void getInfo() = 0;
};

// The bytes of one tag of an ICC profile (or of its 128-byte header), with the tag's
// signature from the tag table and its type signature. Every number is big-endian.
// Reads never go past the bytes held: a number that lies beyond them reads as 0 and
// the subclasses treat such a tag as incomplete.
class iccTag {
public:
    QByteArray tagData;
    QString tagType;        // the first four bytes; empty for the header
    qint64 tagSize = 0;     // the size asked for, whatever was read
    QString tagName;        // the tag table's signature, or "Header"
    QString tagDescription; // English description chosen by tagName
    QString tagInfo;        // left by getInfo

    // Tags larger than this are not read (no profile tag that the program uses comes near).
    static constexpr qint64 MaxTagSize = 16 * 1024 * 1024;

    virtual ~iccTag() = default;

    // Reads size bytes from offset (fewer when the stream ends first); the stream's
    // position is the same afterwards.
    void Constructor(QIODevice& stream, qint64 offset, qint64 size, const QString& name);
    // An empty tag of the given name, sized by setBasicSize, for writing.
    void Constructor(const QString& name);

    // Four bytes as four characters, and back.
    static QString hex4bytes2string(uint32_t value);

    // The cells of the tag's row in a tag list: index (empty for row 0), name, type,
    // size, description.
    QStringList tag2List(int row) const;

    // Whether the type signature is the given one; signatures are compared without regard
    // to letter case.
    bool isType(const char* signature) const { return tagType.compare(QLatin1String(signature), Qt::CaseInsensitive) == 0; }

    static double s15Fixed16Number(uint32_t value);
    // The s15Fixed16Number encoding: 65536 is added to a negative value, the result scaled
    // by 65536 and its fraction dropped. Values outside the range are clamped to it.
    static uint32_t double2UInt32(double value);

    void setDescription();
    void setBasicSize();
    QByteArray stringData() const { return tagData; }

    // Bounded big-endian access.
    bool holds(qint64 offset, qint64 count) const;
    uint32_t u32(qint64 offset) const;
    uint16_t u16(qint64 offset) const;
    void putU32(qint64 offset, uint32_t value);
    void putU16(qint64 offset, uint16_t value);
    void putBytes(qint64 offset, const QByteArray& bytes);
};
