#pragma once
#include "platform/scene3d/Scene3D.h"
#include "space3d/color3DSystem.h"

#include <array>
#include <memory>

// The loaded system, the view's settings and the working state of selections, flights and
// overlays of one 3D scene (a member of Space3DScene, gone with its window). The settings are
// set to their defaults each time the 3D window opens (Space3DScene::spaceOpen) and never
// stored; the options window changes them while the window is open.
struct Current3DAttributes {
    std::unique_ptr<color3DSystem> _3D_System;
    int32_t cStart = 0;       // object index of the first colour object plus one
    int32_t cCount = 0;       // last colour row
    int32_t cSelection = 0;   // object index of the selected colour, -1 none
    std::shared_ptr<Group3D> cSystem3D;
    std::shared_ptr<Group3D> cSelections;
    std::shared_ptr<Group3D> cBounds;
    std::array<std::shared_ptr<Group3D>, 4> cHarmonies;   // 0 hue, 1 lightness, 2 chroma
    int32_t cHarmoniesShow = 0;
    double cScale = 0;
    double cSelectionScale = 0;
    double cSelectionPulse = 0;
    int32_t cSelShape = 0;            // marker: 0 box, 1 sphere
    int32_t cFillStyle = 0;           // 0 filled, 1 wireframe
    bool cShowCoordinates = false;
    int32_t cPerspective = 0;         // field of view, degrees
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

    // Sets Scale of every member of the group.
    static void ObjectsScale(Group3D& group, double value);
};
