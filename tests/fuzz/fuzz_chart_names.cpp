// Any byte string read as a .bcs file, and the names of its colours decoded as chart names of
// every kind: the decoders never crash, cut only what the name holds and read back what they cut.
#include "nearest/NextChartNames.h"
#include "systems/BcsFile.h"

#include <QStringList>
#include <cstdint>
#include <vector>

namespace {

void Check(const QString& name)
{
    static const QString kinds[] = {QStringLiteral("CMYK"), QStringLiteral("cmyk"), QStringLiteral("FOG"),
                                    QStringLiteral("KZQ"), QStringLiteral("RGB"), QStringLiteral("HLC"), QString()};
    for (const QString& kind : kinds) {
        // The values are the name's own three-character fields, joined by the separator.
        const QString values = NextChartNames::BuildTavorinValues(kind, name, QStringLiteral("\x01"));
        for (const QString& field : values.split(u'\x01'))
            if (field.size() > 3 || !name.contains(field))
                __builtin_trap();
        const TavorinInfo info = NextChartNames::BuildTavorinPosition(kind, name);
        if (info.ColorType != kind)
            __builtin_trap();
        if (!NextChartNames::IsNoColorName(name) && info.ColorData != name)
            __builtin_trap();
    }
    const auto limits = NextChartNames::LimitValues(name);
    const auto all = NextChartNames::GetTavorinValues(name);
    const int length = int(name.size());
    if (length == 18 || length == 19 || length == 21) {
        for (int i = 0; i < 4; ++i)
            if (all[size_t(i)] != limits[size_t(i)])
                __builtin_trap();
        // A name of digits only holds values of three digits.
        if (NextChartNames::IsNumeric(name))
            for (const int32_t v : limits)
                if (v < 0 || v > 999)
                    __builtin_trap();
    } else if (limits != std::array<int32_t, 4>{0, 0, 0, 0}) {
        __builtin_trap();
    }
    if (all[4] != 0)
        __builtin_trap();
    // A digit field reads as its number.
    for (int start = 1; start + 2 <= length; start += 3) {
        const QString f = NextChartNames::Field(name, start, 3);
        bool ok = f.size() == 3;
        for (const QChar c : f)
            ok = ok && c >= u'0' && c <= u'9';
        if (ok && NextChartNames::FieldValue(name, start) != f.toInt())
            __builtin_trap();
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::vector<BcsFile::Record> records;
    BcsFile::ReadData(bytes, records);
    for (const BcsFile::Record& r : records)
        Check(r.name);
    // The whole input as one name too, so that short inputs reach every layout.
    Check(QString::fromUtf8(bytes));
    return 0;
}
