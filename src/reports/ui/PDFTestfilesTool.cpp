/*
 * Describes the PDF test files tool for the tool registry: key, title, help page, tooltip, faces,
 * shortcut and loader picture, bound to the wndPDFTestfiles window and the mnuXFiles bar. Row
 * builds a fresh description on each call, so Register and the window's constructor get the same
 * values.
 */
#include "reports/ui/PDFTestfilesTool.h"

#include "platform/shell/ToolRows.h"
#include "reports/ui/mnuXFiles.h"
#include "reports/ui/wndPDFTestfiles.h"

namespace PDFTestfilesTool {

ToolRow Row()
{
    ToolRow row;
    row.index = 11;
    row.key = QStringLiteral("pdftestfiles");
    row.title = QStringLiteral("PDF Testdateien");
    row.helpPage = QStringLiteral("pdftestfiles.htm");
    row.tooltip = QStringLiteral("Farbmusterbögen für alle Farbsysteme und Tavorinen (RGB, CMYK, Lab)");
    row.faces = {QStringLiteral("toolc1"), QStringLiteral("toolc2"), QStringLiteral("toolc3")};
    row.shortcut = QStringLiteral("Ctrl+L");
    row.waitCursor = true;
    row.loaderPicture = QStringLiteral("lw_pdf_d");
    row.loaderTarget = 2;
    ToolRows::BindWindow<wndPDFTestfiles>(row);
    ToolRows::BindMenuBar<mnuXFiles>(row);
    return row;
}

void Register()
{
    ToolRegistry::Add(Row());
}

}
