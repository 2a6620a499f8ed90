/*
 * Hands the tool palette three hooks for its colour input panel. The first builds the panel with
 * its borders and forwards each colour it picks to the palette as RGB with its description. The
 * second opens a built panel and marks it as a sender, and the third refills its colour-system
 * popup.
 */
#include "app/InputPanelInstall.h"
#include "app/wndTools.h"
#include "colour/CompleteColor.h"
#include "inputpanel/ColorInputPanel.h"
#include "systems/ui/SystemsUi.h"

#include <QComboBox>

void InstallColourInputPanel()
{
    wndTools::InputPanelHooks hooks;
    hooks.create = [](wndTools* palette) -> QWidget* {
        auto* panel = new ColorInputPanel(palette);
        panel->drawBorder = true;
        panel->drawLeftBorder = true;
        QObject::connect(panel, &ColorInputPanel::ColorChanged, palette,
                         [palette](CompleteColor* colour, const QString& description) {
                             // A change without a colour object is dropped, so the palette only
                             // hears of colours it can turn into RGB.
                             if (colour)
                                 palette->inputColor_ColorChanged(colour->getRGBColor(), description);
                         });
        return panel;
    };
    hooks.open = [](QWidget* w) {
        // The cast assumes the widget is one the create hook returned.
        auto* panel = static_cast<ColorInputPanel*>(w);
        panel->open();
        panel->setIsSENDER(true);
    };
    hooks.refillSystems = [](QWidget* w) {
        // The popup is found by object name anywhere under the panel; a panel without one is left
        // as it is.
        if (auto* popup = w->findChild<QComboBox*>(QStringLiteral("pmSystems")))
            CSFiles::PopulateCLFPopup(popup);
    };
    wndTools::SetInputPanelHooks(hooks);
}
