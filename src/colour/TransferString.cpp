#include "colour/TransferString.h"

#include "platform/text/NumberText.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace TransferString {

namespace {

// Row and popup indexes: anything below 0 is "none", huge values stay in range.
int indexField(QStringView field)
{
    return int(std::clamp(NumberText::Val(field), -1.0, 1e9));
}

// Whether a field begins with a number: an optional sign and point, then a digit. A kind
// field without one is unreadable (it is not kind 0).
bool startsWithNumber(QStringView field)
{
    qsizetype i = 0;
    if (i < field.size() && (field[i] == u'-' || field[i] == u'+'))
        ++i;
    if (i < field.size() && field[i] == u'.')
        ++i;
    return i < field.size() && field[i] >= u'0' && field[i] <= u'9';
}

int fieldsNeeded(TransferKind kind)
{
    // A system colour's L*a*b* stands in fields 2 to 4; its popup index in field 5 is read
    // where the line has one.
    switch (kind) {
    case TransferKind::CMYK: return 6;
    case TransferKind::SystemColor:
    case TransferKind::Lab:
    case TransferKind::HLC:
    case TransferKind::RGB: return 5;
    }
    return 1;
}

}

bool IsKnown(TransferKind kind)
{
    switch (kind) {
    case TransferKind::SystemColor:
    case TransferKind::Lab:
    case TransferKind::HLC:
    case TransferKind::RGB:
    case TransferKind::CMYK: return true;
    }
    return false;
}

QString SpaceOf(TransferKind kind)
{
    switch (kind) {
    case TransferKind::Lab: return QStringLiteral("L*a*b*");
    case TransferKind::HLC: return QStringLiteral("HLC");
    case TransferKind::RGB: return QStringLiteral("RGB");
    case TransferKind::CMYK: return QStringLiteral("CMYK");
    case TransferKind::SystemColor: break;
    }
    return {};
}

Transfer SystemColour(int row, double L, double a, double b, int popup, const QString& system,
                      const QString& colour)
{
    Transfer t;
    t.kind = TransferKind::SystemColor;
    t.values = {L, a, b, 0};
    t.row = row < 0 ? -1 : row;
    t.popup = popup < 0 ? -1 : popup;
    t.hasNames = true;
    t.systemName = system;
    t.colourName = colour;
    return t;
}

Transfer Values(TransferKind kind, double v1, double v2, double v3, double v4)
{
    Transfer t;
    t.kind = kind;
    t.space = SpaceOf(kind);
    t.values = {v1, v2, v3, kind == TransferKind::CMYK ? v4 : 0};
    return t;
}

QString Write(const Transfer& t)
{
    if (!IsKnown(t.kind))
        return {};
    const QChar hash(u'#');
    QString s = QString::number(int(t.kind)) + hash;
    if (t.kind == TransferKind::SystemColor) {
        s += QString::number(t.row);
        for (int i = 0; i < 3; ++i)
            s += hash + NumberText::Str(t.values[std::size_t(i)]);
        s += hash + QString::number(t.popup);
        // The names travel too: an index alone may name another system once the library
        // changes. Readers that take the fields by position ignore them.
        if (t.hasNames && !t.systemName.contains(hash) && !t.colourName.contains(hash))
            s += hash + t.systemName + hash + t.colourName;
        return s;
    }
    s += SpaceOf(t.kind);
    const int count = t.kind == TransferKind::CMYK ? 4 : 3;
    for (int i = 0; i < count; ++i)
        s += hash + NumberText::Str(t.values[std::size_t(i)]);
    return s;
}

std::optional<Transfer> Parse(QStringView text)
{
    const QList<QStringView> f = text.split(u'#');
    if (f.isEmpty() || !startsWithNumber(f[0].trimmed()))
        return std::nullopt;
    const double kindValue = NumberText::Val(f[0]);
    if (!std::isfinite(kindValue) || std::abs(kindValue) >= 1e9)
        return std::nullopt;
    Transfer t;
    t.kind = static_cast<TransferKind>(int32_t(kindValue));
    if (f.size() < fieldsNeeded(t.kind))
        return std::nullopt;
    if (!IsKnown(t.kind))
        return t;
    // The numbers stand in fields 2 to 4 (5 for CMYK) of every known kind.
    const int count = t.kind == TransferKind::CMYK ? 4 : 3;
    for (int i = 0; i < count; ++i) {
        const double v = NumberText::Val(f[2 + i]);
        if (!std::isfinite(v))
            return std::nullopt;
        t.values[std::size_t(i)] = v;
    }
    if (t.kind != TransferKind::SystemColor) {
        t.space = f[1].toString();
        return t;
    }
    t.row = indexField(f[1]);
    t.popup = f.size() > 5 ? indexField(f[5]) : -1;
    if (f.size() >= 8) {
        t.hasNames = true;
        t.systemName = f[6].toString();
        t.colourName = f[7].toString();
    }
    return t;
}

}
