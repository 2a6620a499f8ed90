#include "app/ToolsActions.h"
#include "app/mnuTools.h"
#include "app/wndLoader.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/pictures/Pictures.h"

#ifdef TAVORIN_HAVE_SYSTEMS
#include "systems/CSFiles.h"
#endif
#ifdef TAVORIN_HAVE_TOOL_VALUES
#include "tools/values/wndColourValues.h"
#endif
#ifdef TAVORIN_HAVE_TOOL_VARIATION
#include "tools/variation/wndColourVariation.h"
#endif
#ifdef TAVORIN_HAVE_TOOL_DIFFERENCE
#include "tools/difference/wndColourDifference.h"
#include "tools/difference/wndEasyMatching.h"
#endif
#ifdef TAVORIN_HAVE_TOOL_BARRIERFREE
#include "tools/barrierfree/wndBarrierfreeColours.h"
#endif
#ifdef TAVORIN_HAVE_TOOL_NEAREST
#include "tools/nearest/wndNextColours.h"
#endif
#ifdef TAVORIN_HAVE_MOOD
#include "mood/wndColourMood.h"
#endif
#ifdef TAVORIN_HAVE_SPACE3D
#include "space3d/Globals3D.h"
#endif
#ifdef TAVORIN_HAVE_SPACE3D_UI
#include "space3d/ui/wnd3DColourSpace.h"
#endif
#ifdef TAVORIN_HAVE_TOOL_RANGE
#include "tools/range/wndColourRange.h"
#endif
#ifdef TAVORIN_HAVE_HARMONY_UI
#include "harmony/ui/wndColourHarmony.h"
#endif
#ifdef TAVORIN_HAVE_DESIGNER
#include "designer/DesignerGlobals.h"
#include "designer/wndColorDesignerStart.h"
#endif
#ifdef TAVORIN_HAVE_REPORTS_UI
#include "reports/ui/wndPDFTestfiles.h"
#endif

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>

namespace ToolsActions {

int toolsNr = 0;

namespace {
// The wait cursor set for a tool that is not open yet ends once its window has been shown,
// also when the window does not reset it itself.
void endWaitCursorSoon()
{
    QTimer::singleShot(0, qApp, [] {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    });
}

QString programFolder()
{
#ifdef TAVORIN_HAVE_SYSTEMS
    if (!CSFiles::xparent.isEmpty())
        return CSFiles::xparent;
#endif
    return AppRelated::ProgramFolder();
}
}

QString ToolTitle(int tool)
{
    static const char* titles[] = {"Farbwerte",     "Farbvariation",  "Easy Matching", "Farbvergleich",
                                   "Barrierefreie Farben", "Nächste Farben", "Farbstimmung", "3D Farbraum",
                                   "Farbbereich",   "Farbharmonie",   "ColourDesigner", "PDF Testdateien",
                                   "Hilfe"};
    return tool >= 0 && tool <= 12 ? QString::fromUtf8(titles[tool]) : QString();
}

QString ToolCaption(int tool) { return ToolTitle(tool); }

QString ToolHelpTag(int tool)
{
    static const char* tags[] = {
        "Korrekte Farbwerte für Bildschirm und Druck (RGB, CMYK, Hex, Lab,...)",
        "Variation einer Vorgabefarbe",
        "Neuartige Farbauswahl ohne Zahleneingabe oder Schieberegler - intuitiv und hochexakt",
        "Detaillierter Vergleich zweier Farbtöne",
        "Barrierefreie Farben gemäß DIN 32975",
        "Welche Farbtöne aus einem oder mehreren Vergleichs-Farbsystem(en) entsprechen einer Vorgabefarbe?",
        "Eigene Farbkombinationen anlegen und abspeichern",
        "Navigieren Sie durch Farbsysteme in 3D",
        "Bereiche innerhalb von Farbsystemen definieren und speichern",
        "Überzeugende Farbharmonien (Komplementärfarben, Farbvariationen)",
        "Kolorieren Sie Bilder in allen Farbtönen",
        "Farbmusterbögen für alle Farbsysteme und Tavorinen (RGB, CMYK, Lab)",
        "Das umfassende Hilfesystem"};
    return tool >= 0 && tool <= 12 ? QString::fromUtf8(tags[tool]) : QString();
}

bool SetCursor(const QString& title)
{
    bool found = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!found && w->isVisible() && w->windowTitle().contains(title, Qt::CaseInsensitive))
            found = true;
    }
    if (found)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return true;
}

void ToolAction(int tool)
{
    switch (tool) {
    case 0:
        SetCursor(ToolTitle(0));
#ifdef TAVORIN_HAVE_TOOL_VALUES
        BringUp<wndColourValues>();
#endif
        endWaitCursorSoon();
        break;
    case 1:
#ifdef TAVORIN_HAVE_TOOL_VARIATION
        BringUp<wndColourVariation>();
#endif
        break;
    case 2:
#ifdef TAVORIN_HAVE_TOOL_DIFFERENCE
        BringUp<wndEasyMatching>();
#endif
        break;
    case 3:
#ifdef TAVORIN_HAVE_TOOL_DIFFERENCE
        BringUp<wndColourDifference>();
#endif
        break;
    case 4:
#ifdef TAVORIN_HAVE_TOOL_BARRIERFREE
        BringUp<wndBarrierfreeColours>();
#endif
        break;
    case 5:
#ifdef TAVORIN_HAVE_TOOL_NEAREST
        BringUp<wndNextColours>();
#endif
        break;
    case 6:
        SetCursor(ToolTitle(6));
#ifdef TAVORIN_HAVE_MOOD
        BringUp<wndColourMood>();
#endif
        endWaitCursorSoon();
        break;
    case 7:
        SetCursor(ToolTitle(7));
#ifdef TAVORIN_HAVE_SPACE3D
        Globals3D::BuildBoundsCylinder();
#endif
#ifdef TAVORIN_HAVE_SPACE3D_UI
        BringUp<wnd3DColourSpace>();
#endif
        endWaitCursorSoon();
        break;
    case 8:
        SetCursor(ToolTitle(8));
#ifdef TAVORIN_HAVE_TOOL_RANGE
        BringUp<wndColourRange>();
#endif
        endWaitCursorSoon();
        break;
    case 9:
#ifdef TAVORIN_HAVE_HARMONY_UI
        BringUp<wndColourHarmony>();
#endif
        break;
    case 10: {
#ifdef TAVORIN_HAVE_DESIGNER
        const QDir images(QDir(programFolder()).filePath(QStringLiteral("Images")));
        DesignerGlobals::ImgFolder = images.filePath(QStringLiteral("Pictures"));
        DesignerGlobals::MskFolder = images.filePath(QStringLiteral("Masks"));
        DesignerGlobals::ThbFolder = images.filePath(QStringLiteral("Thumbs"));
        wndColorDesignerStart::Get()->Show();
#endif
        break;
    }
    case 11:
        if (SetCursor(ToolTitle(11))) {
            new wndLoader(2, Pictures::Get(QStringLiteral("lw_pdf_d")), 4900);
        } else {
#ifdef TAVORIN_HAVE_REPORTS_UI
            BringUp<wndPDFTestfiles>();
#endif
        }
        endWaitCursorSoon();
        break;
    case 12:
        AppRelated::ShowHelp(QStringLiteral("index.htm"));
        break;
    default:
        break;
    }
}

void EnableToolsMenu()
{
    mnuTools* m = mnuTools::Get();
    for (int i = 0; i <= 12; ++i)
        if (QAction* a = m->CurrentTools(i))
            a->setEnabled(true);
    for (QAction* a : {m->ToolsAbout(), m->ToolsCalibration(), m->ToolsSysManager(), m->ToolsHelpMenu(), m->FileQuit()})
        a->setEnabled(true);
}

}
