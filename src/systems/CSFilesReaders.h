#pragma once
#include "colour/CMYKToLabColor.h"
#include "colour/CSFilesTables.h"
#include "colour/CompleteColor.h"
#include "colour/EasyColor.h"
#include "systems/BcsFile.h"

#include <QString>
#include <optional>
#include <vector>

// Reading colour-system files into colour objects and the print tables at start-up.
namespace CSFiles {

// Why a record's values are no colour's (BcsFile::IsLabValue), in German and without the
// file's name: "enthält keine gültigen L*a*b*-Werte: die Farbe „Rot“ (Nr. 3) hat L* nan, a* 0,
// b* 0". A table record has no colour name.
QString ImpossibleValuesText(qint64 index, float L, float a, float b,
                             const std::optional<QString>& colourName = std::nullopt);
// True when every record holds values a colour can have. Otherwise the file's colours are not
// used (the scan offers no such system, the readers give no colours) and the file is noted.
bool ColoursUsable(const QString& path, const std::vector<BcsFile::Record>& records);
// Notes a system file whose last record is cut short (every reader drops that record).
void NoteCutRecord(const QString& path);
// A cut last record the caller tells of in a message of its own: neither the readers nor the
// scan tell it again this run.
void CutRecordTold(const QString& path);

// Full colour records. No file given: the array keeps its content. A file that cannot be
// read, or one with values no colour has, leaves the array empty. An incomplete last record
// is dropped.
void ReadSystemToArray(const QString& file, std::vector<CompleteColor>& colours);
// Light records. The array is emptied first, also when no file is given.
void ReadSystemToArray(const QString& file, std::vector<EasyColor>& colours);

// The five print tables from "Colour Systems" inside xparent: the two CMYK-to-Lab tables
// and the three handbook tables. A missing file leaves its table empty; a damaged one is noted.
void ReadCMYKTavorinValues();
// A conversion table that holds fewer than `entries` records (the positions the engine looks
// up) or is cut inside a record is used as far as it goes and noted.
void ReadCMYKConversionBook(const QString& fileName, std::vector<CMYKToLabColor>& table, size_t entries = 0);
void ReadCMYKBook(const QString& fileName, std::vector<HandbookPatch>& table);

// RGB to L*a*b* through CompleteColor in the working space in force; installed as
// CSFiles::RgbToLab by InstallColourEngine.
void RgbToLabThroughEngine(double r, double g, double b, double& L, double& A, double& B);
void InstallColourEngine();

}
