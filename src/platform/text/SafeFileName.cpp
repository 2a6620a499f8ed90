/*
 * Replaces each unsafe character of a name by "_" and then strips leading dots. IsSafe compares a
 * name with its sanitised form, so both functions keep to the same rule.
 */
#include "platform/text/SafeFileName.h"

namespace FileNames {

namespace {

bool unsafe(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'/' || u == u'\\' || u == u':' || c.category() == QChar::Other_Control || u == 0x2028 ||
           u == 0x2029 || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

}

QString Safe(const QString& name)
{
    if (name.isEmpty())
        return name;
    QString out;
    out.reserve(name.size());
    for (const QChar c : name)
        out += unsafe(c) ? QChar(u'_') : c;
    qsizetype dots = 0;
    while (dots < out.size() && out.at(dots) == u'.')
        ++dots;
    out.remove(0, dots);
    // ".." loses both dots and becomes "_", so the result is never an empty name.
    if (out.isEmpty())
        out = QStringLiteral("_");
    return out;
}

bool IsSafe(const QString& name) { return !name.isEmpty() && Safe(name) == name; }

}
