#include "platform/text/InfoText.h"

namespace InfoText {

QString GermanSection(const QString& text, Rule rule)
{
    static const QString german = QStringLiteral("[German]");
    static const QString english = QStringLiteral("[English]");
    const qsizetype at = text.indexOf(german, 0, Qt::CaseInsensitive);
    if (at < 0)
        return text.trimmed();
    const qsizetype from = at + german.size();
    const qsizetype next = text.indexOf(german, from, Qt::CaseInsensitive);
    QString part = next < 0 ? text.mid(from) : text.mid(from, next - from);
    if (rule == Rule::Window) {
        const qsizetype en = part.indexOf(english, 0, Qt::CaseInsensitive);
        if (en >= 0)
            part.truncate(en);
        return part.trimmed();
    }
    part = part.trimmed();
    return part.isEmpty() ? text.trimmed() : part;
}

}
