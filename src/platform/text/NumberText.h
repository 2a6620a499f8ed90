#pragma once
#include <QString>
#include <QStringView>

// The program's one way of turning numbers into text and back.
namespace NumberText {

// Pattern formatting ("###", "##.00", "-###.00", "#.0000", "0.0").
//  - "0" is a digit always shown, "#" a digit shown only where the value has one
//    (0.5 under "##.0000" gives ".5000");
//  - "." stands for the decimal separator of the default QLocale;
//  - a leading "-" marks where the minus sign goes; without it negative values
//    still get a leading minus;
//  - rounding is half away from zero at the pattern's last digit, no grouping;
//  - a value that rounds to zero never shows a minus sign;
//  - a pattern without decimals prints "0" for a value that rounds to 0, so a
//    value field is never left empty.
// Literal text before or after the number part of the pattern is kept.
QString Format(double value, QStringView pattern);

// The default QLocale's decimal separator. Taken from the locale once per change of
// the default locale (per thread), so callers may ask for it on every formatting.
const QString& LocaleDecimalPoint();

// Same, but with an explicit decimal separator (used for texts the program reads back).
QString Format(double value, QStringView pattern, QStringView decimalSeparator);

// Plain number-to-text: at most seven significant digits, "." as separator,
// no trailing zeros, no grouping; no exponent between 1e-5 and 1e7, otherwise
// the shortest exponent form ("1e-06"). Whole numbers print as their digits.
QString Str(double value);

// Plain text-to-number: reads the leading number of a text (blanks skipped,
// optional sign, digits, "." fraction, exponent); 0 when there is none.
// "12abc" gives 12.
double Val(QStringView text);

// Locale-aware reading: like Val, but accepts the given separator (and ".")
// as decimal point.
double ValWithSeparator(QStringView text, QChar separator);

}
