#include "nearest/NextChartNames.h"

#include "platform/text/NumberText.h"

#include <cmath>
#include <limits>

namespace NextChartNames {

namespace {

// Converts like the rest of the program: fraction dropped, and no undefined
// behaviour for values an Int32 cannot hold.
int32_t toInt32(double v)
{
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

struct CmykLayout { int page, pageW, row, rowW, col, colW, c; };

// Position and value columns of the CMYK layouts; c is the first value column.
bool cmykLayoutFor(int length, CmykLayout& out)
{
    switch (length) {
    case 18: out = {1, 2, 3, 2, 5, 2, 7}; return true;
    case 19: out = {1, 3, 4, 2, 6, 2, 8}; return true;
    case 21: out = {1, 3, 4, 3, 7, 3, 10}; return true;
    default: return false;
    }
}

bool equalsNoCase(const QString& a, const char16_t* b)
{
    return a.compare(QStringView(b), Qt::CaseInsensitive) == 0;
}

QString valuesText(const QString& prefix, const QString& name, int first, int count)
{
    QString text = prefix;
    for (int i = 0; i < count; ++i) {
        if (i) text += u"  ";
        text += Field(name, first + 3 * i, 3);
    }
    return text + u')';
}

// The fields as Field() cuts them, joined, built in one piece (compare-all calls it per row
// on every thread).
QString joined(const QString& name, int first, int count, const QString& separator)
{
    QString text;
    text.reserve(count * (3 + separator.size()));
    const QStringView view(name);
    for (int i = 0; i < count; ++i) {
        if (i) text += separator;
        const int start = first + 3 * i;
        if (start >= 1 && start <= name.size()) text += view.mid(start - 1, 3);
    }
    return text;
}

}

bool IsNoColorName(const QString& name)
{
    return equalsNoCase(name, NoColorName) || equalsNoCase(name, u"maxcolor");
}

QString Field(const QString& name, int start, int width)
{
    if (start < 1 || start > name.size()) return QString();
    return name.mid(start - 1, width);
}

int32_t FieldValue(const QString& name, int start)
{
    // Chart names hold three digits here; read those directly and leave anything
    // else (blanks, signs, fractions, short fields) to the general number reading.
    if (start >= 1 && start + 2 <= name.size()) {
        const QChar* c = name.constData() + (start - 1);
        if (c[0].isDigit() && c[1].isDigit() && c[2].isDigit() && c[0].unicode() < 128 && c[1].unicode() < 128
            && c[2].unicode() < 128)
            return (c[0].unicode() - u'0') * 100 + (c[1].unicode() - u'0') * 10 + (c[2].unicode() - u'0');
    }
    return toInt32(NumberText::Val(Field(name, start, 3)));
}

std::array<int32_t, 4> LimitValues(const QString& name)
{
    CmykLayout l;
    if (!cmykLayoutFor(int(name.size()), l)) return {0, 0, 0, 0};
    return {FieldValue(name, l.c), FieldValue(name, l.c + 3), FieldValue(name, l.c + 6),
            FieldValue(name, l.c + 9)};
}

TavorinInfo BuildTavorinPosition(const QString& kind, const QString& givenName)
{
    TavorinInfo info;
    const QString name = IsNoColorName(givenName) ? QString() : givenName;
    QString position = QStringLiteral("Tavorin: ");
    QString values;

    auto place = [&](int page, int pageW, int row, int rowW, int col, int colW, const char16_t* gapText) {
        const QString gap = QString::fromUtf16(gapText);
        position += QStringLiteral("Se") + Field(name, page, pageW) + gap + QStringLiteral("Ze")
                    + Field(name, row, rowW) + gap + QStringLiteral("Sp") + Field(name, col, colW) + gap;
    };

    if (equalsNoCase(kind, u"CMYK")) {
        CmykLayout l;
        if (cmykLayoutFor(int(name.size()), l)) {
            values = valuesText(QStringLiteral("CMYK ("), name, l.c, 4);
            place(l.page, l.pageW, l.row, l.rowW, l.col, l.colW, u"  ");
        }
    } else if (equalsNoCase(kind, u"FOG")) {
        values = valuesText(QStringLiteral("CMYK ("), name, 10, 4);
        position.clear();
    } else if (equalsNoCase(kind, u"KZQ")) {
        values = valuesText(QStringLiteral("CMYK ("), name, 10, 4);
        place(1, 3, 4, 3, 7, 3, u" ");
    } else if (equalsNoCase(kind, u"RGB")) {
        values = valuesText(QStringLiteral("RGB ("), name, 7, 3);
        place(1, 2, 3, 2, 5, 2, u"  ");
    }

    info.ColorData = name;
    info.ColorPosition = position;
    info.ColorType = kind;
    info.ColorInfo = values;
    return info;
}

QString BuildTavorinValues(const QString& kind, const QString& givenName, const QString& separator)
{
    // A reference, not a copy: compare-all threads read the same shared names.
    static const QString none;
    const QString& name = IsNoColorName(givenName) ? none : givenName;
    if (equalsNoCase(kind, u"CMYK")) {
        CmykLayout l;
        return cmykLayoutFor(int(name.size()), l) ? joined(name, l.c, 4, separator) : QString();
    }
    if (equalsNoCase(kind, u"FOG") || equalsNoCase(kind, u"KZQ")) return joined(name, 10, 4, separator);
    if (equalsNoCase(kind, u"RGB")) return joined(name, 7, 3, separator);
    return QString();
}

std::array<int32_t, 5> GetTavorinValues(const QString& name)
{
    std::array<int32_t, 5> v{0, 0, 0, 0, 0};
    const int length = int(name.size());
    if (length < 18) {
        v[0] = FieldValue(name, 7);
        v[1] = FieldValue(name, 10);
        v[2] = FieldValue(name, 13);
        v[3] = -1;
        return v;
    }
    const auto cmyk = LimitValues(name);  // zeros for length 20 and over 21
    for (int i = 0; i < 4; ++i) v[i] = cmyk[i];
    return v;
}

bool IsNumeric(const QString& name)
{
    // A 21-character name whose position part is masked by x's is judged on its values.
    int start = 0;
    if (name.left(9).compare(u"xxxxxxxxx", Qt::CaseInsensitive) == 0) start = 9;
    for (qsizetype i = start; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c < u'0' || c > u'9') return false;
    }
    return true;
}

}
