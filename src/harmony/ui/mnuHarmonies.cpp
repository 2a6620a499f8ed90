/*
 * Builds the harmony window's menu bar: a "Farbharmonie" menu with PDF export, loading, saving and
 * closing, and a "Farbentwicklung" menu whose Input submenu picks the gradient's start or end
 * colour. Each item gets an object name, a text and a shortcut, and is kept in a member for the
 * window to bind.
 */
#include "harmony/ui/mnuHarmonies.h"

#include <QMenu>

mnuHarmonies::mnuHarmonies()
{
    setObjectName(QStringLiteral("mnuHarmonies"));
    HLCMenus = addMenu(QStringLiteral("Farbharmonie"));
    HLCMenus->setObjectName(QStringLiteral("HLCMenus"));
    SaveToPDFMenu = AddItem(HLCMenus, "SaveToPDFMenu", QStringLiteral("Als PDF speichern..."), "Ctrl+Shift+P");
    UntitledSeparator2 = HLCMenus->addSeparator();
    UntitledSeparator2->setObjectName(QStringLiteral("UntitledSeparator2"));
    HarmonieLoad = AddItem(HLCMenus, "HarmonieLoad", QStringLiteral("Harmonie laden"), "Ctrl+O");
    HarmonieSave = AddItem(HLCMenus, "HarmonieSave", QStringLiteral("Harmonie speichern"), "Ctrl+S");
    UntitledSeparator0 = HLCMenus->addSeparator();
    UntitledSeparator0->setObjectName(QStringLiteral("UntitledSeparator0"));
    WindowClose = AddItem(HLCMenus, "WindowClose", QStringLiteral("Fenster schließen"), "Ctrl+W");

    GradientMenu = addMenu(QStringLiteral("Farbentwicklung"));
    GradientMenu->setObjectName(QStringLiteral("GradientMenu"));
    InputGradient = GradientMenu->addMenu(QStringLiteral("Input"));
    InputGradient->setObjectName(QStringLiteral("InputGradient"));
    StartGradientMenu = AddItem(InputGradient, "StartGradientMenu", QStringLiteral("Auswahl: Anfangsfarbe"), "Shift+Alt+1");
    EndGradientMenu = AddItem(InputGradient, "EndGradientMenu", QStringLiteral("Auswahl: Endfarbe"), "Shift+Alt+2");
    // Both input items can carry a check mark; nothing here checks either one or makes them
    // exclusive.
    StartGradientMenu->setCheckable(true);
    EndGradientMenu->setCheckable(true);
}
