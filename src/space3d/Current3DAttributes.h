#pragma once
#include "platform/scene3d/Scene3D.h"
#include "space3d/color3DSystem.h"

#include <array>
#include <memory>

// The loaded system, the view's settings and the working state of selections, flights and
// overlays. The settings are set to their defaults each time the 3D window opens
// (Space3DScene::spaceOpen) and never stored.
namespace Current3DAttributes {

extern std::unique_ptr<color3DSystem> _3D_System;
extern int32_t cStart;       // object index of the first colour object plus one
extern int32_t cCount;       // last colour row
extern int32_t cSelection;   // object index of the selected colour, -1 none
extern std::shared_ptr<Group3D> cSystem3D;
extern std::shared_ptr<Group3D> cSelections;
extern std::shared_ptr<Group3D> cBounds;
extern std::array<std::shared_ptr<Group3D>, 4> cHarmonies;   // 0 hue, 1 lightness, 2 chroma
extern int32_t cHarmoniesShow;
extern double cScale;
extern double cSelectionScale;
extern double cSelectionPulse;
extern int32_t cSelShape;            // marker: 0 box, 1 sphere
extern int32_t cFillStyle;           // 0 filled, 1 wireframe
extern bool cShowCoordinates;
extern int32_t cPerspective;         // field of view, degrees
extern bool cAllowColouredSelections;
extern bool cAllowMoreSelections;
extern bool cAutoNavigate;
extern bool autoMove;
extern double cCameraStep;
extern double cLightStep;
extern int32_t cFlyHomeSteps;
extern int32_t cFlyToSelSteps;
extern int32_t rollCount;
extern double fOfViewStep, rollStep, shiftStep, shiftXDelta, shiftYDelta, radiusStep, cylStep;

// Sets Scale of every member of the group.
void ObjectsScale(Group3D& group, double value);

}
