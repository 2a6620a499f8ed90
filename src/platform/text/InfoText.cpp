/*
 * Finds and replaces the German section of an info text. germanSpan locates the section between
 * case-insensitive markers, GermanSection trims it under one of three rules, and
 * ReplaceGermanSection splices new text into the same span while keeping the surrounding
 * whitespace and the text's own line ends.
 */
#include "platform/text/InfoText.h"

namespace InfoText {

namespace {

const QString german = QStringLiteral("[German]");
const QString english = QStringLiteral("[English]");

// Where the German section lies: after the first "[German]" up to the next one or the end;
// the whole text when there is no marker.
struct Span {
    qsizetype from = 0;
    qsizetype to = 0;
};

Span germanSpan(const QString& text, bool endAtEnglish = false)
{
    const qsizetype at = text.indexOf(german, 0, Qt::CaseInsensitive);
    // With no marker the span starts at 0, which both callers read as the whole text being German.
    if (at < 0)
        return {0, text.size()};
    const qsizetype from = at + german.size();
    qsizetype to = text.indexOf(german, from, Qt::CaseInsensitive);
    if (to < 0)
        to = text.size();
    // With endAtEnglish, an "[English]" inside the section ends it early; one after a second
    // "[German]" does not count.
    if (endAtEnglish) {
        const qsizetype en = text.indexOf(english, from, Qt::CaseInsensitive);
        if (en >= 0 && en < to)
            to = en;
    }
    return {from, to};
}

// The text's first line end: LF, CRLF or CR (LF for a text of one line).
QString lineEndOf(const QString& text)
{
    const qsizetype cr = text.indexOf(u'\r');
    const qsizetype lf = text.indexOf(u'\n');
    if (cr < 0 || (lf >= 0 && lf < cr))
        return QStringLiteral("\n");
    return lf == cr + 1 ? QStringLiteral("\r\n") : QStringLiteral("\r");
}

}

QString GermanSection(const QString& text, Rule rule)
{
    const Span span = germanSpan(text, rule == Rule::Manager);
    QString part = text.mid(span.from, span.to - span.from);
    // from is 0 only when no marker was found, because a found marker puts from at least the
    // marker's length in.
    if (span.from == 0)
        return part.trimmed();
    if (rule == Rule::Window) {
        const qsizetype en = part.indexOf(english, 0, Qt::CaseInsensitive);
        if (en >= 0)
            part.truncate(en);
        return part.trimmed();
    }
    part = part.trimmed();
    // Library and Manager fall back to the whole trimmed text when the section is empty.
    return part.isEmpty() ? text.trimmed() : part;
}

QString ReplaceGermanSection(const QString& text, const QString& german)
{
    const Span span = germanSpan(text, true);
    const QString part = text.mid(span.from, span.to - span.from);
    if (span.from == 0 || part.trimmed().isEmpty())
        return german;
    // The whitespace around the section, its blank lines, is measured so it can be kept; for part
    // "\n\nAlt\n", lead is 2 and trail is 5.
    qsizetype lead = 0;
    while (lead < part.size() && part.at(lead).isSpace())
        ++lead;
    qsizetype trail = part.size();
    while (trail > lead && part.at(trail - 1).isSpace())
        --trail;
    QString body = german.trimmed();
    // The new text's line ends are first made LF, then turned into the whole text's first line
    // end, so a CRLF file stays CRLF.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    body.replace(QStringLiteral("\n"), lineEndOf(text));
    return text.left(span.from) + part.left(lead) + body + part.mid(trail) + text.mid(span.to);
}

}
