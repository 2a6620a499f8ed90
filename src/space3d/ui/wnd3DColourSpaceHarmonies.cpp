#include "space3d/ui/wnd3DColourSpace.h"
#include "controls/iButton.h"
#include "controls/pick/registeredListBox.h"
#include "harmony/ui/HarmonyTool.h"
#include "space3d/Current3DAttributes.h"
#include "space3d/Harmonies3D.h"
#include "systems/ui/SystemsUi.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QTimer>
#include <QWindow>

#include <memory>

// The link with the harmony tool: the harmonies of the selected colour, their overlay groups
// in the scene and which of them are shown.

// The harmony tool computes the series of the selected colour; its overlay groups are shown
// here when it hands them over.
void wnd3DColourSpace::Harmonize(bool openHarmony)
{
    scene.harmoniesStarted = true;
    if (openHarmony) {
        scene.harmoniesFile = SystemFile();
        scene.harmoniesCol = lstColors->ListIndex();
        // The harmony window takes the selected colour into its input panel and computes
        // every series of it.
        if (HarmonyTool::port().Harmonize)
            if (QWidget* harmony = HarmonyTool::port().Harmonize(SystemFile(), lstColors->ListIndex()))
                stayInFrontOf(harmony);
    }
    BringToFront();
    Harmonies3D::Set3DHarmonies(scene);
    Harmonies3D::ShowHarmonies(scene);
    scene.space.Update();
}

// A window manager activates a window that is just being shown once it has mapped it, which
// can come after this window asked for the front: when the other window becomes active soon
// after, this one asks again, once.
void wnd3DColourSpace::stayInFrontOf(QWidget* other)
{
    QWindow* handle = other->windowHandle();
    if (!handle || handle->isActive())
        return;
    auto link = std::make_shared<QMetaObject::Connection>();
    *link = connect(handle, &QWindow::activeChanged, this, [this, handle, link] {
        if (!handle->isActive())
            return;
        disconnect(*link);
        BringToFront();
    });
    // Later activations are the user's own.
    auto* guard = new QTimer(this);
    guard->setObjectName(QStringLiteral("tmrStayInFront"));
    guard->setSingleShot(true);
    connect(guard, &QTimer::timeout, this, [link, guard] {
        disconnect(*link);
        guard->deleteLater();
    });
    guard->start(2000);
}

void wnd3DColourSpace::DisplayHarmonies3D(bool openHarmony)
{
    Harmonize(openHarmony);
    for (int t = 0; t < 3; ++t)
        if (scene.attributes.cHarmonies[size_t(t)])
            scene.attributes.cHarmonies[size_t(t)]->SetVisible(SHOWFlags[size_t(t + 2)]);
    scene.space.Update();
}

void wnd3DColourSpace::SetFLAGS()
{
    for (int t = 0; t < 3; ++t)
        if (scene.attributes.cHarmonies[size_t(t)])
            scene.attributes.cHarmonies[size_t(t)]->SetVisible(true);
    for (int i = 0; i <= 5; ++i)
        SHOWFlags[size_t(i)] = true;
}

void wnd3DColourSpace::UpdateHarmonies(int type)
{
    Harmonies3D::UpdateHarmonies(scene, type, SHOWFlags, scene.harmoniesStarted);
}

void wnd3DColourSpace::HideHarmonies()
{
    scene.harmoniesStarted = false;
    for (int t = 0; t < 3; ++t)
        if (scene.attributes.cHarmonies[size_t(t)])
            scene.attributes.cHarmonies[size_t(t)]->SetVisible(false);
    scene.space.Update();
}

void wnd3DColourSpace::showhides_ConstructContextualMenu()
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuHarmonyDisplay"));
    const QString entries[6] = {QStringLiteral("Zeige Ideal-Harmonien"),      QStringLiteral("Zeige Real-Harmonien"),
                                QStringLiteral("Zeige Komplementärkontrast"), QStringLiteral("Zeige Helligkeitsvariation"),
                                QStringLiteral("Zeige Sättigungsvariation"),  QStringLiteral("Zeige Delta E (Ideal/Real)")};
    for (int i = 0; i < 6; ++i) {
        QAction* a = menu.addAction(entries[i]);
        a->setCheckable(true);
        a->setChecked(SHOWFlags[size_t(i)]);
        a->setData(i);
        if (i == 1)
            menu.addSeparator();
    }
    const QAction* chosen = menu.exec(QCursor::pos());
    HarmonyDisplayChoice(chosen ? chosen->data().toInt() : -1);
}

void wnd3DColourSpace::HarmonyDisplayChoice(int flag)
{
    if (flag >= 0 && flag <= 5) {
        SHOWFlags[size_t(flag)] = !SHOWFlags[size_t(flag)];
        // Ideal and real colours are never both off.
        if (flag < 2 && !SHOWFlags[size_t(flag)])
            SHOWFlags[size_t(1 - flag)] = true;
    }
    for (int k = 0; k < 3; ++k)
        if (scene.attributes.cHarmonies[size_t(k)])
            scene.attributes.cHarmonies[size_t(k)]->SetVisible(SHOWFlags[size_t(k + 2)]);
    const bool ideal = SHOWFlags[0], real = SHOWFlags[1], delta = SHOWFlags[5];
    scene.attributes.cHarmoniesShow = ideal && real ? (delta ? -1 : 2) : ideal ? 0 : real ? 1 : 3;
    Harmonies3D::ShowHarmonies(scene);
    scene.space.Update();
}

QString wnd3DColourSpace::HarmoniesSystemFile() const { return scene.harmoniesFile; }

int wnd3DColourSpace::HarmoniesColour() const { return scene.harmoniesCol; }

void wnd3DColourSpace::ShowHarmoniesOf(const QString& systemFile, int colour, bool first)
{
    const int row = CSFiles::TakeSystemFile(pmSystems, systemFile, [this] { LibraryChanged(); }, windowTitle());
    // A colour of a system this window cannot show is not looked up by its row in another.
    if (row < 0)
        return;
    if (pmSystems->currentIndex() != row)
        pmSystems->setCurrentIndex(row);
    lstColors->setListIndex(colour);
    // The overlay now shows this system colour's harmonies: later changes of steps, limits and
    // variations follow it there.
    scene.harmoniesFile = SystemFile();
    scene.harmoniesCol = colour;
    if (first)
        SetFLAGS();
    DisplayHarmonies3D(false);
    showhides[2]->PressSticky(false);
}
