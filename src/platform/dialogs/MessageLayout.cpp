/*
 * Splits a message into a headline and a body, measures each wrapped in its own font, and later
 * draws them. Compute fills the heights that size the message area. Draw must then get the same
 * width and body size, or its wrapping will not match the measured heights.
 */
#include "platform/dialogs/MessageLayout.h"
#include "platform/text/LineSplitter.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
// Height of a wrapped text block whose last line end counts as one more line.
int blockHeight(const QFont& font, const QString& text, int width)
{
    if (text.isEmpty())
        return 0;
    const QFontMetrics fm(font);
    QString t = text;
    while (t.endsWith(u'\n'))
        t.chop(1);
    // The tall rectangle only fixes the wrap width. One lineSpacing is added on top for the line
    // end that counts as a line.
    const int textH = t.isEmpty() ? 0 : fm.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, t).height();
    return textH + fm.lineSpacing();
}

QString trimLeading(const QString& s)
{
    int i = 0;
    while (i < s.size() && s.at(i).isSpace())
        ++i;
    return s.mid(i);
}
}

QFont MessageLayout::HeadlineFont()
{
    QFont f;
    f.setPixelSize(kHeadlineSize);
    return f;
}

QFont MessageLayout::BodyFont(int pixelSize)
{
    QFont f;
    f.setPixelSize(pixelSize);
    return f;
}

MessageLayout MessageLayout::Compute(const QString& message, int areaWidth, int bodySize)
{
    MessageLayout L;
    const QStringList lines = LineSplitter::Split(message);
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (i == 0 && !line.isEmpty())
            L.headline = line + u'\n';
        else
            L.body += line + u'\n';
    }
    // Trimming also drops empty leading lines, so a message that starts with an empty line gets
    // its body from the first non-empty line.
    L.headline = trimLeading(L.headline);
    L.body = trimLeading(L.body);

    // Example: H1 = 20 and H2 = 40 give A = 15, B = 15 + 32 + 40 = 87 and messageHeight 78.
    // Without a body, B = 35 and messageHeight 26.
    const int W = areaWidth - 5;
    L.H1 = blockHeight(HeadlineFont(), L.headline, W);
    const int A = L.H1 - 5;
    if (!L.body.isEmpty()) {
        L.H2 = blockHeight(BodyFont(bodySize), L.body, W);
        L.B = A + 32 + L.H2;
    } else {
        L.B = A + 20;
    }
    L.messageHeight = L.B - 9;
    return L;
}

void MessageLayout::Draw(QPainter& p, int areaWidth, int bodySize) const
{
    const int W = areaWidth - 5;
    const auto drawBlock = [&](const QString& text, const QFont& font, const QColor& colour, int baseline) {
        QString t = text;
        while (t.endsWith(u'\n'))
            t.chop(1);
        if (t.isEmpty())
            return;
        p.setFont(font);
        p.setPen(colour);
        const QFontMetrics fm(font);
        p.drawText(QRect(4, baseline - fm.ascent(), W, 100000), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, t);
    };
    // Each block's top is its baseline minus the font's ascent. The body baseline H1 - 5 + 28 is
    // Compute's A + 28.
    drawBlock(headline, HeadlineFont(), QColor(0, 0, 0), 16);
    if (!body.isEmpty())
        drawBlock(body, BodyFont(bodySize), QColor(34, 34, 85), H1 - 5 + 28);
}
