#pragma once
#include <QString>

// The colour the next window's input panel starts with. The input panels and the colour
// values window tell it the colour the user chose; a panel that opens without a colour from its
// host starts with it. It is kept here and changed only through this owner.
class StartColour {
public:
    // The start colour as "kind|v1|v2|v3|v4", kinds numbered as StartColorKind; for a system
    // colour v1 is the row of the system in the choosing window's popup and v2 the colour's row,
    // and `system` and `colour` name them, so that a window whose popup lists the systems in
    // other rows finds the same colour.
    struct Record {
        QString StartWindowColor;
        QString system, colour;
    };
    static constexpr const char* DefaultStartWindowColor = "2|70|0|0|0";

    static const Record& Current();
    static const QString& StartWindowColor() { return Current().StartWindowColor; }
    // The colour the user chose in a window becomes the next window's start colour.
    static void Chosen(const QString& startWindowColor, const QString& system = QString(),
                       const QString& colour = QString());
    // Puts back a start colour taken earlier (Current), names included.
    static void Restore(const Record& record);
    // The default start colour (program start).
    static void Reset();

private:
    static Record& current();
};
