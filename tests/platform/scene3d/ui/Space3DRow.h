/*
 * Builds a fixed test scene of four boxes read from model text, three translucent and one opaque,
 * all in one group that is rolled and then yawed. The group is placed in a Space3D with the camera
 * at z 6 and a grey sky. Tests reach each box through the array to hide or show it.
 */
#pragma once
#include "platform/scene3d/Scene3D.h"

#include <QColor>
#include <QString>
#include <memory>

// Three translucent boxes in a row, each sharing a wall with its neighbour, before an opaque one.
struct Space3DRow {
    Space3D space;
    std::shared_ptr<Group3D> group = std::make_shared<Group3D>();
    std::shared_ptr<Object3D> boxes[4];
    Space3DRow()
    {
        const auto box = [](double x, const char* colour, bool translucent) {
            auto o = std::make_shared<Object3D>();
            o->AddShapeFromString(QStringLiteral("3DMetafile ( 1 6 Stream tableofcontents13> ) Container ( ")
                                  + (translucent ? QStringLiteral("TransparencyColor ( .35 .35 .35 ) ") : QString())
                                  + QStringLiteral("Box ( 0 0 1 1 0 0 0 1 0 %1 -0.5 -0.5 ) AttributeSet ( ) DiffuseColor ( ").arg(x)
                                  + QLatin1String(colour) + QStringLiteral(" ) )"));
            o->SetRenderBackFaces(true);
            return o;
        };
        boxes[0] = box(-1.5, "1 0 0", true);
        boxes[1] = box(-0.5, "0 1 0", true);
        boxes[2] = box(0.5, "0 0 1", true);
        boxes[3] = box(-1, "1 1 0", false);
        // Set after the shape is read: 0.6 up and 1.5 farther from the camera than the row.
        boxes[3]->SetPosition({0, 0.6, -1.5});
        for (const auto& b : boxes)
            group->Append(b);
        // Roll comes before yaw; turns compose by matrix multiplication, so swapping them changes
        // the picture.
        group->Roll(0.3);
        group->Yaw(0.5);
        space.Objects().Append(group);
        space.Camera().SetPosition({0, 0, 6});
        space.SkyColor = QColor(40, 40, 40);
    }
};
