/*
 * A single options tool window for the 3D colour space, kept in a function-local QPointer. Get
 * builds it for one 3D window, and if one already exists for a different 3D window, deletes it
 * first. The constructor builds three tabs of controls, loads each one from the scene's
 * attributes, and only then connects each control. Each handler writes its attribute and updates
 * the scene. Every change goes through scene(), so nothing is applied once owner is null. Closing
 * deletes the window (WA_DeleteOnClose), and the next Get builds a fresh one.
 */
#include "space3d/ui/wndSpaceOptions.h"
#include "space3d/ui/wnd3DColourSpace.h"
#include "controls/iButton.h"
#include "platform/pictures/Pictures.h"
#include "platform/shell/ToolWindow.h"
#include "space3d/Current3DAttributes.h"
#include "space3d/Globals3D.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

namespace {
QPointer<wndSpaceOptions>& instance()
{
    // A QPointer becomes null when its window is deleted, by closing or by Get below, so
    // Existing() reports null and the next Get creates a new window.
    static QPointer<wndSpaceOptions> w;
    return w;
}

}

wndSpaceOptions* wndSpaceOptions::Get(wnd3DColourSpace& space)
{
    // An options window bound to another 3D window is deleted, and a new one is made for this one.
    if (instance() && instance()->owner != &space)
        delete instance().data();
    if (!instance()) {
        instance() = new wndSpaceOptions(space);
        instance()->setAttribute(Qt::WA_DeleteOnClose);
    }
    return instance();
}

// Null when no options window exists; callers can ask this before Get to learn whether Get will
// create one.
wndSpaceOptions* wndSpaceOptions::Existing() { return instance(); }

// Null when owner is null; every change handler checks this before touching the scene.
Space3DScene* wndSpaceOptions::scene() const { return owner ? &owner->Scene() : nullptr; }

void wndSpaceOptions::redraw()
{
    if (Space3DScene* s = scene())
        s->space.Update();
}

wndSpaceOptions::wndSpaceOptions(wnd3DColourSpace& space)
    : QWidget(nullptr, Qt::Tool | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint), owner(&space)
{
    // The marker's pulse runs on the 3D window's timer.
    const auto selectionTimer = [this]() -> QTimer* {
        // The timer is found by the object name the 3D window gave it; the result is null if no
        // child carries that name.
        return owner ? owner->findChild<QTimer*>(QStringLiteral("tmrSelAnimation")) : nullptr;
    };
    setObjectName(QStringLiteral("wndSpaceOptions"));
    setWindowTitle(QStringLiteral("3D Farbraumoptionen"));
    setFixedSize(382, 294);
    setFont(ToolWindow::PixelFont(10));
    optPanel = new QTabWidget(this);
    optPanel->setObjectName(QStringLiteral("optPanel"));
    optPanel->setGeometry(0, 0, 382, 294);
    auto* look = new QWidget;
    auto* selection = new QWidget;
    auto* navigation = new QWidget;
    optPanel->addTab(look, QStringLiteral("Aussehen"));
    optPanel->addTab(selection, QStringLiteral("Auswahl"));
    optPanel->addTab(navigation, QStringLiteral("Navigation"));
    // Places are window pixels; the tab pages start under the tab bar.
    static constexpr int top = 26;
    auto group = [](QWidget* page, const QString& title, int x, int y, int w, int h) {
        auto* g = new QGroupBox(title, page);
        g->setGeometry(x, y - top, w, h);
        return g;
    };
    auto label = [](QWidget* page, const QString& text, int x, int y, int w, int h, Qt::Alignment a) {
        auto* l = new QLabel(text, page);
        l->setGeometry(x, y - top, w, h);
        l->setAlignment(a | Qt::AlignVCenter);
        return l;
    };
    // With tracking off, valueChanged fires only when the handle is released, not during the drag;
    // sldToHome and sldToSelection use this.
    auto slider = [](QWidget* page, const char* name, int x, int y, int w, int lo, int hi, int page_, bool tracking) {
        auto* s = new QSlider(Qt::Horizontal, page);
        s->setObjectName(QLatin1String(name));
        s->setGeometry(x, y - top, w, 20);
        s->setRange(lo, hi);
        s->setSingleStep(1);
        s->setPageStep(page_);
        s->setTracking(tracking);
        return s;
    };
    auto check = [](QWidget* page, const char* name, const QString& text, int x, int y, int w) {
        auto* c = new QCheckBox(text, page);
        c->setObjectName(QLatin1String(name));
        c->setGeometry(x, y - top, w, 20);
        return c;
    };
    auto popup = [](QWidget* page, const char* name, const QStringList& items, int x, int y, int w) {
        auto* p = new QComboBox(page);
        p->setObjectName(QLatin1String(name));
        p->addItems(items);
        p->setGeometry(x, y - top, w, 20);
        return p;
    };

    group(look, QStringLiteral("Objekteigenschaften"), 13, 46, 356, 84);
    label(look, QStringLiteral("Objektgröße"), 22, 72, 72, 19, Qt::AlignRight);
    // The range 50–200 maps to cScale 0.5–2.0 through v / 100.
    sldObjSize = slider(look, "sldObjSize", 124, 72, 233, 50, 200, 10, true);
    label(look, QStringLiteral("Aussehen"), 22, 100, 72, 20, Qt::AlignRight);
    pmRendering = popup(look, "pmRendering", {QStringLiteral("Gefüllt"), QStringLiteral("Linien")}, 124, 101, 233);
    group(look, QStringLiteral("L*a*b* Koordinatensystem"), 13, 142, 356, 56);
    chkShowCoordinates = check(look, "chkShowCoordinates", QStringLiteral("Koordinaten anzeigen"), 22, 169, 334);
    group(look, QStringLiteral("Perspektive"), 13, 210, 356, 70);
    label(look, QStringLiteral("Planar"), 25, 244, 50, 20, Qt::AlignRight);
    sldPerspective = slider(look, "sldPerspective", 85, 246, 206, 40, 80, 5, true);
    label(look, QStringLiteral("Fish-eye"), 299, 244, 57, 20, Qt::AlignLeft);

    group(selection, QStringLiteral("Auswahlobjekt"), 13, 46, 356, 84);
    label(selection, QStringLiteral("Form"), 23, 73, 34, 20, Qt::AlignRight);
    pmSelType = popup(selection, "pmSelType", {QStringLiteral("Box"), QStringLiteral("Kugel")}, 69, 73, 289);
    chkAnimate = check(selection, "chkAnimate", QStringLiteral("Ausgewählte Farbe animieren"), 23, 101, 335);
    chkAnimate->setToolTip(QStringLiteral("Die Auswahlmarkierung wächst und schrumpft, damit die gewählte Farbe leichter zu finden ist"));
    group(selection, QStringLiteral("Auswahllinien"), 12, 142, 356, 124);
    chkHueSel = check(selection, "chkHueSel", QStringLiteral("Einheitliche Farbe verwenden"), 22, 167, 335);
    chkMoreSel = check(selection, "chkMoreSel", QStringLiteral("Mehrfachauswahl möglich"), 22, 194, 335);
    ResetSelections = new iButton(selection);
    ResetSelections->setObjectName(QStringLiteral("ResetSelections"));
    ResetSelections->Faces = Pictures::GetFrames(QStringLiteral("emptyfacewide24"));
    ResetSelections->setGeometry(123, 231 - top, 135, 22);
    ResetSelections->setCaption(QStringLiteral("Alles zurücksetzen"));
    ResetSelections->open();
    ResetSelections->setiEnabled(true);

    group(navigation, QStringLiteral("Navigationsverhalten"), 13, 46, 357, 63);
    chkAutoNavigate = check(navigation, "chkAutoNavigate", QStringLiteral("Animation durch Mausbewegungen"), 138, 76, 221);
    group(navigation, QStringLiteral("Flug zur Farbe, Stufen"), 13, 121, 357, 84);
    label(navigation, QStringLiteral("Zum Ausgangspunkt"), 24, 147, 103, 20, Qt::AlignRight);
    sldToHome = slider(navigation, "sldToHome", 139, 149, 219, 5, 40, 1, false);
    label(navigation, QStringLiteral("Zur Auswahl"), 23, 175, 104, 20, Qt::AlignRight);
    sldToSelection = slider(navigation, "sldToSelection", 139, 178, 219, 5, 40, 1, false);

    // Every control shows the setting in force (also those that would show a fixed design
    // state): the box never says the opposite of what the view does.
    const Current3DAttributes& a = space.Scene().attributes;
    // Values are set before any connect below, so loading them sends nothing back to the scene.
    // cScale is truncated: 1.0 shows as 100, 0.755 as 75.
    sldObjSize->setValue(int(a.cScale * 100));
    // Only the value 1 selects the second item; any other stored value shows the first.
    pmRendering->setCurrentIndex(a.cFillStyle == 1 ? 1 : 0);
    chkShowCoordinates->setChecked(a.cShowCoordinates);
    sldPerspective->setValue(a.cPerspective);
    pmSelType->setCurrentIndex(a.cSelShape == 1 ? 1 : 0);
    const QTimer* pulse = selectionTimer();
    // This box reflects whether the 3D window's pulse timer is running, not a stored attribute; it
    // is unchecked when the timer is not found.
    chkAnimate->setChecked(pulse && pulse->isActive());
    // The box is the inverse of cAllowColouredSelections.
    chkHueSel->setChecked(!a.cAllowColouredSelections);
    chkMoreSel->setChecked(a.cAllowMoreSelections);
    chkAutoNavigate->setChecked(a.cAutoNavigate);
    // A stored step count outside 5–40 is shown clamped, e.g. 60 as 40; the attribute itself is
    // not changed here.
    sldToHome->setValue(std::clamp(int(a.cFlyHomeSteps), 5, 40));
    sldToSelection->setValue(std::clamp(int(a.cFlyToSelSteps), 5, 40));

    // Each change goes to the scene of the 3D window while it is there.
    const auto change = [this](auto apply) {
        return [this, apply](auto value) {
            if (Space3DScene* s = scene())
                apply(*s, s->attributes, value);
        };
    };
    connect(optPanel, &QTabWidget::currentChanged, this, &wndSpaceOptions::optPanel_Change);
    // Index 0 is the box, 1 the sphere; the marker object gets the new shape only if it exists.
    connect(pmSelType, &QComboBox::currentIndexChanged, this, change([this](Space3DScene& s, Current3DAttributes& a, int i) {
        a.cSelShape = i;
        if (s.parts.objSel)
            s.parts.objSel->SetShape(a.cSelShape);
        redraw();
    }));
    // Turning the pulse off stops the timer and puts the marker back at a fixed size of cScale +
    // 0.05 (1.05 for a cScale of 1.0), with cSelectionPulse reset to 0.095.
    connect(chkAnimate, &QCheckBox::clicked, this, change([this, selectionTimer](Space3DScene& s, Current3DAttributes& a, bool on) {
        QTimer* t = selectionTimer();
        if (on) {
            if (t)
                t->start();
            return;
        }
        if (t)
            t->stop();
        if (s.parts.objSel)
            s.parts.objSel->SetScale(a.cScale + 0.05);
        a.cSelectionScale = a.cScale + 0.05;
        a.cSelectionPulse = 0.095;
        redraw();
    }));
    connect(pmRendering, &QComboBox::currentIndexChanged, this, change([this](Space3DScene& s, Current3DAttributes& a, int i) {
        a.cFillStyle = i;
        s.space.Wireframe = a.cFillStyle == 1;
        redraw();
    }));
    // For example, 120 gives a cScale of 1.2 and a marker scale of 1.25. The colour objects are
    // rescaled only when a system is loaded (cSystem3D set).
    connect(sldObjSize, &QSlider::valueChanged, this, change([this](Space3DScene& s, Current3DAttributes& a, int v) {
        a.cScale = v / 100.0;
        a.cSelectionScale = a.cScale + 0.05;
        if (a.cSystem3D)
            Current3DAttributes::ObjectsScale(*a.cSystem3D, a.cScale);
        if (s.parts.objSel)
            s.parts.objSel->SetScale(a.cSelectionScale);
        redraw();
    }));
    connect(chkHueSel, &QCheckBox::clicked, this,
            change([](Space3DScene&, Current3DAttributes& a, bool on) { a.cAllowColouredSelections = !on; }));
    connect(chkMoreSel, &QCheckBox::clicked, this,
            change([](Space3DScene&, Current3DAttributes& a, bool on) { a.cAllowMoreSelections = on; }));
    // Existing selections are cleared and updated only if the selection set exists; the view is
    // redrawn either way.
    connect(ResetSelections, &iButton::Action, this, [this] {
        Space3DScene* s = scene();
        if (s && s->attributes.cSelections) {
            s->attributes.cSelections->Clear();
            s->attributes.cSelections->Update();
        }
        redraw();
    });
    connect(chkShowCoordinates, &QCheckBox::clicked, this, change([this](Space3DScene& s, Current3DAttributes& a, bool on) {
        a.cShowCoordinates = on;
        // All three parts of the coordinate system get the same visibility; any part not yet built
        // is skipped.
        for (const auto& g : {s.parts.coord3D, s.parts.lightAx3D, s.parts.Numbers3D})
            if (g)
                g->SetVisible(a.cShowCoordinates);
        redraw();
    }));
    connect(sldPerspective, &QSlider::valueChanged, this, change([this](Space3DScene& s, Current3DAttributes& a, int v) {
        a.cPerspective = v;
        s.space.FieldOfView = a.cPerspective;
        redraw();
    }));
    connect(chkAutoNavigate, &QCheckBox::clicked, this, change([](Space3DScene&, Current3DAttributes& a, bool on) {
        a.cAutoNavigate = on;
        // Each toggle also sets the light and camera steps back to 0.
        a.cLightStep = 0;
        a.cCameraStep = 0;
    }));
    // These step counts only take effect on the next flight, so no redraw is needed.
    connect(sldToHome, &QSlider::valueChanged, this, change([](Space3DScene&, Current3DAttributes& a, int v) { a.cFlyHomeSteps = v; }));
    connect(sldToSelection, &QSlider::valueChanged, this,
            change([](Space3DScene&, Current3DAttributes& a, int v) { a.cFlyToSelSteps = v; }));
    // Sizes the window for the first tab before it is shown.
    optPanel_Change();
}

// The window is as high as its tab needs: 296, 281 or 219 pixels.
void wndSpaceOptions::optPanel_Change()
{
    const int heights[3] = {295, 280, 218};
    // The index is clamped to 0–2, so -1 (no current tab) uses the first height. The window is one
    // pixel taller than the tab widget: a tab height of 295 gives 296.
    const int h = heights[std::clamp(optPanel->currentIndex(), 0, 2)];
    optPanel->resize(382, h);
    setFixedSize(382, h + 1);
}
