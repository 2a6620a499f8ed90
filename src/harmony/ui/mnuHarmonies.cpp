#include "harmony/ui/mnuHarmonies.h"

#include <QMenu>
#include <QPointer>

namespace {
QPointer<mnuHarmonies>& instance()
{
    static QPointer<mnuHarmonies> bar;
    return bar;
}

QAction* item(QMenu* menu, const char* name, const QString& text, const char* shortcut = nullptr)
{
    QAction* a = menu->addAction(text);
    a->setObjectName(QLatin1String(name));
    if (shortcut)
        a->setShortcut(QKeySequence(QLatin1String(shortcut)));
    return a;
}
}

mnuHarmonies* mnuHarmonies::Get()
{
    if (!instance())
        instance() = new mnuHarmonies();
    return instance();
}

mnuHarmonies* mnuHarmonies::Existing() { return instance(); }

mnuHarmonies::mnuHarmonies()
{
    setObjectName(QStringLiteral("mnuHarmonies"));
    HLCMenus = addMenu(QStringLiteral("Farbharmonie"));
    HLCMenus->setObjectName(QStringLiteral("HLCMenus"));
    SaveToPDFMenu = item(HLCMenus, "SaveToPDFMenu", QStringLiteral("Als PDF speichern..."), "Ctrl+Shift+P");
    UntitledSeparator2 = HLCMenus->addSeparator();
    UntitledSeparator2->setObjectName(QStringLiteral("UntitledSeparator2"));
    HarmonieLoad = item(HLCMenus, "HarmonieLoad", QStringLiteral("Harmonie laden"), "Ctrl+O");
    HarmonieSave = item(HLCMenus, "HarmonieSave", QStringLiteral("Harmonie speichern"), "Ctrl+S");
    UntitledSeparator0 = HLCMenus->addSeparator();
    UntitledSeparator0->setObjectName(QStringLiteral("UntitledSeparator0"));
    WindowClose = item(HLCMenus, "WindowClose", QStringLiteral("Fenster schließen"), "Ctrl+W");

    GradientMenu = addMenu(QStringLiteral("Farbentwicklung"));
    GradientMenu->setObjectName(QStringLiteral("GradientMenu"));
    InputGradient = GradientMenu->addMenu(QStringLiteral("Input"));
    InputGradient->setObjectName(QStringLiteral("InputGradient"));
    StartGradientMenu = item(InputGradient, "StartGradientMenu", QStringLiteral("Auswahl: Anfangsfarbe"), "Shift+Alt+1");
    EndGradientMenu = item(InputGradient, "EndGradientMenu", QStringLiteral("Auswahl: Endfarbe"), "Shift+Alt+2");
    StartGradientMenu->setCheckable(true);
    EndGradientMenu->setCheckable(true);
}
