#include "space3d/Space3DScene.h"
#include "space3d/CSFiles3D.h"
#include "space3d/Current3DAttributes.h"
#include "space3d/Globals3D.h"
#include "space3d/PD3D.h"
#include "systems/CSFiles.h"

#include <QFileInfo>
#include <chrono>
#include <cmath>

using namespace Current3DAttributes;
using Globals3D::Pi;
using Globals3D::TwoPi;

Space3DScene::Space3DScene(Space3DHost& h) : host(h) {}

void Space3DScene::spaceOpen()
{
    w3d = space.Width();
    h3d = space.Height();
    Globals3D::cameraRadius = Globals3D::HomeRadius;
    Globals3D::cameraAngle = 0;
    Globals3D::shiftSpaceDelta = 0;
    cFillStyle = 0;
    cScale = 1.0;
    cSelShape = 0;
    cFlyHomeSteps = 40;
    cFlyToSelSteps = 40;
    cAllowColouredSelections = true;
    cAllowMoreSelections = true;
    cPerspective = 40;
    cAutoNavigate = false;
    autoMove = false;
    cLightStep = 0;
    cCameraStep = 0;
    cShowCoordinates = true;
    cHarmoniesShow = -1;
}

void Space3DScene::Open()
{
    Globals3D::Init3DSpace(space);
    Globals3D::InitSystems();
    cSelection = -1;
    cStart = Globals3D::spCount + 1;
    cCount = -1;
}

void Space3DScene::Close()
{
    if (cBounds)
        cBounds->SetVisible(false);
    HideBounds();
    GoHome();
    harmoniesStarted = false;
    rangeStarted = false;
    harmoniesFile.clear();
    harmoniesCol = -1;
    rangeFile.clear();
}

bool Space3DScene::LoadSystemIn3D(const QString& name)
{
    if (!CSFiles::ColourSystems || !CSFiles::ColourSystems->contains(name))
        return false;
    LoadSystemFile(name, CSFiles::ColourSystems->value(name));
    return true;
}

void Space3DScene::LoadSystemFile(const QString& name, const QString& path)
{
    Globals3D::Reset3DSystems(space);
    Globals3D::InitSystems();
    _3D_System->Colours.clear();
    CSFiles3D::_3D_ReadSystemToMemory(QFileInfo(path).absoluteFilePath(), _3D_System->Colours);
    _3D_System->Name = name;
    _3D_System->Index = -1;
    _3D_System->Shape = crtShape;
    _3D_System->Count = int32_t(_3D_System->Colours.size()) - 1;
    AddSystemToSpace();
}

void Space3DScene::AddSystemToSpace()
{
    const double angle = Globals3D::cameraAngle, radius = Globals3D::cameraRadius, shift = Globals3D::shiftSpaceDelta,
                 roll = Globals3D::rollAngle;
    Group3D& objects = space.Objects();
    objects.Roll(-roll);
    if (Globals3D::lightAx3D)
        Globals3D::lightAx3D->Roll(roll);
    Globals3D::rollAngle = 0;
    host.SetTimer(Space3DTimer::AutoNavigate, false);
    autoMove = false;
    posM = ScenePositionScale;
    posS = ScenePositionOffset;
    const int n = _3D_System ? _3D_System->Count : -1;
    cStart = objects.Count() + 1;
    cCount = n;
    cSystem3D = std::make_shared<Group3D>();
    // The three shapes of every colour differ only in their colour: each is read once and
    // given each colour.
    Model3DShape ball, cube, diamond;
    Model3DText::Parse(PDSphere(cScale, Qt::black, 1, 0, 0, std::nullopt).ShapeString, ball);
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
        if (i % 10 == 0 && i > 0) {
            const qint64 now = clock();
            if (now - shownAt >= ProgressInterval) {
                host.LoadProgress(true, double(i) / n);
                shownAt = now;
            }
        }
        const colorVector& v = _3D_System->Colours[size_t(i)];
        auto o = std::make_shared<Object3D>();
        o->AddShape(PD3D::Recoloured(ball, v.c));
        o->AddShape(PD3D::Recoloured(cube, v.c));
        o->AddShape(PD3D::Recoloured(diamond, v.c));
        o->SetPosition(v.GetPosition(posM, posS));
        o->SetShape(crtShape);
        o->SetRenderBackFaces(true);
        objects.Append(o);
        cSystem3D->Append(o);
    }
    host.LoadProgress(false, 1);
    ObjectsScale(*cSystem3D, cScale);
    if (Globals3D::objSel) {
        Globals3D::objSel->SetScale(cScale + 0.1);
        Globals3D::objSel->SetVisible(false);
    }
    cSelection = -1;
    for (const auto& g : {Globals3D::coord3D, Globals3D::lightAx3D, Globals3D::Numbers3D})
        if (g)
            g->SetVisible(cShowCoordinates);
    Globals3D::cameraAngle = angle;
    Globals3D::cameraRadius = radius;
    Globals3D::shiftSpaceDelta = shift;
    Globals3D::rollAngle = roll;
    objects.Roll(roll);
    if (Globals3D::lightAx3D)
        Globals3D::lightAx3D->Roll(-roll);
    space.Update();
}

bool Space3DScene::changeShape(int shape)
{
    if (!_3D_System || shape == _3D_System->Shape)
        return false;
    _3D_System->Shape = shape;
    crtShape = shape;
    Globals3D::ReshapeObjects(space);
    return true;
}

void Space3DScene::SelectRow(int row, bool extend)
{
    harmoniesCol = row;
    const int count = _3D_System ? int(_3D_System->Colours.size()) : 0;
    if (row < 0 || row >= count) {
        if (_3D_System)
            _3D_System->Index = -1;
        cSelection = -1;
        if (Globals3D::objSel)
            Globals3D::objSel->SetVisible(false);
        space.Update();
        return;
    }
    _3D_System->Index = row;
    const int target = row + cStart - 1;
    auto targetObject = space.Objects().Item(target);
    if (cSelection != -1 && extend) {
        auto previous = space.Objects().Item(cSelection);
        const int previousRow = cSelection - cStart + 1;
        if (previous && targetObject && cSelections && previousRow >= 0 && previousRow < count) {
            const QColor c1 = _3D_System->Colours[size_t(previousRow)].c;
            const QColor c2 = _3D_System->Colours[size_t(row)].c;
            cSelections->Append(cAllowColouredSelections
                                    ? Globals3D::SelLineInterpolated(previous->Position(), targetObject->Position(), c1, c2)
                                    : Globals3D::SelLineSimple(previous->Position(), targetObject->Position(), QColor(0xAA, 0xAA, 0xAA)));
        }
    } else if (!cAllowMoreSelections && cSelections) {
        cSelections->Clear();
    }
    cSelection = target;
    if (Globals3D::objSel && targetObject) {
        Vector3D p;
        Globals3D::CopyPosition(p, targetObject->Position());
        Globals3D::objSel->SetPosition(p);
        Globals3D::objSel->SetVisible(true);
    }
    space.Update();
}

void Space3DScene::GoHome()
{
    // Every pitch and roll given since the last home view is undone; resetting the turns
    // outright also undoes a flight that was cut short, where the roll and the angle differ.
    space.Camera().ResetRotation();
    space.Objects().ResetRotation();
    if (Globals3D::lightAx3D)
        Globals3D::lightAx3D->ResetRotation();
    Globals3D::shiftSpaceDelta = 0;
    Globals3D::cameraAngle = 0;
    Globals3D::rollAngle = 0;
    Globals3D::cameraRadius = Globals3D::HomeRadius;
    space.FieldOfView = cPerspective;
    Globals3D::CameraPosition(space, -1);
    space.Camera().SetPositionX(0);
    space.Update();
}

void Space3DScene::updateFloodLight()
{
    double x = Globals3D::cameraRadius * 0.234375;
    if (x < 40)
        x = 40;
    space.FloodLight = int(x);
}

void Space3DScene::wrapAngles()
{
    if (Globals3D::cameraAngle > TwoPi)
        Globals3D::cameraAngle -= TwoPi;
    if (Globals3D::cameraAngle < -TwoPi)
        Globals3D::cameraAngle += TwoPi;
    if (Globals3D::rollAngle > TwoPi)
        Globals3D::rollAngle -= TwoPi;
    if (Globals3D::rollAngle < -TwoPi)
        Globals3D::rollAngle += TwoPi;
}

bool Space3DScene::MouseDown(int x, int y, const Space3DKeys& keys)
{
    sX = x;
    sY = y;
    autoMove = false;
    host.SetTimer(Space3DTimer::AutoNavigate, false);
    // A press starts with no movement: released without a drag, it throws nothing.
    cLightStep = 0;
    if (space.FieldOfView != cPerspective)
        space.FieldOfView = cPerspective;
    wrapAngles();
    const Object3D* hit = space.FindObject(x, y);
    const int i = hit ? Globals3D::ObjIndex(space, hit) : -1;
    const int row = host.ListIndex();
    const bool onSelection = i == 3 || (i >= Globals3D::spCount && row >= 0 && i - Globals3D::spCount == row);
    shiftIt = keys.shift;
    zoomIt = (keys.contextual || keys.alt) && !keys.shift;
    navigateIt = !zoomIt && !shiftIt;
    if (zoomIt) {
        if (onSelection) {
            host.ShowContextualMenu();
            return false;
        }
        return true;
    }
    if (navigateIt) {
        if (onSelection)
            host.SetListIndex(-1);
        else if (i >= cStart - 1 && i >= Globals3D::spCount)
            host.SetListIndex(i - cStart + 1);
    }
    return true;
}

void Space3DScene::MouseDrag(int x, int y)
{
    const double w = std::max(1, w3d), h = std::max(1, h3d);
    cLightStep = double(x - sX) / w * Pi;
    if (x == sX && y == sY)
        return;
    if (navigateIt) {
        const double dp = double(y - sY) / h * Pi;
        Globals3D::cameraAngle += dp;
        Globals3D::CameraPosition(space, -1);
        space.Camera().Pitch(dp);
        const double dr = double(x - sX) / w * Pi;
        space.Objects().Roll(dr);
        if (Globals3D::lightAx3D)
            Globals3D::lightAx3D->Roll(-dr);
        Globals3D::rollAngle += dr;
    } else if (zoomIt) {
        Globals3D::cameraRadius += y - sY;
        Globals3D::CameraPosition(space, -1);
    } else if (shiftIt) {
        space.Camera().SetPositionX(space.Camera().Position().X - double(x - sX) / w * 128);
        Globals3D::shiftSpaceDelta += double(y - sY) / h * 128;
        Globals3D::CameraPosition(space, -1);
    }
    sX = x;
    sY = y;
    updateFloodLight();
    space.Update();
}

void Space3DScene::MouseUp(int x, int y)
{
    const double cameraStep = double(y - sY) / std::max(1, h3d) * Pi;
    // A throw needs movement: a click stops the turning view and leaves it still.
    if (cAutoNavigate && !zoomIt && (cameraStep != 0 || cLightStep != 0)) {
        cCameraStep = cameraStep;
        autoMove = true;
        host.SetTimer(Space3DTimer::AutoNavigate, true);
    } else {
        sX = x;
        sY = y;
        autoMove = false;
    }
}

bool Space3DScene::MouseWheel(int dx, int dy, bool shift)
{
    syswhellie = true;
    host.FocusList();
    if (shift) {
        space.Camera().SetPositionX(space.Camera().Position().X - dx);
        Globals3D::shiftSpaceDelta -= dy;
    } else {
        Globals3D::cameraRadius += dy;
    }
    Globals3D::CameraPosition(space, -1);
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
    while (Globals3D::cameraAngle > TwoPi)
        Globals3D::cameraAngle -= TwoPi;
    while (Globals3D::cameraAngle < -TwoPi)
        Globals3D::cameraAngle += TwoPi;
    while (Globals3D::rollAngle > TwoPi)
        Globals3D::rollAngle -= TwoPi;
    while (Globals3D::rollAngle < -TwoPi)
        Globals3D::rollAngle += TwoPi;
    autoMove = false;
    host.SetTimer(Space3DTimer::AutoNavigate, false);
    rollCount = cFlyHomeSteps;
    const double n = std::max(1, cFlyHomeSteps);
    fOfViewStep = (cPerspective - space.FieldOfView) / n;
    rollStep = -Globals3D::rollAngle / n;
    shiftStep = Globals3D::shiftSpaceDelta / n;
    shiftXDelta = space.Camera().Position().X / n;
    radiusStep = (Globals3D::cameraRadius - Globals3D::HomeRadius) / n;
    cylStep = Globals3D::cameraAngle / n;
    host.FlyButton(false);
    host.SetTimer(Space3DTimer::GoToOrigin, true);
}

void Space3DScene::tmrGoToOrigin_Action()
{
    if (rollCount > 0) {
        space.Objects().Roll(rollStep);
        if (Globals3D::lightAx3D)
            Globals3D::lightAx3D->Roll(-rollStep);
        Globals3D::shiftSpaceDelta -= shiftStep;
        space.Camera().SetPositionX(space.Camera().Position().X - shiftXDelta);
        Globals3D::cameraRadius -= radiusStep;
        Globals3D::CameraPosition(space, -1);
        Globals3D::cameraAngle -= cylStep;
        space.Camera().Pitch(-cylStep);
        updateFloodLight();
        space.FieldOfView = int(space.FieldOfView + fOfViewStep);
        --rollCount;
        space.Update();
        return;
    }
    host.SetTimer(Space3DTimer::GoToOrigin, false);
    Globals3D::rollAngle = 0;
    Globals3D::shiftSpaceDelta = 0;
    space.FieldOfView = cPerspective;
    const int m = std::max(1, cFlyToSelSteps);
    rollCount = m;
    const Vector3D marker = Globals3D::objSel ? Globals3D::objSel->Position() : Vector3D{};
    radiusStep = ((Globals3D::HomeRadius - marker.Z) - 5) / m;
    if (cPerspective > 80)
        cPerspective = 80;
    fOfViewStep = double(80 - cPerspective) / m;
    Globals3D::cameraRadius = Globals3D::HomeRadius;
    Globals3D::CameraPosition(space, -1);
    space.Camera().SetPositionX(0);
    shiftXDelta = marker.X / m;
    shiftYDelta = marker.Y / m;
    space.Update();
    host.SetTimer(Space3DTimer::GoToObject, true);
}

void Space3DScene::tmrGoToObject_Action()
{
    if (cSelection == -1)
        return;
    if (rollCount > 0) {
        space.Camera().SetPositionX(space.Camera().Position().X + shiftXDelta);
        Globals3D::shiftSpaceDelta += shiftYDelta;
        Globals3D::cameraRadius -= radiusStep;
        Globals3D::CameraPosition(space, -1);
        space.FieldOfView = int(space.FieldOfView + fOfViewStep);
        updateFloodLight();
        space.Update();
        --rollCount;
        return;
    }
    host.SetTimer(Space3DTimer::GoToObject, false);
    space.FieldOfView = 80;
    space.Update();
    host.FlyButton(true);
}

void Space3DScene::tmrAutoNavigate_Action()
{
    if (!autoMove)
        return;
    Globals3D::cameraAngle += cCameraStep;
    Globals3D::rollAngle += cLightStep;
    wrapAngles();
    Globals3D::CameraPosition(space, -1);
    space.Camera().Pitch(cCameraStep);
    space.Objects().Roll(cLightStep);
    if (Globals3D::lightAx3D)
        Globals3D::lightAx3D->Roll(-cLightStep);
    const Vector3D cam = space.Camera().Position();
    Globals3D::FloodWay = {cam.X, -cam.Y, -cam.Z};
    space.FloodDirection = Globals3D::FloodWay;
    updateFloodLight();
    space.Update();
}

void Space3DScene::tmrSelAnimation_Action()
{
    if (!Globals3D::objSel || !Globals3D::objSel->Visible())
        return;
    if (cSelectionScale > cScale + 0.5 || cSelectionScale < cScale + 0.05)
        cSelectionPulse = -cSelectionPulse;
    cSelectionScale += cSelectionPulse;
    Globals3D::objSel->SetScale(cSelectionScale);
    space.Update();
}

void Space3DScene::ShowColours(bool on)
{
    Group3D& objects = space.Objects();
    for (int k = Globals3D::spCount; k < objects.Count(); ++k)
        objects.RawItem(k)->SetVisible(on);
    ColorsDisplayed = on;
    space.Update();
}

void Space3DScene::HideBounds()
{
    if (cBounds)
        cBounds->SetVisible(false);
    for (const auto& cell : Globals3D::boundsParts)
        if (cell)
            cell->SetVisible(false);
    space.Update();
}

bool Space3DScene::ShowRange(bool show)
{
    if (ActiveRange.isEmpty())
        return false;
    Group3D& objects = space.Objects();
    std::vector<bool> inRange(size_t(std::max(0, objects.Count() - Globals3D::spCount)), false);
    for (int row : ActiveRange)
        if (row >= 0 && size_t(row) < inRange.size())
            inRange[size_t(row)] = true;
    for (int k = Globals3D::spCount; k < objects.Count(); ++k)
        objects.RawItem(k)->SetVisible(show ? bool(inRange[size_t(k - Globals3D::spCount)]) : ColorsDisplayed);
    space.Update();
    return true;
}
