#include "space3d/Current3DAttributes.h"

namespace Current3DAttributes {

std::unique_ptr<color3DSystem> _3D_System;
int32_t cStart = 0;
int32_t cCount = 0;
int32_t cSelection = 0;
std::shared_ptr<Group3D> cSystem3D;
std::shared_ptr<Group3D> cSelections;
std::shared_ptr<Group3D> cBounds;
std::array<std::shared_ptr<Group3D>, 4> cHarmonies;
int32_t cHarmoniesShow = 0;
double cScale = 0;
double cSelectionScale = 0;
double cSelectionPulse = 0;
int32_t cSelShape = 0;
int32_t cFillStyle = 0;
bool cShowCoordinates = false;
int32_t cPerspective = 0;
bool cAllowColouredSelections = false;
bool cAllowMoreSelections = false;
bool cAutoNavigate = false;
bool autoMove = false;
double cCameraStep = 0;
double cLightStep = 0;
int32_t cFlyHomeSteps = 0;
int32_t cFlyToSelSteps = 0;
int32_t rollCount = 0;
double fOfViewStep = 0, rollStep = 0, shiftStep = 0, shiftXDelta = 0, shiftYDelta = 0, radiusStep = 0, cylStep = 0;

void ObjectsScale(Group3D& group, double value)
{
    for (int i = 0; i < group.Count(); ++i)
        group.RawItem(i)->SetScale(value);
    group.Update();
}

}
