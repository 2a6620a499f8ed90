/*
 * Keeps one process-wide start-colour record in a function-local static that starts with the
 * default string. Every setter first replaces the whole record through plain(). A choice without a
 * system colour therefore drops the file, row, name and values of an earlier one.
 */
#include "colour/StartColour.h"

StartColour::Record& StartColour::current()
{
    static Record r = plain(QLatin1String(DefaultStartWindowColor));
    return r;
}

const StartColour::Record& StartColour::Current() { return current(); }

StartColour::Record StartColour::plain(const QString& startWindowColor)
{
    Record r;
    r.StartWindowColor = startWindowColor;
    return r;
}

// plain() leaves systemFile empty and row at -1, so HasSystemFile turns false.
void StartColour::Chosen(const QString& startWindowColor) { current() = plain(startWindowColor); }

void StartColour::ChosenSystemColour(const QString& startWindowColor, const QString& systemFile, int row,
                                     const QString& colour, float L, float a, float b)
{
    Record& r = current();
    // Resetting first means no field of the previous record survives into the new one.
    r = plain(startWindowColor);
    r.systemFile = systemFile;
    r.row = row;
    r.colour = colour;
    r.L = L;
    r.a = a;
    r.b = b;
}

void StartColour::Restore(const Record& record) { current() = record; }

// The record ends up the same as at program start.
void StartColour::Reset() { Chosen(QLatin1String(DefaultStartWindowColor)); }
