/*
 * Each helper returns one tag's big-endian bytes, headed by its four-letter type and four zero
 * bytes. profile() lays the tags after a 128-byte header and a table of a count plus 12 bytes per
 * entry, then writes the total length into the first four header bytes. A Tag given its own offset
 * appears in the table only, and its data is left out. A given size or count goes into the table
 * unchecked.
 */
#pragma once
// Builds small ICC profiles in memory for the reader tests: a 128-byte header, a tag table
// and the tags' bytes, with the table entries open to damage.
#include "profile/iccTag.h"

#include <QByteArray>
#include <QList>
#include <QtEndian>
#include <cmath>
#include <cstdint>

namespace ProfileBuilder {

struct Tag {
    QByteArray signature;
    QByteArray data;
    int64_t offset = -1; // -1: placed after the table
    int64_t size = -1;   // -1: the data's size
};

inline QByteArray be32(uint32_t v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

inline QByteArray be16(uint16_t v)
{
    QByteArray b(2, '\0');
    qToBigEndian(v, b.data());
    return b;
}

// Numbers are stored as the program's own writer stores them.
inline QByteArray s15(double v) { return be32(iccTag::double2UInt32(v)); }

// 20 bytes: type, four zeros, then X, Y and Z as signed 15.16 words.
inline QByteArray xyz(double X, double Y, double Z) { return "XYZ " + be32(0) + s15(X) + s15(Y) + s15(Z); }

inline QByteArray curv(const QList<uint16_t>& entries)
{
    // The tests use a count of 0 for an identity curve and a count of 1 for a gamma in 8.8 fixed
    // point, where 563 reads as 563/256 = 2.19921875.
    QByteArray b = "curv" + be32(0) + be32(static_cast<uint32_t>(entries.size()));
    for (uint16_t e : entries)
        b += be16(e);
    return b;
}

inline QByteArray para(int type, const QList<double>& p)
{
    // The function type takes 16 bits and is followed by two zero bytes and whatever parameters
    // are given. Nothing checks their number against the type.
    QByteArray b = "para" + be32(0) + be16(static_cast<uint16_t>(type)) + be16(0);
    for (double v : p)
        b += s15(v);
    return b;
}

// The count includes the terminator. Of the 79 zero bytes that follow the text, the first is the
// terminator. For "Monitor" that is 12 + 7 + 79 = 98 bytes.
inline QByteArray desc(const QByteArray& ascii) { return "desc" + be32(0) + be32(ascii.size() + 1) + ascii + QByteArray(79, '\0'); }

// An 'mluc' tag with one record per (language+country, text).
inline QByteArray mluc(const QList<QPair<QByteArray, QString>>& records)
{
    // Head: type, four zeros, record count and a record size of 12.
    QByteArray head = "mluc" + be32(0) + be32(records.size()) + be32(12);
    QByteArray strings;
    // Strings begin after the 16-byte head and 12 bytes per record, at 28 for one record. Record
    // offsets count from the tag's first byte.
    const int stringsAt = 16 + 12 * records.size();
    for (const auto& [lang, text] : records) {
        QByteArray s;
        for (QChar c : text)
            s += be16(c.unicode());
        // Four bytes of language and country, then the string's length in bytes and its offset.
        head += lang.left(4) + be32(s.size()) + be32(stringsAt + strings.size());
        strings += s;
    }
    return head + strings;
}

inline QByteArray profile(const QByteArray& deviceClass, const QList<Tag>& tags, int major = 4,
                          int64_t countOverride = -1, const QByteArray& colourSpace = "RGB ")
{
    QByteArray header(128, '\0');
    header[8] = static_cast<char>(major);
    header.replace(12, 4, deviceClass.left(4));
    header.replace(16, 4, colourSpace.left(4));
    header.replace(20, 4, "XYZ ");
    header.replace(36, 4, "acsp");
    const int count = tags.size();
    // countOverride replaces only the count written in the table. The entries still number
    // tags.size().
    QByteArray table = be32(static_cast<uint32_t>(countOverride >= 0 ? countOverride : count));
    QByteArray data;
    // Data starts after the header, the count and the entries. With two tags the first data lands
    // at 128 + 4 + 24 = 156.
    int64_t at = 128 + 4 + 12 * count;
    for (const Tag& t : tags) {
        const int64_t offset = t.offset >= 0 ? t.offset : at + data.size();
        const int64_t size = t.size >= 0 ? t.size : t.data.size();
        table += t.signature.left(4) + be32(static_cast<uint32_t>(offset)) + be32(static_cast<uint32_t>(size));
        if (t.offset < 0) {
            data += t.data;
            // Pads each tag to a multiple of four so the next offset is aligned. For example, a
            // 14-byte one-entry curv gets two zeros.
            while (data.size() % 4)
                data += '\0';
        }
    }
    QByteArray all = header + table + data;
    // The size field at offset 0 receives the final length, header included.
    qToBigEndian(static_cast<uint32_t>(all.size()), all.data());
    return all;
}

}
