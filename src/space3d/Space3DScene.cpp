/*
 * Runs the 3D colour space view of one host. It sets defaults, loads a colour system file into one
 * scene object per colour, keeps the selected row and its marker in step with the host's list, and
 * turns mouse input and timer ticks into camera and object movement. The camera state kept in
 * parts (radius, pitch angle, roll, shift) is updated together with the actual turns of the
 * camera, objects and light axes, because fly-home divides these stored values into steps to undo
 * them. Colour row r sits at object index r + cStart - 1, and objects from spCount on are the ones
 * that ShowColours and ShowRange switch.
 */
#include "space3d/Space3DScene.h"
#include "space3d/CSFiles3D.h"
#include "space3d/Current3DAttributes.h"
#include "space3d/Globals3D.h"
#include "space3d/PD3D.h"
#include "systems/CSFiles.h"

#include <QFileInfo>
#include <chrono>
#include <cmath>

using Globals3D::Pi;
using Globals3D::TwoPi;

Space3DScene::Space3DScene(Space3DHost& h) : host(h) {}

// These are start values; cHarmoniesShow -1 makes ShowHarmonies show all five elements of each
// colour.
void Space3DScene::spaceOpen()
{
    w3d = space.Width();
    h3d = space.Height();
    parts.cameraRadius = Globals3D::HomeRadius;
    parts.cameraAngle = 0;
    parts.shiftSpaceDelta = 0;
    attributes.cFillStyle = 0;
    attributes.cScale = 1.0;
    attributes.cSelShape = 0;
    attributes.cFlyHomeSteps = 40;
    attributes.cFlyToSelSteps = 40;
    attributes.cAllowColouredSelections = true;
    attributes.cAllowMoreSelections = true;
    attributes.cPerspective = 40;
    attributes.cAutoNavigate = false;
    attributes.autoMove = false;
    attributes.cLightStep = 0;
    attributes.cCameraStep = 0;
    attributes.cShowCoordinates = true;
    attributes.cHarmoniesShow = -1;
}

void Space3DScene::Open()
{
    Globals3D::Init3DSpace(*this);
    Globals3D::InitSystems(attributes);
    attributes.cSelection = -1;
    // cStart is one past the fixed parts, so row r maps to object index r + spCount; cCount -1
    // means no colours are loaded.
    attributes.cStart = parts.spCount + 1;
    attributes.cCount = -1;
}

void Space3DScene::Close()
{
    if (attributes.cBounds)
        attributes.cBounds->SetVisible(false);
    HideBounds();
    // Going home before the flags are cleared leaves the next session with an unturned camera and
    // unturned objects.
    GoHome();
    harmoniesStarted = false;
    rangeStarted = false;
    harmoniesFile.clear();
    harmoniesCol = -1;
    rangeFile.clear();
}

bool Space3DScene::LoadSystemIn3D(const QString& name)
{
    // Fails when the system list is missing or has no entry of that name; otherwise the name's
    // entry gives the file path.
    if (!CSFiles::ColourSystems() || !CSFiles::ColourSystems()->contains(name))
        return false;
    LoadSystemFile(name, CSFiles::ColourSystems()->value(name));
    return true;
}

void Space3DScene::LoadSystemFile(const QString& name, const QString& path)
{
    Globals3D::Reset3DSystems(*this);
    Globals3D::InitSystems(attributes);
    attributes._3D_System->Colours.clear();
    CSFiles3D::_3D_ReadSystemToMemory(QFileInfo(path).absoluteFilePath(), attributes._3D_System->Colours);
    attributes._3D_System->Name = name;
    attributes._3D_System->Index = -1;
    attributes._3D_System->Shape = crtShape;
    // Count is the last colour index, not the number of colours. A file of 120 colours gives 119,
    // and an empty one gives -1, for which AddSystemToSpace adds no objects.
    attributes._3D_System->Count = int32_t(attributes._3D_System->Colours.size()) - 1;
    AddSystemToSpace();
}

void Space3DScene::AddSystemToSpace()
{
    const double angle = parts.cameraAngle, radius = parts.cameraRadius, shift = parts.shiftSpaceDelta,
                 roll = parts.rollAngle;
    Group3D& objects = space.Objects();
    // Objects are unrolled and the light axes turned the opposite way, so new objects are appended
    // in the unturned frame. The saved roll is given back at the end, so the whole set turns
    // together.
    objects.Roll(-roll);
    if (parts.lightAx3D)
        parts.lightAx3D->Roll(roll);
    parts.rollAngle = 0;
    host.SetTimer(Space3DTimer::AutoNavigate, false);
    attributes.autoMove = false;
    posM = ScenePositionScale;
    posS = ScenePositionOffset;
    const int n = attributes._3D_System ? attributes._3D_System->Count : -1;
    // Colours are appended in order after the existing objects. With 10 objects present, cStart is
    // 11 and row 0 lands at index 10.
    attributes.cStart = objects.Count() + 1;
    attributes.cCount = n;
    attributes.cSystem3D = std::make_shared<Group3D>();
    // The three shapes of every colour differ only in their colour: each is read once and
    // given each colour.
    Model3DShape ball, cube, diamond;
    // The sphere's radius is the scale setting, and a scale of 0 would be written as radius 1.
    Model3DText::Parse(PDSphere(attributes.cScale, Qt::black, 1, 0, 0, std::nullopt).ShapeString, ball);
    Model3DText::Parse(PDBox(Qt::black, 1, 0, 0, std::nullopt).ShapeString, cube);
    Model3DText::Parse(PDTetrahedron(Qt::black, 1, 0, 0, std::nullopt).ShapeString, diamond);
    // The host repaints its bar at once: it is shown at the start, then at most every
    // ProgressInterval, and taken down at the end.
    const auto clock = progressClock ? progressClock : [] {
        return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
    };
    host.LoadProgress(true, 0);
    qint64 shownAt = clock();
    for (int i = 0; i <= n; ++i) {
        // The clock is read only at every tenth colour. Because i > 0 here, n is also above 0, so
        // the fraction never divides by zero. With n 999 and i 500, the bar shows about 0.5.
        if (i % 10 == 0 && i > 0) {
            const qint64 now = clock();
            if (now - shownAt >= ProgressInterval) {
                host.LoadProgress(true, double(i) / n);
                shownAt = now;
            }
        }
        const colorVector& v = attributes._3D_System->Colours[size_t(i)];
        auto o = std::make_shared<Object3D>();
        o->AddShape(PD3D::Recoloured(ball, v.c));
        o->AddShape(PD3D::Recoloured(cube, v.c));
        o->AddShape(PD3D::Recoloured(diamond, v.c));
        o->SetPosition(v.GetPosition(posM, posS));
        o->SetShape(crtShape);
        o->SetRenderBackFaces(true);
        objects.Append(o);
        attributes.cSystem3D->Append(o);
    }
    host.LoadProgress(false, 1);
    // Scale is applied to the whole group after loading. The selection marker is set 0.1 larger
    // than the colours and hidden, because the selection is cleared next.
    Current3DAttributes::ObjectsScale(*attributes.cSystem3D, attributes.cScale);
    if (parts.objSel) {
        parts.objSel->SetScale(attributes.cScale + 0.1);
        parts.objSel->SetVisible(false);
    }
    attributes.cSelection = -1;
    for (const auto& g : {parts.coord3D, parts.lightAx3D, parts.Numbers3D})
        if (g)
            g->SetVisible(attributes.cShowCoordinates);
    parts.cameraAngle = angle;
    parts.cameraRadius = radius;
    parts.shiftSpaceDelta = shift;
    parts.rollAngle = roll;
    objects.Roll(roll);
    if (parts.lightAx3D)
        parts.lightAx3D->Roll(-roll);
    space.Update();
}

bool Space3DScene::changeShape(int shape)
{
    // Reshaping happens only when a system is loaded and the shape actually changes; the return
    // value says whether it did.
    if (!attributes._3D_System || shape == attributes._3D_System->Shape)
        return false;
    attributes._3D_System->Shape = shape;
    crtShape = shape;
    Globals3D::ReshapeObjects(*this);
    return true;
}

void Space3DScene::SelectRow(int row, bool extend)
{
    // harmoniesCol takes the row even when the row is out of range; in that case only the
    // selection is cleared and the marker hidden.
    harmoniesCol = row;
    const int count = attributes._3D_System ? int(attributes._3D_System->Colours.size()) : 0;
    if (row < 0 || row >= count) {
        if (attributes._3D_System)
            attributes._3D_System->Index = -1;
        attributes.cSelection = -1;
        if (parts.objSel)
            parts.objSel->SetVisible(false);
        space.Update();
        return;
    }
    attributes._3D_System->Index = row;
    // With cStart 11, row 4 is object 14.
    const int target = row + attributes.cStart - 1;
    auto targetObject = space.Objects().Item(target);
    // When an existing selection is extended, a line from the previously selected object to the
    // new one is added. The line is shaded between the two colours, or grey when coloured
    // selections are off. previousRow recovers the row from the stored object index and must be a
    // valid row.
    if (attributes.cSelection != -1 && extend) {
        auto previous = space.Objects().Item(attributes.cSelection);
        const int previousRow = attributes.cSelection - attributes.cStart + 1;
        if (previous && targetObject && attributes.cSelections && previousRow >= 0 && previousRow < count) {
            const QColor c1 = attributes._3D_System->Colours[size_t(previousRow)].c;
            const QColor c2 = attributes._3D_System->Colours[size_t(row)].c;
            attributes.cSelections->Append(attributes.cAllowColouredSelections
                                    ? Globals3D::SelLineInterpolated(previous->Position(), targetObject->Position(), c1, c2)
                                    : Globals3D::SelLineSimple(previous->Position(), targetObject->Position(), QColor(0xAA, 0xAA, 0xAA)));
        }
    } else if (!attributes.cAllowMoreSelections && attributes.cSelections) {
        // Without extending, old lines are kept when more selections are allowed; otherwise they
        // are cleared.
        attributes.cSelections->Clear();
    }
    attributes.cSelection = target;
    if (parts.objSel && targetObject) {
        Vector3D p;
        Globals3D::CopyPosition(p, targetObject->Position());
        parts.objSel->SetPosition(p);
        parts.objSel->SetVisible(true);
    }
    space.Update();
}

void Space3DScene::GoHome()
{
    // Every pitch and roll given since the last home view is undone; resetting the turns
    // outright also undoes a flight that was cut short, where the roll and the angle differ.
    space.Camera().ResetRotation();
    space.Objects().ResetRotation();
    if (parts.lightAx3D)
        parts.lightAx3D->ResetRotation();
    parts.shiftSpaceDelta = 0;
    parts.cameraAngle = 0;
    parts.rollAngle = 0;
    // Radius, angle, roll and shift are reset before CameraPosition, so the camera is placed from
    // home values; the sideways camera offset is reset separately afterwards.
    parts.cameraRadius = Globals3D::HomeRadius;
    space.FieldOfView = attributes.cPerspective;
    Globals3D::CameraPosition(*this, -1);
    space.Camera().SetPositionX(0);
    space.Update();
}

void Space3DScene::updateFloodLight()
{
    // The flood light grows with camera distance, with a floor of 40. A radius of 256 gives 60; a
    // radius of 100 gives 23.4, which is raised to 40.
    double x = parts.cameraRadius * 0.234375;
    if (x < 40)
        x = 40;
    space.FloodLight = int(x);
}

void Space3DScene::wrapAngles()
{
    // Each angle is brought into -2π..2π by whole turns. For example, 7 becomes about 0.717, while
    // exactly 2π stays as it is.
    while (parts.cameraAngle > TwoPi)
        parts.cameraAngle -= TwoPi;
    while (parts.cameraAngle < -TwoPi)
        parts.cameraAngle += TwoPi;
    while (parts.rollAngle > TwoPi)
        parts.rollAngle -= TwoPi;
    while (parts.rollAngle < -TwoPi)
        parts.rollAngle += TwoPi;
}

bool Space3DScene::MouseDown(int x, int y, const Space3DKeys& keys)
{
    sX = x;
    sY = y;
    attributes.autoMove = false;
    host.SetTimer(Space3DTimer::AutoNavigate, false);
    // A press starts with no movement: released without a drag, it throws nothing.
    attributes.cLightStep = 0;
    // A flight can leave another field of view; a press restores the chosen perspective.
    if (space.FieldOfView != attributes.cPerspective)
        space.FieldOfView = attributes.cPerspective;
    wrapAngles();
    const Object3D* hit = space.FindObject(x, y);
    const int i = hit ? Globals3D::ObjIndex(space, hit) : -1;
    const int row = host.ListIndex();
    // The press counts as on the selection when it hits object 3, or the colour object of the
    // list's current row.
    const bool onSelection = i == 3 || (i >= parts.spCount && row >= 0 && i - parts.spCount == row);
    shiftIt = keys.shift;
    // Shift pans; the contextual key or Alt without Shift zooms; anything else navigates.
    zoomIt = (keys.contextual || keys.alt) && !keys.shift;
    navigateIt = !zoomIt && !shiftIt;
    if (zoomIt) {
        // A zoom press on the selection opens the contextual menu and returns false; every other
        // press returns true.
        if (onSelection) {
            host.ShowContextualMenu();
            return false;
        }
        return true;
    }
    if (navigateIt) {
        // In navigate mode, clicking the selection clears the list's row, and clicking a colour
        // object selects its row, which is the object index minus cStart plus 1.
        if (onSelection)
            host.SetListIndex(-1);
        else if (i >= attributes.cStart - 1 && i >= parts.spCount)
            host.SetListIndex(i - attributes.cStart + 1);
    }
    return true;
}

void Space3DScene::MouseDrag(int x, int y)
{
    // Sizes are kept at least 1, so the fractions below never divide by zero.
    const double w = std::max(1, w3d), h = std::max(1, h3d);
    // The horizontal step is recorded before the no-move check, so MouseUp sees the last segment's
    // step as a possible throw.
    attributes.cLightStep = double(x - sX) / w * Pi;
    if (x == sX && y == sY)
        return;
    if (navigateIt) {
        // A drag across the full height pitches the camera by π; on a 400-pixel view, 100 pixels
        // down gives π/4. Horizontal movement rolls the objects and counter-rolls the light axes,
        // and both turns are added to the stored angles so fly-home can undo them.
        const double dp = double(y - sY) / h * Pi;
        parts.cameraAngle += dp;
        Globals3D::CameraPosition(*this, -1);
        space.Camera().Pitch(dp);
        const double dr = double(x - sX) / w * Pi;
        space.Objects().Roll(dr);
        if (parts.lightAx3D)
            parts.lightAx3D->Roll(-dr);
        parts.rollAngle += dr;
    } else if (zoomIt) {
        // Zoom changes the radius by one unit per pixel of vertical drag.
        parts.cameraRadius += y - sY;
        Globals3D::CameraPosition(*this, -1);
    } else if (shiftIt) {
        // Panning moves the camera 128 units sideways per full width, against the drag, and shifts
        // the space by 128 per full height.
        space.Camera().SetPositionX(space.Camera().Position().X - double(x - sX) / w * 128);
        parts.shiftSpaceDelta += double(y - sY) / h * 128;
        Globals3D::CameraPosition(*this, -1);
    }
    // The start point follows the pointer, so each drag event applies only the movement since the
    // previous one.
    sX = x;
    sY = y;
    updateFloodLight();
    space.Update();
}

void Space3DScene::MouseUp(int x, int y)
{
    // MouseDrag moved sY to the last drag point, so this is the step of the final movement only.
    const double cameraStep = double(y - sY) / std::max(1, h3d) * Pi;
    // A throw needs movement: a click stops the turning view and leaves it still.
    if (attributes.cAutoNavigate && !zoomIt && (cameraStep != 0 || attributes.cLightStep != 0)) {
        // tmrAutoNavigate_Action repeats these steps on every tick until the next press stops the
        // timer.
        attributes.cCameraStep = cameraStep;
        attributes.autoMove = true;
        host.SetTimer(Space3DTimer::AutoNavigate, true);
    } else {
        sX = x;
        sY = y;
        attributes.autoMove = false;
    }
}

bool Space3DScene::MouseWheel(int dx, int dy, bool shift)
{
    syswhellie = true;
    host.FocusList();
    if (shift) {
        // With Shift, the wheel pans by its deltas directly; otherwise the vertical delta changes
        // the radius.
        space.Camera().SetPositionX(space.Camera().Position().X - dx);
        parts.shiftSpaceDelta -= dy;
    } else {
        parts.cameraRadius += dy;
    }
    Globals3D::CameraPosition(*this, -1);
    updateFloodLight();
    space.Update();
    return true;
}

bool Space3DScene::Flying() const
{
    return host.TimerActive(Space3DTimer::GoToOrigin) || host.TimerActive(Space3DTimer::GoToObject);
}

void Space3DScene::btnFlyTo_Action()
{
    // A second start during a flight would restart the first phase while the second may be
    // running; both share the step count, so the camera would end in the wrong place.
    if (Flying())
        return;
    wrapAngles();
    attributes.autoMove = false;
    host.SetTimer(Space3DTimer::AutoNavigate, false);
    attributes.rollCount = attributes.cFlyHomeSteps;
    // Each amount is split into n equal steps so that n ticks bring it back to home, and n is kept
    // at least 1. With 40 steps and a roll of 1.2, each tick rolls by -0.03.
    const double n = std::max(1, attributes.cFlyHomeSteps);
    attributes.fOfViewStep = (attributes.cPerspective - space.FieldOfView) / n;
    attributes.rollStep = -parts.rollAngle / n;
    attributes.shiftStep = parts.shiftSpaceDelta / n;
    attributes.shiftXDelta = space.Camera().Position().X / n;
    attributes.radiusStep = (parts.cameraRadius - Globals3D::HomeRadius) / n;
    attributes.cylStep = parts.cameraAngle / n;
    host.FlyButton(false);
    host.SetTimer(Space3DTimer::GoToOrigin, true);
}

void Space3DScene::tmrGoToOrigin_Action()
{
    // Each tick applies one step of every quantity and counts down.
    if (attributes.rollCount > 0) {
        space.Objects().Roll(attributes.rollStep);
        if (parts.lightAx3D)
            parts.lightAx3D->Roll(-attributes.rollStep);
        parts.shiftSpaceDelta -= attributes.shiftStep;
        space.Camera().SetPositionX(space.Camera().Position().X - attributes.shiftXDelta);
        parts.cameraRadius -= attributes.radiusStep;
        Globals3D::CameraPosition(*this, -1);
        parts.cameraAngle -= attributes.cylStep;
        space.Camera().Pitch(-attributes.cylStep);
        updateFloodLight();
        space.FieldOfView = int(space.FieldOfView + attributes.fOfViewStep);
        --attributes.rollCount;
        space.Update();
        return;
    }
    // At the end, the roll, shift and field of view are set to their exact home values, which
    // removes any remainder. The second phase, toward the selection marker, is then prepared.
    host.SetTimer(Space3DTimer::GoToOrigin, false);
    parts.rollAngle = 0;
    parts.shiftSpaceDelta = 0;
    space.FieldOfView = attributes.cPerspective;
    const int m = std::max(1, attributes.cFlyToSelSteps);
    attributes.rollCount = m;
    const Vector3D marker = parts.objSel ? parts.objSel->Position() : Vector3D{};
    // The radius steps take the camera from HomeRadius to 5 beyond the marker's Z. With a home
    // radius of 300, a marker Z of 20 and 40 steps, each step is 6.875 and the flight ends at
    // radius 25.
    attributes.radiusStep = ((Globals3D::HomeRadius - marker.Z) - 5) / m;
    // The stored perspective is capped at 80, the field of view this phase ends at, so the step
    // below is never negative.
    if (attributes.cPerspective > 80)
        attributes.cPerspective = 80;
    attributes.fOfViewStep = double(80 - attributes.cPerspective) / m;
    parts.cameraRadius = Globals3D::HomeRadius;
    Globals3D::CameraPosition(*this, -1);
    space.Camera().SetPositionX(0);
    // The camera's X and the space shift move toward the marker's X and Y in the same number of
    // steps.
    attributes.shiftXDelta = marker.X / m;
    attributes.shiftYDelta = marker.Y / m;
    space.Update();
    host.SetTimer(Space3DTimer::GoToObject, true);
}

void Space3DScene::tmrGoToObject_Action()
{
    // Without a selection, a tick changes nothing.
    if (attributes.cSelection == -1)
        return;
    if (attributes.rollCount > 0) {
        space.Camera().SetPositionX(space.Camera().Position().X + attributes.shiftXDelta);
        parts.shiftSpaceDelta += attributes.shiftYDelta;
        parts.cameraRadius -= attributes.radiusStep;
        Globals3D::CameraPosition(*this, -1);
        space.FieldOfView = int(space.FieldOfView + attributes.fOfViewStep);
        updateFloodLight();
        space.Update();
        --attributes.rollCount;
        return;
    }
    // The field of view is set to exactly 80 and the fly button is enabled again.
    host.SetTimer(Space3DTimer::GoToObject, false);
    space.FieldOfView = 80;
    space.Update();
    host.FlyButton(true);
}

void Space3DScene::tmrAutoNavigate_Action()
{
    if (!attributes.autoMove)
        return;
    parts.cameraAngle += attributes.cCameraStep;
    parts.rollAngle += attributes.cLightStep;
    wrapAngles();
    Globals3D::CameraPosition(*this, -1);
    space.Camera().Pitch(attributes.cCameraStep);
    space.Objects().Roll(attributes.cLightStep);
    if (parts.lightAx3D)
        parts.lightAx3D->Roll(-attributes.cLightStep);
    const Vector3D cam = space.Camera().Position();
    // The flood light points along the camera position with Y and Z negated.
    parts.FloodWay = {cam.X, -cam.Y, -cam.Z};
    space.FloodDirection = parts.FloodWay;
    updateFloodLight();
    space.Update();
}

void Space3DScene::tmrSelAnimation_Action()
{
    if (!parts.objSel || !parts.objSel->Visible())
        return;
    // The marker's scale pulses between cScale + 0.05 and cScale + 0.5; the pulse direction flips
    // whenever the scale leaves that band.
    if (attributes.cSelectionScale > attributes.cScale + 0.5 || attributes.cSelectionScale < attributes.cScale + 0.05)
        attributes.cSelectionPulse = -attributes.cSelectionPulse;
    attributes.cSelectionScale += attributes.cSelectionPulse;
    parts.objSel->SetScale(attributes.cSelectionScale);
    space.Update();
}

void Space3DScene::ShowColours(bool on)
{
    Group3D& objects = space.Objects();
    // Only objects from spCount on, the colour objects, are switched. The state is kept in
    // ColorsDisplayed, which ShowRange restores.
    for (int k = parts.spCount; k < objects.Count(); ++k)
        objects.RawItem(k)->SetVisible(on);
    ColorsDisplayed = on;
    space.Update();
}

void Space3DScene::HideBounds()
{
    if (attributes.cBounds)
        attributes.cBounds->SetVisible(false);
    for (const auto& cell : Globals3D::Models().boundsParts())
        if (cell)
            cell->SetVisible(false);
    space.Update();
}

bool Space3DScene::ShowRange(bool show)
{
    // An empty range changes nothing and returns false.
    if (ActiveRange.isEmpty())
        return false;
    Group3D& objects = space.Objects();
    // Row r of the range marks object spCount + r, and rows outside the colour objects are
    // ignored.
    std::vector<bool> inRange(size_t(std::max(0, objects.Count() - parts.spCount)), false);
    for (int row : ActiveRange)
        if (row >= 0 && size_t(row) < inRange.size())
            inRange[size_t(row)] = true;
    for (int k = parts.spCount; k < objects.Count(); ++k)
        objects.RawItem(k)->SetVisible(show ? bool(inRange[size_t(k - parts.spCount)]) : ColorsDisplayed);
    space.Update();
    return true;
}
