#pragma once
#include <QString>

// Reading decimal numbers from text colour files, whatever separator they were written with.
namespace TypesExtends {

// "." when the text holds a full stop anywhere, else "," when it holds a comma, else "".
QString GetDecimalSeparator(const QString& text);

// Integer part: the plain numeric value of the text before the first separator (the whole
// text when the separator is empty or absent). Fraction: the digits that directly follow the
// first separator, as a decimal fraction; anything after them (blanks, a line end, a second
// separator) ends the fraction instead of shifting it. The fraction is subtracted when the
// text (after leading blanks) begins with "-". Never fails; text without a number gives 0.
// Examples with ",": "12,5" 12.5, "-0,25" -0.25, "1,2,3" 1.2, "1.234,5" 1.734, "12,5 " 12.5.
double GetDouble(const QString& text, const QString& separator);

// A value field of a text colour file with its own separator: "12,5" and "12.5" both 12.5.
double ReadValueField(const QString& field);

}
