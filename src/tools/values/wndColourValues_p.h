#pragma once
// Texts shared by the source files of wndColourValues.
#include <QString>

namespace ColourValuesTexts {

// The caption of the first header bar.
inline const QString kBar0 = QStringLiteral("RGB/HLC/L*a*b*");

}
