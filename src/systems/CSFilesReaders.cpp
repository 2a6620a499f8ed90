#include "systems/CSFilesReaders.h"

#include "systems/BcsFile.h"
#include "systems/CSFiles.h"
#include "systems/SystemsLibrary.h"
#include "systems/SystemsPrompts.h"

#include "colour/ColorEngineSetup.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QThread>

namespace CSFiles {

namespace {
// The noted lines and what was noted this run, kept under a lock: the whole-group comparison
// reads system files on a worker.
struct Problems {
    QMutex lock;
    QStringList lines;
    QSet<QString> noted;
};
Problems& problems()
{
    static Problems p;
    return p;
}

const QString cutRecord = QStringLiteral("ist gekürzt; der letzte, unvollständige Eintrag fehlt");

// What was noted of a file: its path and the problem.
QString problemKey(const QString& path, const QString& what)
{
    return QFileInfo(path).absoluteFilePath() + u'\n' + what;
}

// Reads a system's records and notes what is wrong with its file.
BcsFile::ReadStatus readNoting(const QString& path, std::vector<BcsFile::Record>& records)
{
    qint64 dropped = 0;
    const BcsFile::ReadStatus status = BcsFile::ReadFile(path, records, nullptr, &dropped);
    if (status != BcsFile::ReadStatus::Ok)
        NoteDataProblem(path, QStringLiteral("kann nicht gelesen werden"));
    else if (dropped > 0)
        NoteCutRecord(path);
    return status;
}

// Reads a system's records for the tools: none when the file cannot be read or holds values
// no colour has.
bool readColours(const QString& path, std::vector<BcsFile::Record>& records)
{
    const bool ok = readNoting(path, records) == BcsFile::ReadStatus::Ok && ColoursUsable(path, records);
    ReportDataProblems();
    if (!ok)
        records.clear();
    return ok;
}
}

// Each problem of a file is told once a run: reopening the file or scanning the folder again
// does not repeat the message.
void NoteDataProblem(const QString& path, const QString& what)
{
    const QString key = problemKey(path, what);
    const QMutexLocker locked(&problems().lock);
    if (problems().noted.contains(key))
        return;
    problems().noted.insert(key);
    problems().lines << QStringLiteral("„%1“ %2").arg(QFileInfo(path).fileName(), what);
}

void CutRecordTold(const QString& path)
{
    const QMutexLocker locked(&problems().lock);
    problems().noted.insert(problemKey(path, cutRecord));
}

QString ImpossibleValuesText(qint64 index, float L, float a, float b, const std::optional<QString>& colourName)
{
    auto number = [](float v) { return QString::number(static_cast<double>(v)); };
    const QString colour = colourName ? QStringLiteral(" „%1“").arg(*colourName) : QString();
    return QStringLiteral("enthält keine gültigen L*a*b*-Werte: die Farbe%1 (Nr. %2) hat L* %3, a* %4, b* %5")
        .arg(colour)
        .arg(index + 1)
        .arg(number(L), number(a), number(b));
}

bool ColoursUsable(const QString& path, const std::vector<BcsFile::Record>& records)
{
    const qint64 i = BcsFile::FirstImpossibleRecord(records);
    if (i < 0)
        return true;
    const BcsFile::Record& r = records[size_t(i)];
    NoteDataProblem(path, ImpossibleValuesText(i, r.L, r.a, r.b, r.name) +
                              QStringLiteral("; ihre Farben werden nicht angeboten"));
    return false;
}

void NoteCutRecord(const QString& path) { NoteDataProblem(path, cutRecord); }

QStringList TakeDataProblems()
{
    QStringList out;
    const QMutexLocker locked(&problems().lock);
    out.swap(problems().lines);
    return out;
}

void ReportDataProblems()
{
    // Told on the user-interface thread (a worker's findings wait for its next report there),
    // and not while a change of the library is open or being announced: when it ends.
    const QCoreApplication* app = QCoreApplication::instance();
    if ((app && QThread::currentThread() != app->thread()) || SystemsLibrary::InChange())
        return;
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
    if (!readColours(file, records))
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
    if (!readColours(file, records))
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

void ReadCMYKConversionBook(const QString& fileName, std::vector<CMYKToLabColor>& table, size_t entries)
{
    const QString path = tablePath(fileName);
    if (path.isEmpty())
        return;
    table.clear();
    std::vector<BcsFile::TableRecord> records;
    qint64 dropped = 0;
    if (BcsFile::ReadTable(path, records, nullptr, &dropped) != BcsFile::ReadStatus::Ok || records.empty()) {
        NoteDataProblem(path, QStringLiteral("kann nicht gelesen werden; CMYK-Werte und Druckvorschauen fehlen"));
        return;
    }
    if (BcsFile::FirstImpossibleRecord(records) >= 0) {
        noteImpossibleValues(path);
        return;
    }
    // A table cut short still holds its first entries where they belong: they are used, and
    // the positions beyond its end fall back to the plain complement of the inks.
    if (records.size() < entries)
        NoteDataProblem(path, QStringLiteral("ist unvollständig: %1 von %2 Einträgen; die übrigen CMYK-Werte werden "
                                             "nur geschätzt")
                                  .arg(records.size())
                                  .arg(entries));
    else if (dropped > 0)
        NoteCutRecord(path);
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
    if (BcsFile::FirstImpossibleRecord(records) >= 0) {
        noteImpossibleValues(path);
        return;
    }
    table.reserve(records.size());
    for (const BcsFile::Record& r : records)
        table.push_back({double(r.L), double(r.a), double(r.b), r.name});
}

void ReadCMYKTavorinValues()
{
    ReadCMYKConversionBook(QStringLiteral("tvrcmyk2labZJX.bcs"), CMYK2LabValues,
                           ColorEngineSetup::ConversionTableEntries[0]);
    ReadCMYKConversionBook(QStringLiteral("tvrcmyk2labKZQ.bcs"), CMYK2LabValuesAux,
                           ColorEngineSetup::ConversionTableEntries[1]);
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
