#include "space3d/Globals3D.h"
#include "platform/text/LineSplitter.h"

#include <QDir>

namespace Globals3D {

QStringList Cylinder3D;
QStringList Coordinates3D;
QStringList LightAx3D;
bool CylinderIsBuilded = false;
int CylinderBuildCount = 0;
bool harmoniesStarted = false;
int harmoniesSys = -1;
int harmoniesCol = -1;
QVector<int> ActiveRange;
bool rangeStarted = false;
int rangeSys = -1;

void Load3DModels(const QString& programFolder)
{
    const QDir models(QDir(programFolder).filePath(QStringLiteral("3DModels")));
    const auto read = [&](const char* name, QStringList& into) {
        QStringList lines;
        if (models.exists() && LineSplitter::ReadLines(models.filePath(QLatin1String(name)), lines))
            into = lines;
    };
    read("3DCylinder.txt", Cylinder3D);
    read("3DCoordinates.txt", Coordinates3D);
    read("3DLightAx.txt", LightAx3D);
}

void BuildBoundsCylinder()
{
    if (CylinderIsBuilded)
        return;
    ++CylinderBuildCount;
    CylinderIsBuilded = true;
}

}
