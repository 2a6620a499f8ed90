/*
 * Reads decimal numbers from colour-file text whatever separator was used. ReadValueField trims a
 * field and GetDecimalSeparator picks its separator. GetDouble then parses the integer part with
 * NumberText::Val and adds the digits after the separator as a fraction.
 */
#include "systems/TypesExtends.h"

#include "platform/text/NumberText.h"

namespace TypesExtends {

QString GetDecimalSeparator(const QString& text)
{
    if (text.contains(QLatin1Char('.')))
        return QStringLiteral(".");
    if (text.contains(QLatin1Char(',')))
        return QStringLiteral(",");
    return {};
}

double GetDouble(const QString& text, const QString& separator)
{
    const QString t = text.trimmed();
    if (separator.isEmpty())
        return NumberText::Val(t);
    const qsizetype at = t.indexOf(separator);
    if (at < 0)
        return NumberText::Val(t);
    const double whole = NumberText::Val(QStringView(t).left(at));
    double part = 0;
    int digits = 0;
    for (qsizetype i = at + separator.size(); i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) {
        part = part * 10 + (t[i].unicode() - u'0');
        ++digits;
    }
    // Each digit read shifts the fraction one place: "25" gives 25, divided twice by 10 to 0.25.
    for (int i = 0; i < digits; ++i)
        part /= 10;
    // The sign comes from the text, not from whole, so "-0,25" gives -0.25 even though whole reads
    // as zero.
    const double sign = t.startsWith(QLatin1Char('-')) ? -1.0 : 1.0;
    return whole + sign * part;
}

double ReadValueField(const QString& field)
{
    const QString t = field.trimmed();
    return GetDouble(t, GetDecimalSeparator(t));
}

}
