#pragma once
#include "colour/CMYKToLabColor.h"
#include "colour/EasyColor.h"
#include <QString>
#include <vector>

// The storage of the colour-system file layer that the colour engine reads. The file
// layer fills it at start-up (and adds its operations to this namespace).
namespace CSFiles {

// The program folder, root of every data file beside the program.
extern QString xparent;
// The "Colour Systems" folder inside it.
extern QString CSystemsFolder;
// Text encoding of colour names.
extern QString sysEncoding;

// CMYK to L*a*b*: the chart table and the grid table (12^4 entries).
extern std::vector<CMYKToLabColor> CMYK2LabValues;
extern std::vector<CMYKToLabColor> CMYK2LabValuesAux;

// A patch of a CMYK handbook: its L*a*b* and its name (the handbook searches read nothing else).
struct HandbookPatch {
    double L = 0;
    double a = 0;
    double b = 0;
    QString Name;
};

// Handbook tables of the paper grades K (coated), N (uncoated), Z (newspaper).
// Entry names carry C, M, Y, K at characters 8-10, 11-13, 14-16, 17-19 (from 1).
extern std::vector<HandbookPatch> Lab2CMYKArrayK;
extern std::vector<HandbookPatch> Lab2CMYKArrayN;
extern std::vector<HandbookPatch> Lab2CMYKArrayZ;

} // namespace CSFiles
