/*
 * Defines the storage the header declares; everything starts empty except the name encoding, which
 * starts as UTF-8.
 */
#include "colour/CSFilesTables.h"

namespace CSFiles {

QString xparent;
QString CSystemsFolder;
QString sysEncoding = QStringLiteral("UTF-8");

std::vector<CMYKToLabColor> CMYK2LabValues;
std::vector<CMYKToLabColor> CMYK2LabValuesAux;

std::vector<HandbookPatch> Lab2CMYKArrayK;
std::vector<HandbookPatch> Lab2CMYKArrayN;
std::vector<HandbookPatch> Lab2CMYKArrayZ;

} // namespace CSFiles
