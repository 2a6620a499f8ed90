#pragma once
#include <QString>

// The seven-band quality scale of a colour difference. Every band includes its
// upper bound: at most 0.1, 0.5, 1, 2, 5, 10, and above 10.
namespace NextQuality {

// 1 to 7. No absolute value is taken, so negative values fall in band 1; a NaN
// lies in no band below 7 and so gets band 7.
int Band(double d);

// "Qualität: ***+++" down to "Qualität: -".
QString Quality(double d);
// The same text without a copy (it lives as long as the program).
QStringView QualityText(double d);

// The padded rating followed by "dE: " and the difference ("##.00").
QString NiceQuality(double d);

// The German verdict on a difference (absolute value taken): component "all"
// gives the overall sentence; "H", "L", "C" the component text with its prefix.
QString Approximation(const QString& component, double d);

}
