#include "colour/CSFilesTables.h"

namespace CSFiles {

QString xparent;
QString CSystemsFolder;
QString sysEncoding = QStringLiteral("UTF-8");

std::vector<CMYKToLabColor> CMYK2LabValues;
std::vector<CMYKToLabColor> CMYK2LabValuesAux;

std::vector<EasyColor> Lab2CMYKArrayK;
std::vector<EasyColor> Lab2CMYKArrayN;
std::vector<EasyColor> Lab2CMYKArrayZ;

} // namespace CSFiles
