/*
 * Describes the colour designer as a tool row and adds it to the tool registry. The row holds the
 * tool's texts, faces and shortcut, plus two callbacks: one opens the loading window, the other
 * returns the designer window if it already exists.
 */
#include "designer/ui/DesignerTool.h"

#include "designer/DesignerGlobals.h"
#include "designer/ui/mnuColourDesigner.h"
#include "designer/ui/wndColorDesignerStart.h"
#include "designer/ui/wndColourDesigner.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/shell/ToolRows.h"


namespace DesignerTool {

ToolRow Row()
{
    ToolRow row;
    row.index = 10;
    row.key = QStringLiteral("designer");
    row.title = QStringLiteral("ColourDesigner");
    row.helpPage = QStringLiteral("colourdesigner.htm");
    row.tooltip = QStringLiteral("Kolorieren Sie Bilder in allen Farbtönen");
    row.faces = {QStringLiteral("toolb1"), QStringLiteral("toolb2"), QStringLiteral("toolb3")};
    row.shortcut = QStringLiteral("Ctrl+D");
    // The designer opens through its own loading window, which shows the designer when done.
    row.open = [] {
        // The widget handed back is the loading window, not the designer.
        wndColorDesignerStart::Get()->Show(DesignerGlobals::InProgramFolder(AppRelated::ProgramFolder()));
        return static_cast<QWidget*>(wndColorDesignerStart::Existing());
    };
    row.existing = [] { return static_cast<QWidget*>(wndColourDesigner::Existing()); };
    ToolRows::BindMenuBar<mnuColourDesigner>(row);
    return row;
}

void Register()
{
    ToolRegistry::Add(Row());
}

}
