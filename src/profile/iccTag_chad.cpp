/*
 * Decodes the nine matrix entries into matrix and lists them three to a line; an incomplete tag
 * leaves matrix zeroed and returns empty text.
 */
#include "profile/iccTag_chad.h"

#include "platform/text/NumberText.h"

QString iccTag_chad::getInfoText()
{
    matrix = {};
    if (!complete())
        return QString();
    QString text;
    for (int i = 0; i < 9; ++i) {
        matrix[i] = s15Fixed16Number(u32(8 + 4 * i));
        text += NumberText::Format(matrix[i], u"-##0.00000") + (i % 3 == 2 ? (i == 8 ? "" : "\n") : ", ");
    }
    return text;
}
