#include "colour/StartColour.h"

StartColour::Record& StartColour::current()
{
    static Record r{QLatin1String(DefaultStartWindowColor), QString(), QString()};
    return r;
}

const StartColour::Record& StartColour::Current() { return current(); }

void StartColour::Chosen(const QString& startWindowColor, const QString& system, const QString& colour)
{
    current() = Record{startWindowColor, system, colour};
}

void StartColour::Restore(const Record& record) { current() = record; }

void StartColour::Reset() { Chosen(QLatin1String(DefaultStartWindowColor)); }
