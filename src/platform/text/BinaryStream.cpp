/*
 * Reads and writes little-endian values, either through a QIODevice or, for the reader, straight
 * out of an in-memory byte view. Fixed-size reads go through readExact, which on a short read sets
 * a sticky failed flag and zero-fills its output, so a caller can read a whole record and check
 * Failed() once. The writer likewise stops writing after its first short write.
 */
#include "platform/text/BinaryStream.h"

#include <QtEndian>
#include <cstring>

// Once the reader has failed, later reads return zeros without touching the data, so nothing after
// a short read comes from the wrong place.
bool BinaryReader::readExact(char* out, qint64 n)
{
    if (failed) {
        std::memset(out, 0, static_cast<size_t>(n));
        return false;
    }
    if (!dev) {
        const char* p = take(n);
        if (!p) {
            std::memset(out, 0, static_cast<size_t>(n));
            return false;
        }
        std::memcpy(out, p, static_cast<size_t>(n));
        return true;
    }
    // A device read that returns fewer than n bytes, or -1, fails the reader, and the partial
    // bytes are discarded by zero-filling.
    const qint64 got = dev->read(out, n);
    if (got != n) {
        failed = true;
        std::memset(out, 0, static_cast<size_t>(n));
        return false;
    }
    return true;
}

float BinaryReader::ReadSingle()
{
    char b[4];
    readExact(b, 4);
    // The bytes are taken as a little-endian integer and its bits are copied into the float, so
    // the result does not depend on host byte order; a failed read gives 0.0f.
    const quint32 bits = qFromLittleEndian<quint32>(b);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

int16_t BinaryReader::ReadInt16()
{
    char b[2];
    readExact(b, 2);
    return qFromLittleEndian<qint16>(b);
}

uint8_t BinaryReader::ReadByte()
{
    char b[1];
    readExact(b, 1);
    return static_cast<uint8_t>(b[0]);
}

bool BinaryReader::ReadBoolean() { return ReadByte() != 0; }

const char* BinaryReader::take(qint64 n)
{
    // Written as size minus position so a large n cannot overflow; when too few bytes remain, the
    // position moves to the end so that AtEnd() is true.
    if (n > mem.size() - at) {
        at = mem.size();
        failed = true;
        return nullptr;
    }
    const char* p = mem.data() + at;
    at += n;
    return p;
}

bool BinaryReader::Seek(qint64 pos)
{
    if (dev)
        return dev->seek(pos);
    // Memory seeks accept any position from 0 up to and including the buffer size.
    if (pos < 0 || pos > mem.size())
        return false;
    at = pos;
    return true;
}

QString BinaryReader::ReadShortText()
{
    const int n = ReadByte();
    // Device reads, an already failed reader and empty texts go through ReadBytes; in memory the
    // UTF-8 is decoded straight from the buffer without a copy into a QByteArray.
    if (dev || failed || n == 0)
        return QString::fromUtf8(ReadBytes(n));
    const char* p = take(n);
    return p ? QString::fromUtf8(p, n) : QString();
}

QByteArray BinaryReader::ReadBytes(qint64 n)
{
    if (n <= 0)
        return {};
    QByteArray b(static_cast<qsizetype>(n), '\0');
    readExact(b.data(), n);
    // On failure the result is an empty array, not the zero-filled buffer.
    return failed ? QByteArray() : b;
}

void BinaryWriter::writeExact(const char* p, qint64 n)
{
    if (failed)
        return;
    // A short write fails the writer for good, and every later write is skipped.
    if (dev->write(p, n) != n)
        failed = true;
}

void BinaryWriter::WriteSingle(float v)
{
    quint32 bits;
    std::memcpy(&bits, &v, 4);
    char b[4];
    qToLittleEndian<quint32>(bits, b);
    writeExact(b, 4);
}

void BinaryWriter::WriteInt16(int16_t v)
{
    char b[2];
    qToLittleEndian<qint16>(v, b);
    writeExact(b, 2);
}

void BinaryWriter::WriteByte(uint8_t v)
{
    const char c = static_cast<char>(v);
    writeExact(&c, 1);
}

void BinaryWriter::WriteBoolean(bool v) { WriteByte(v ? 1 : 0); }

bool BinaryWriter::WriteShortText(const QString& s)
{
    bool cut = false;
    const QByteArray b = Utf8Truncated(s, 255, &cut);
    // The length byte counts the UTF-8 bytes after truncation, at most 255, so it always fits.
    WriteByte(static_cast<uint8_t>(b.size()));
    writeExact(b.constData(), b.size());
    return !cut;
}

QByteArray Utf8Truncated(const QString& s, int maxBytes, bool* wasCut)
{
    QByteArray b = s.toUtf8();
    if (wasCut)
        *wasCut = b.size() > maxBytes;
    if (b.size() <= maxBytes)
        return b;
    // Index maxBytes is the first byte dropped; if it is a continuation byte, its character began
    // earlier and is dropped whole. For example, "aé" with maxBytes 2 is 61 C3 A9: b[2] is A9, so
    // n backs off to 1 and the result is "a".
    qsizetype n = maxBytes;
    // back off over continuation bytes (10xxxxxx) so no character is split
    while (n > 0 && (static_cast<unsigned char>(b[n]) & 0xC0) == 0x80)
        --n;
    b.truncate(n);
    return b;
}
