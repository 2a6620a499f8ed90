/*
 * Turns each record of a colour-system file into a 3D scene point. One CompleteColor is reused to
 * convert every L*a*b* triple into its display colour, hue and chroma.
 */
#include "space3d/CSFiles3D.h"
#include "colour/CompleteColor.h"
#include "systems/BcsFile.h"

#include <cmath>

namespace CSFiles3D {

void _3D_ReadSystemToMemory(const QString& path, std::vector<colorVector>& points)
{
    if (path.isEmpty())
        return;
    // Clearing comes only after the empty-path check, so only a real path replaces earlier points.
    points.clear();
    std::vector<BcsFile::Record> records;
    if (BcsFile::ReadFile(path, records) != BcsFile::ReadStatus::Ok)
        return;
    points.reserve(records.size());
    CompleteColor work;
    for (const BcsFile::Record& r : records) {
        work.SetTo(QStringLiteral("L*a*b*"), double(r.L), double(r.a), double(r.b), r.name);
        points.emplace_back(double(r.L), double(r.a), double(r.b), work.getRGBColor(), r.name, int32_t(std::trunc(work.H)),
                            int32_t(std::trunc(work.C)));
    }
}

}
