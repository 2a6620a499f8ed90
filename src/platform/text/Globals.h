#pragma once
#include <QString>

// Program-wide values that lower layers read and the shell sets at start-up.
namespace Globals {
// The locale's decimal separator, taken once at start-up (the second character
// of 1.1 formatted as "0.0"). Lower layers read it; the shell writes it.
extern QString InternationalSeparator;

// The classic Mac line end, one carriage return: the line separator of stored mood
// combinations. The same in every run, so a constant.
inline constexpr QChar macEOL = u'\r';

// Takes the separator from the current default QLocale.
void CaptureInternationalSeparator();
}
