#pragma once
#include "mood/MoodColor.h"

#include <QString>
#include <vector>

// One combination of a colour mood set: a name, the colours in the order the canvas draws
// them, and its mood view (0 horizontal stripes, 1 vertical stripes, 2 rectangles,
// 3 circles, 4 pie, 5 moiré). selectedIndex is kept and written to the file only.
class MoodCombination {
public:
    std::vector<MoodColor> setColors;
    int32_t selectedIndex = -1;
    int32_t displayIndex = 0;

    MoodCombination() = default;
    explicit MoodCombination(const QString& name) { Reset(name); }

    QString Name() const { return mName; }
    void setName(const QString& name) { mName = name; }

    // No colours, the given name, selectedIndex -1, view 0.
    void Reset(const QString& name);
    void AddColor(const MoodColor& colour);
    // Removes the colour at index; an index outside the list changes nothing.
    void RemoveColor(int index);
    void DeleteAllColours();
    // Takes the colour at `from` out and inserts it at `to`, so it ends at index `to`;
    // an index outside the list (or -1) changes nothing.
    void ReorderColor(int from, int to);
    // The name of the view ("Horizontale Streifen", ...), empty for a view outside 0..5.
    QString DisplayName() const;

    // The report lines after the set's name: the name, the view's name, one line per colour,
    // each followed by "\n".
    QString GetPDFData() const;
    // The lines of the text colour file of an export: "<name> <position>", tab, L*, a*, b*.
    QStringList ExportLines() const;
    // Asks for a system name (proposing the combination's name) and adds the colours to the
    // library as a new L*a*b* system. A combination without colours exports nothing and
    // tells the user why.
    // True when the system was added.
    bool ExportAsBCS() const;

    // The combination item of a set file: name, view and selectedIndex, then one colour line
    // per colour, joined by CR.
    QString SaveData() const;
    // Reads a combination item. An empty item is an empty combination; any other item needs
    // at least the three head lines and ten fields in every colour line. False (with the
    // reason) otherwise; out is then unchanged.
    static bool FromData(QStringView item, MoodCombination& out, QString* error = nullptr);
    // False when the item, the last of a file, stops short of its end: a file cut at a line or
    // field boundary still has whole lines, but no item the writer writes ends that way (an
    // empty item, a head line missing or cut, a kind's name cut short). Every item SaveData
    // writes passes.
    static bool EndsWhole(QStringView item);

    bool operator==(const MoodCombination& o) const = default;

private:
    QString mName;
};
