#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

// Module state of the 3D colour space shared with start-up, the launcher and the harmony tool.
namespace Globals3D {

// Reads the model texts "3DCylinder.txt", "3DCoordinates.txt" and "3DLightAx.txt" from the
// folder "3DModels" of the program folder; a missing folder or file is skipped.
void Load3DModels(const QString& programFolder);
extern QStringList Cylinder3D;
extern QStringList Coordinates3D;
extern QStringList LightAx3D;

// Builds the bounds cylinder once per run (only while CylinderIsBuilded is false).
void BuildBoundsCylinder();
extern bool CylinderIsBuilded;
extern int CylinderBuildCount;   // how often it was built this run

// Ties between the harmony and 3D tools: -1 for none.
extern bool harmoniesStarted;
extern int harmoniesSys;
extern int harmoniesCol;

// The colour range shared with the range tool: positions, in the loaded system's colour
// order, of the colours of the active range (the 3D view shows only these while its range
// highlight is on). rangeStarted is true while the 3D window's own range display is on,
// rangeSys the row of its system popup at that moment (-1 for none).
extern QVector<int> ActiveRange;
extern bool rangeStarted;
extern int rangeSys;

}
