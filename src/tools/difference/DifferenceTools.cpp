/*
 * Builds the registry rows of the Easy Matching and Farbvergleich tools and adds them to the tool
 * registry. Each row carries its index, key, title, help page, tooltip, three faces and shortcut,
 * and is bound to its window; the comparison row is also bound to its menu bar. The windows'
 * constructors call these same functions to get their title and help page.
 */
#include "tools/difference/DifferenceTools.h"

#include "platform/shell/ToolRows.h"
#include "tools/difference/mnuDifference.h"
#include "tools/difference/wndColourDifference.h"
#include "tools/difference/wndEasyMatching.h"

namespace DifferenceTools {

ToolRow EasyMatchingRow()
{
    ToolRow matching;
    matching.index = 2;
    matching.key = QStringLiteral("easymatching");
    matching.title = QStringLiteral("Easy Matching");
    matching.helpPage = QStringLiteral("easymatching.htm");
    matching.tooltip = QStringLiteral("Neuartige Farbauswahl ohne Zahleneingabe oder Schieberegler - intuitiv und hochexakt");
    matching.faces = {QStringLiteral("tool31"), QStringLiteral("tool32"), QStringLiteral("tool33")};
    matching.shortcut = QStringLiteral("Ctrl+3");
    // Ties the row to wndEasyMatching, whose constructor builds this row again through
    // EasyMatchingRow.
    ToolRows::BindWindow<wndEasyMatching>(matching);
    return matching;
}

ToolRow DifferenceRow()
{
    ToolRow difference;
    difference.index = 3;
    difference.key = QStringLiteral("difference");
    difference.title = QStringLiteral("Farbvergleich");
    difference.helpPage = QStringLiteral("colourdifference.htm");
    difference.tooltip = QStringLiteral("Detaillierter Vergleich zweier Farbtöne");
    difference.faces = {QStringLiteral("tool41"), QStringLiteral("tool42"), QStringLiteral("tool43")};
    difference.shortcut = QStringLiteral("Ctrl+4");
    ToolRows::BindWindow<wndColourDifference>(difference);
    // Only the comparison tool gets a menu bar of its own; Easy Matching has none.
    ToolRows::BindMenuBar<mnuDifference>(difference);
    return difference;
}

void Register()
{
    // Each call builds a fresh row, so the registry holds copies that are independent of the
    // windows' own rows.
    ToolRegistry::Add(EasyMatchingRow());
    ToolRegistry::Add(DifferenceRow());
}

}
