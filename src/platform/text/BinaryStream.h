#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <cstdint>

// Little-endian binary reading and writing for the program's binary files.
// Singles are 4-byte IEEE floats; a short text is one length byte followed by
// that many bytes of UTF-8.
class BinaryReader {
public:
    explicit BinaryReader(QIODevice* device) : dev(device) {}
    // Reads bytes already in memory (a whole file read at once): each value is a copy out of
    // the buffer instead of a call through the device. The bytes must outlive the reader.
    explicit BinaryReader(QByteArrayView bytes) : mem(bytes) {}

    float ReadSingle();
    int16_t ReadInt16();
    uint8_t ReadByte();
    bool ReadBoolean();
    QString ReadShortText();
    QByteArray ReadBytes(qint64 n);

    // True once a read ran past the end of the data; values read then are 0 or empty.
    bool Failed() const { return failed; }
    bool AtEnd() const { return dev ? dev->atEnd() : at >= mem.size(); }
    qint64 Position() const { return dev ? dev->pos() : at; }
    bool Seek(qint64 pos);
    qint64 Remaining() const { return dev ? dev->size() - dev->pos() : mem.size() - at; }

private:
    bool readExact(char* out, qint64 n);
    // The next n bytes in memory, or nullptr (and the reader failed, at the end) when fewer are left.
    const char* take(qint64 n);
    QIODevice* dev = nullptr;
    QByteArrayView mem;
    qint64 at = 0;
    bool failed = false;
};

class BinaryWriter {
public:
    explicit BinaryWriter(QIODevice* device) : dev(device) {}

    void WriteSingle(float v);
    void WriteInt16(int16_t v);
    void WriteByte(uint8_t v);
    void WriteBoolean(bool v);
    // Writes a short text. Texts longer than 255 bytes of UTF-8 are cut at a
    // character boundary (a longer length byte would wrap and corrupt every
    // record after it); returns false when the text had to be cut.
    bool WriteShortText(const QString& s);

    bool Failed() const { return failed; }

private:
    void writeExact(const char* p, qint64 n);
    QIODevice* dev;
    bool failed = false;
};

// UTF-8 bytes of s, at most maxBytes long, never cutting a character in two.
QByteArray Utf8Truncated(const QString& s, int maxBytes, bool* wasCut = nullptr);
