#include "app/InputPanelInstall.h"
#include "app/wndTools.h"

#ifdef TAVORIN_HAVE_INPUTPANEL
#include "colour/CompleteColor.h"
#include "inputpanel/ColorInputPanel.h"
#endif
#ifdef TAVORIN_HAVE_SYSTEMS_UI
#include "systems/ui/SystemsUi.h"
#endif
#ifdef TAVORIN_HAVE_TOOL_NEAREST
#include "tools/nearest/wndNextColours.h"
#endif
#ifdef TAVORIN_HAVE_HARMONY_UI
#include "harmony/ui/wndColourHarmony.h"
#endif
#ifdef TAVORIN_HAVE_TOOL_VARIATION
#include "tools/variation/wndColourVariation.h"
#endif
#ifdef TAVORIN_HAVE_TOOL_BARRIERFREE
#include "tools/barrierfree/wndBarrierfreeColours.h"
#endif

#include <QComboBox>

void InstallColourInputPanel()
{
#ifdef TAVORIN_HAVE_INPUTPANEL
    // Send-to order: 0 nearest colours, 1 colour harmony, 2 colour variation, 3 barrier-free.
#ifdef TAVORIN_HAVE_TOOL_NEAREST
    ColorInputPanel::RegisterSendTarget(0, [] { return static_cast<QWidget*>(wndNextColours::Get()); });
#endif
#ifdef TAVORIN_HAVE_HARMONY_UI
    ColorInputPanel::RegisterSendTarget(1, [] { return static_cast<QWidget*>(wndColourHarmony::Get()); });
#endif
#ifdef TAVORIN_HAVE_TOOL_VARIATION
    ColorInputPanel::RegisterSendTarget(2, [] { return static_cast<QWidget*>(wndColourVariation::Get()); });
#endif
#ifdef TAVORIN_HAVE_TOOL_BARRIERFREE
    ColorInputPanel::RegisterSendTarget(3, [] { return static_cast<QWidget*>(wndBarrierfreeColours::Get()); });
#endif
    wndTools::InputPanelHooks hooks;
    hooks.create = [](wndTools* palette) -> QWidget* {
        auto* panel = new ColorInputPanel(palette);
        panel->drawBorder = true;
        panel->drawLeftBorder = true;
        QObject::connect(panel, &ColorInputPanel::ColorChanged, palette,
                         [palette](CompleteColor* colour, const QString& description) {
                             if (colour)
                                 palette->inputColor_ColorChanged(colour->getRGBColor(), description);
                         });
        return panel;
    };
    hooks.open = [](QWidget* w) {
        auto* panel = static_cast<ColorInputPanel*>(w);
        panel->open();
        panel->setIsSENDER(true);
    };
#ifdef TAVORIN_HAVE_SYSTEMS_UI
    hooks.refillSystems = [](QWidget* w) {
        if (auto* popup = w->findChild<QComboBox*>(QStringLiteral("pmSystems")))
            CSFiles::PopulateCLFPopup(popup);
    };
#endif
    wndTools::SetInputPanelHooks(hooks);
#endif
}
