#pragma once
#include "platform/scene3d/Scene3D.h"
#include "space3d/Current3DAttributes.h"
#include "space3d/Globals3D.h"
#include "space3d/Harmonies3D.h"

#include <QString>
#include <QVector>
#include <functional>

enum class Space3DTimer { GoToOrigin, GoToObject, AutoNavigate, SelAnimation };

// What the scene asks of the window that shows it: the colour list's selection, the timers
// (the window owns them), the fly button and the loading progress.
class Space3DHost {
public:
    virtual ~Space3DHost() = default;
    virtual int ListIndex() const = 0;
    // Selecting a row runs the list's change handling, which calls Space3DScene::SelectRow.
    virtual void SetListIndex(int row) = 0;
    virtual void FocusList() {}
    virtual void ShowContextualMenu() {}
    virtual void SetTimer(Space3DTimer timer, bool repeating) = 0;
    virtual bool TimerActive(Space3DTimer timer) const = 0;
    // Idle: caption "Flug zur Farbe" and enabled; flying: "Ausgangsdarstellung", disabled.
    virtual void FlyButton(bool idle) = 0;
    virtual void LoadProgress(bool shown, double fraction) { (void)shown, (void)fraction; }
};

// Keys held at a mouse-down on the view: Shift pans; a context click (right button) or Alt
// zooms; without them the drag orbits and a click picks.
struct Space3DKeys {
    bool shift = false;
    bool alt = false;
    bool contextual = false;
};

// The scene side of the 3D window: view defaults, loading a system as one object per colour,
// shapes, selection marker and lines, the home view, mouse navigation and picking, the two
// flights, automatic turning, the selection pulse, and the colour, bounds and range parts.
// It runs without widgets; the window forwards its events and timer ticks here.
class Space3DScene {
public:
    explicit Space3DScene(Space3DHost& host);

    Space3D space;
    // The loaded system, the view's settings and the working state of this scene.
    Current3DAttributes attributes;
    // The camera and the fixed objects.
    Globals3D::SceneParts parts;
    // The harmony overlay's points.
    Harmonies3D::Points harmonies;

    // View defaults (when the window opens) and the fixed scene.
    void spaceOpen();
    void Open();
    // The window closes: bounds hidden, home view, links to the harmony and range tools cut.
    void Close();

    // Replaces the colour objects with those of the system registered under this display
    // name; false (and nothing changed) when the name is not registered.
    bool LoadSystemIn3D(const QString& name);
    // The same from a file path (tests and benchmarks).
    void LoadSystemFile(const QString& name, const QString& path);
    // While a system loads, its progress goes to the host (which repaints at once) at most
    // every ProgressInterval milliseconds of this clock, besides its start and end; a steady
    // clock unless set.
    static constexpr qint64 ProgressInterval = 50;
    std::function<qint64()> progressClock;
    void AddSystemToSpace();
    // Shows every colour object as ball (0), cube (1) or diamond (2); false when unchanged.
    bool changeShape(int shape);

    // The selection of the list's row r (-1 none); extend (Ctrl held) joins it to the
    // previous selection with a line.
    void SelectRow(int row, bool extend);

    void GoHome();
    void updateFloodLight();

    bool MouseDown(int x, int y, const Space3DKeys& keys);
    void MouseDrag(int x, int y);
    void MouseUp(int x, int y);
    bool MouseWheel(int dx, int dy, bool shift);

    // The fly button: home, then to the selected colour. Ignored while a flight runs.
    void btnFlyTo_Action();
    void tmrGoToOrigin_Action();
    void tmrGoToObject_Action();
    void tmrAutoNavigate_Action();
    void tmrSelAnimation_Action();
    bool Flying() const;

    // Scene parts.
    void ShowColours(bool on);
    void HideBounds();
    // False when there is no range to show (ActiveRange empty): nothing changed.
    bool ShowRange(bool show);

    int w3d = 800, h3d = 600;
    int sX = 0, sY = 0;
    bool zoomIt = false, navigateIt = false, shiftIt = false;
    bool syswhellie = false;
    bool canShowInfo = false;
    int crtShape = 0;
    Vector3D posM, posS;
    bool ColorsDisplayed = true;
    bool RangeDisplayed = false;

    // The range the range tool handed over: positions, in the loaded system's colour order,
    // of the colours of the range. rangeStarted is true while the range display is on,
    // rangeFile the system it was turned on for ("" for none).
    QVector<int> ActiveRange;
    bool rangeStarted = false;
    QString rangeFile;
    // The harmony overlay: shown, and the system (by its file) and colour it belongs to
    // ("" and -1 for none).
    bool harmoniesStarted = false;
    QString harmoniesFile;
    int harmoniesCol = -1;

private:
    Space3DHost& host;
    void wrapAngles();
};
