#pragma once
// Whether a label looks as it did when its text colour came from a style sheet: a twin with
// the same text, font, geometry and alignment under the same parent, coloured by the sheet,
// is drawn beside it.
#include <QLabel>
#include <QImage>
#include <QString>

namespace LabelLook {

inline bool AsStyled(QLabel* label, const QString& sheet)
{
    QLabel twin(label->text(), label->parentWidget());
    twin.setFont(label->font());
    twin.setGeometry(label->geometry());
    twin.setAlignment(label->alignment());
    twin.setWordWrap(label->wordWrap());
    twin.setStyleSheet(sheet);
    return twin.grab().toImage() == label->grab().toImage();
}

}
