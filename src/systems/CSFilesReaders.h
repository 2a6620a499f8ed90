#pragma once
#include "colour/CMYKToLabColor.h"
#include "colour/CSFilesTables.h"
#include "colour/CompleteColor.h"
#include "colour/EasyColor.h"

#include <QString>
#include <vector>

// Reading colour-system files into colour objects and the print tables at start-up.
namespace CSFiles {

// Full colour records. No file given: the array keeps its content. A file that cannot be
// read leaves the array empty. An incomplete last record is dropped.
void ReadSystemToArray(const QString& file, std::vector<CompleteColor>& colours);
// Light records. The array is emptied first, also when no file is given.
void ReadSystemToArray(const QString& file, std::vector<EasyColor>& colours);

// The five print tables from "Colour Systems" inside xparent: the two CMYK-to-Lab tables
// and the three handbook tables. A missing file leaves its table empty.
void ReadCMYKTavorinValues();
void ReadCMYKConversionBook(const QString& fileName, std::vector<CMYKToLabColor>& table);
void ReadCMYKBook(const QString& fileName, std::vector<HandbookPatch>& table);

// RGB to L*a*b* through CompleteColor in the working space in force; installed as
// CSFiles::RgbToLab by InstallColourEngine.
void RgbToLabThroughEngine(double r, double g, double b, double& L, double& A, double& B);
void InstallColourEngine();

}
