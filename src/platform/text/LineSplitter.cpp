/*
 * Splits text into lines and decodes file bytes to text; readers of text files use it for both
 * steps.
 */
#include "platform/text/LineSplitter.h"

#include <QStringDecoder>

namespace LineSplitter {

QStringList Split(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start).toString());
            // A CR directly followed by LF is one line end, so CRLF gives no empty line between
            // them.
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // Text after the last line end is a final line; a trailing line end adds no empty one.
    if (start < n)
        lines.append(text.mid(start).toString());
    return lines;
}

QString DecodeText(const QByteArray& bytes)
{
    QByteArray b = bytes;
    if (b.startsWith("\xEF\xBB\xBF"))
        b.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(b);
    // On invalid bytes, the whole content, with its BOM already removed, is read again as Latin-1,
    // which accepts any byte.
    if (!utf8.hasError())
        return s;
    return QString::fromLatin1(b);
}

}
