/*
 * Holds the locale's decimal separator, which stays a point until start-up captures it.
 */
#include "platform/text/Globals.h"
#include "platform/text/NumberText.h"

namespace Globals {
QString InternationalSeparator = QStringLiteral(".");

void CaptureInternationalSeparator()
{
    // With a comma locale this gives "1,1", whose second character is the separator.
    const QString s = NumberText::Format(1.1, u"0.0");
    InternationalSeparator = s.size() >= 2 ? s.mid(1, 1) : QStringLiteral(".");
}
}
