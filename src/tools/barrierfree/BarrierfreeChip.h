#pragma once
#include "colour/CompleteColor.h"

#include <QImage>
#include <QStringList>

// The 200 x 100 colour chip of the barrier-free colours window, in six formats: the plain
// colour, then with a white band for the name, and a second band for L*a*b*, RGB, CMYK or all
// three. The CMYK format is painted in the colour its CMYK values print as.
namespace BarrierfreeChip {

enum Format : int { Plain = 0, Name = 1, NameLab = 2, NameRGB = 3, NameCMYK = 4, AllValues = 5, FormatCount = 6 };

// The items of the format menu, in format order.
const QStringList& FormatNames();

// The chip of colour in format (taken as Plain when out of range). The CMYK percentages are
// looked up afresh from the colour's L*a*b*, whatever the colour record holds.
QImage Build(const CompleteColor& colour, int format);

}
