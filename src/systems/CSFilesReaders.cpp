#include "systems/CSFilesReaders.h"

#include "systems/BcsFile.h"
#include "systems/CSFiles.h"

namespace CSFiles {

void ReadSystemToArray(const QString& file, std::vector<CompleteColor>& colours)
{
    CompleteColor working;
    if (file.isEmpty())
        return;
    colours.clear();
    std::vector<BcsFile::Record> records;
    if (BcsFile::ReadFile(file, records) != BcsFile::ReadStatus::Ok)
        return;
    colours.reserve(records.size());
    for (const BcsFile::Record& r : records) {
        working.SetTo(QStringLiteral("L*a*b*"), double(r.L), double(r.a), double(r.b), r.name);
        colours.push_back(working.FireClone());
    }
}

void ReadSystemToArray(const QString& file, std::vector<EasyColor>& colours)
{
    colours.clear();
    if (file.isEmpty())
        return;
    std::vector<BcsFile::Record> records;
    if (BcsFile::ReadFile(file, records) != BcsFile::ReadStatus::Ok)
        return;
    colours.reserve(records.size());
    for (const BcsFile::Record& r : records)
        colours.emplace_back(double(r.L), double(r.a), double(r.b), r.name);
}

static QString tablePath(const QString& fileName)
{
    if (xparent.isEmpty())
        return {};
    return xparent + QStringLiteral("/Colour Systems/") + fileName;
}

void ReadCMYKConversionBook(const QString& fileName, std::vector<CMYKToLabColor>& table)
{
    const QString path = tablePath(fileName);
    if (path.isEmpty())
        return;
    table.clear();
    std::vector<BcsFile::TableRecord> records;
    if (BcsFile::ReadTable(path, records) != BcsFile::ReadStatus::Ok)
        return;
    table.reserve(records.size());
    for (const auto& r : records)
        table.emplace_back(double(r[0]), double(r[1]), double(r[2]));
}

void ReadCMYKBook(const QString& fileName, std::vector<EasyColor>& table)
{
    const QString path = tablePath(fileName);
    if (path.isEmpty())
        return;
    table.clear();
    std::vector<BcsFile::Record> records;
    if (BcsFile::ReadFile(path, records) != BcsFile::ReadStatus::Ok)
        return;
    table.reserve(records.size());
    for (const BcsFile::Record& r : records)
        table.emplace_back(double(r.L), double(r.a), double(r.b), r.name);
}

void ReadCMYKTavorinValues()
{
    ReadCMYKConversionBook(QStringLiteral("tvrcmyk2labZJX.bcs"), CMYK2LabValues);
    ReadCMYKConversionBook(QStringLiteral("tvrcmyk2labKZQ.bcs"), CMYK2LabValuesAux);
    ReadCMYKBook(QStringLiteral("velkorbuch K.bcs"), Lab2CMYKArrayK);
    ReadCMYKBook(QStringLiteral("velkorbuch N.bcs"), Lab2CMYKArrayN);
    ReadCMYKBook(QStringLiteral("velkorbuch Z.bcs"), Lab2CMYKArrayZ);
    InstallColourEngine();
}

void RgbToLabThroughEngine(double r, double g, double b, double& L, double& A, double& B)
{
    CompleteColor c;
    c.SetTo(QStringLiteral("RGB"), r, g, b, QString());
    L = c.L();
    A = c.a;
    B = c.b;
}

void InstallColourEngine()
{
    if (!RgbToLab)
        RgbToLab = &RgbToLabThroughEngine;
}

}
