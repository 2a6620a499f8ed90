#include "systems/CSFilesReaders.h"

#include "systems/BcsFile.h"
#include "systems/CSFiles.h"
#include "systems/SystemsPrompts.h"

#include <QFileInfo>

namespace CSFiles {

namespace {
QStringList& problems()
{
    static QStringList p;
    return p;
}

// Reads a system's records and notes what is wrong with its file; each file is noted once
// a run, so that reopening it does not repeat the message.
BcsFile::ReadStatus readNoting(const QString& path, std::vector<BcsFile::Record>& records)
{
    static QStringList told;
    qint64 dropped = 0;
    const BcsFile::ReadStatus status = BcsFile::ReadFile(path, records, nullptr, &dropped);
    const bool bad = status != BcsFile::ReadStatus::Ok || dropped > 0;
    if (bad && !told.contains(path)) {
        told << path;
        NoteDataProblem(path, status != BcsFile::ReadStatus::Ok
                                  ? QStringLiteral("kann nicht gelesen werden")
                                  : QStringLiteral("ist gekürzt; der letzte, unvollständige Eintrag fehlt"));
    }
    return status;
}
}

void NoteDataProblem(const QString& path, const QString& what)
{
    const QString line = QStringLiteral("„%1“ %2").arg(QFileInfo(path).fileName(), what);
    if (!problems().contains(line))
        problems() << line;
}

QStringList TakeDataProblems()
{
    QStringList out;
    out.swap(problems());
    return out;
}

void ReportDataProblems()
{
    const QStringList lines = TakeDataProblems();
    if (lines.isEmpty())
        return;
    SystemsPrompts::Message(QStringLiteral("Farbdaten"),
                            QStringLiteral("Nicht alle Farbdaten konnten gelesen werden:\n") + lines.join(u'\n'));
}

void ReadSystemToArray(const QString& file, std::vector<CompleteColor>& colours)
{
    CompleteColor working;
    if (file.isEmpty())
        return;
    colours.clear();
    std::vector<BcsFile::Record> records;
    const bool ok = readNoting(file, records) == BcsFile::ReadStatus::Ok;
    ReportDataProblems();
    if (!ok)
        return;
    colours.reserve(records.size());
    for (const BcsFile::Record& r : records) {
        // A copy shares the texts the colour made (they are formatted on first read).
        working.SetTo(0, double(r.L), double(r.a), double(r.b), r.name);
        colours.push_back(working);
    }
}

void ReadSystemToArray(const QString& file, std::vector<EasyColor>& colours)
{
    colours.clear();
    if (file.isEmpty())
        return;
    std::vector<BcsFile::Record> records;
    const bool ok = readNoting(file, records) == BcsFile::ReadStatus::Ok;
    ReportDataProblems();
    if (!ok)
        return;
    colours.reserve(records.size());
    for (const BcsFile::Record& r : records)
        colours.emplace_back(double(r.L), double(r.a), double(r.b), r.name);
}

// A print table with a value no colour has is not used at all: interpolating through it would
// give colours without values.
static void noteImpossibleValues(const QString& path)
{
    NoteDataProblem(path, QStringLiteral("enthält ungültige Werte; CMYK-Werte und Druckvorschauen fehlen"));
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
    if (BcsFile::ReadTable(path, records) != BcsFile::ReadStatus::Ok || records.empty()) {
        NoteDataProblem(path, QStringLiteral("kann nicht gelesen werden; CMYK-Werte und Druckvorschauen fehlen"));
        return;
    }
    for (const auto& r : records)
        if (!BcsFile::IsLabValue(r[0]) || !BcsFile::IsLabValue(r[1]) || !BcsFile::IsLabValue(r[2])) {
            noteImpossibleValues(path);
            return;
        }
    table.reserve(records.size());
    for (const auto& r : records)
        table.emplace_back(double(r[0]), double(r[1]), double(r[2]));
}

void ReadCMYKBook(const QString& fileName, std::vector<CSFiles::HandbookPatch>& table)
{
    const QString path = tablePath(fileName);
    if (path.isEmpty())
        return;
    table.clear();
    std::vector<BcsFile::Record> records;
    if (readNoting(path, records) != BcsFile::ReadStatus::Ok)
        return;
    for (const BcsFile::Record& r : records)
        if (!BcsFile::IsLabValue(r.L) || !BcsFile::IsLabValue(r.a) || !BcsFile::IsLabValue(r.b)) {
            noteImpossibleValues(path);
            return;
        }
    table.reserve(records.size());
    for (const BcsFile::Record& r : records)
        table.push_back({double(r.L), double(r.a), double(r.b), r.name});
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
