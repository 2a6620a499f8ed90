#pragma once
#include <QString>

#include <cstddef>

// The colour the next window's input panel starts with. The input panels and the colour
// values window tell it the colour the user chose; a panel that opens without a colour from its
// host starts with it. It is kept here and changed only through this owner.
class StartColour {
public:
    // The start colour as "kind|v1|v2|v3|v4", kinds numbered as StartColorKind; for a system
    // colour v1 is the row of the system in the choosing window's popup and v2 the colour's row.
    // A system colour chosen in this run also keeps its system's file, its row, its name and its
    // values: a popup row or a name may name another colour once the library changed, the file,
    // row and values cannot. A window finds the colour on its row of that file where it still
    // lies there (or elsewhere in the file), and otherwise takes the values.
    struct Record {
        QString StartWindowColor;
        QString systemFile;    // empty: no system colour, or one known by its popup row only
        int row = -1;
        QString colour;
        float L = 0, a = 0, b = 0;

        bool HasSystemFile() const { return !systemFile.isEmpty(); }
        // The row of a system's colour rows (each with name, L, a and b) that holds the chosen
        // colour, same name and values: its own row where that still holds it, else the first
        // that does; -1 when none does.
        template <class Rows> int RowIn(const Rows& rows) const
        {
            auto holds = [this](const auto& r) { return r.name == colour && r.L == L && r.a == a && r.b == b; };
            if (row >= 0 && std::size_t(row) < rows.size() && holds(rows[std::size_t(row)]))
                return row;
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (holds(rows[i]))
                    return int(i);
            return -1;
        }
    };
    static constexpr const char* DefaultStartWindowColor = "2|70|0|0|0";

    static const Record& Current();
    static const QString& StartWindowColor() { return Current().StartWindowColor; }
    // The colour the user chose in a window becomes the next window's start colour.
    static void Chosen(const QString& startWindowColor);
    // A colour of a system chosen in a window: the start string of kind 4 and what finds the
    // colour again (the system's file, the colour's row, name and values).
    static void ChosenSystemColour(const QString& startWindowColor, const QString& systemFile, int row,
                                   const QString& colour, float L, float a, float b);
    // Puts back a start colour taken earlier (Current), all of it.
    static void Restore(const Record& record);
    // The default start colour (program start).
    static void Reset();

private:
    static Record& current();
    static Record plain(const QString& startWindowColor);
};
