// Generates the shipped "Colour Systems" folder from open data:
//   - the handbook tables "velkorbuch K/N/Z.bcs" from the characterization data FOGRA39L
//     (coated), FOGRA29L (uncoated) and TR002 (newsprint) of icc-profiles-free;
//   - the CMYK conversion tables "tvrcmyk2labZJX.bcs" and "tvrcmyk2labKZQ.bcs" from a model
//     of the coated data (an ICC profile made by ArgyllCMS colprof, evaluated by LittleCMS);
//   - a starter library: reference charts of argyll-ref, X11 and CSS colour names, a CIELAB
//     atlas, a CMYK chart, the FOGRA charts and an RGB chart, each with an info text and an
//     artwork picture, added to a fresh groups.xml by the library's own import.
// Every .bcs file is written by the program's own import and file writer.
//
// Usage: tavorin_datagen --data <data folder> --model <model .icc> --info <info texts folder>
//                        --work <empty scratch folder>

#include "Artwork.h"
#include "PrintModel.h"
#include "Sources.h"
#include "TableLayout.h"

#include "colour/ColorEngineSetup.h"
#include "systems/BcsFile.h"
#include "systems/CSFiles.h"
#include "systems/CSFilesReaders.h"
#include "systems/GroupsManager.h"
#include "systems/SystemsPrompts.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

namespace {

bool failed = false;

void fail(const QString& text)
{
    std::fprintf(stderr, "tavorin_datagen: %s\n", qPrintable(text));
    failed = true;
}

bool writeText(const QString& path, const QString& text)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(text.toUtf8());
    return f.commit();
}

// Writes the text colour file and converts it with the program's import.
bool convert(const TextColourFile& f, const QString& textFolder, const QString& destination)
{
    if (!f.ok()) {
        fail(f.error);
        return false;
    }
    const QString source = textFolder + u'/' + f.fileName();
    if (!writeText(source, f.lines.join(u'\n') + u'\n')) {
        fail(QStringLiteral("cannot write %1").arg(source));
        return false;
    }
    const CSFiles::ConversionResult r = CSFiles::ConvertToBinary(source, destination);
    if (!r.ok) {
        fail(QStringLiteral("import of %1 failed: %2").arg(source, r.error));
        return false;
    }
    if (r.records != f.lines.size() || r.cutNames > 0) {
        fail(QStringLiteral("import of %1 gave %2 records for %3 lines").arg(source).arg(r.records).arg(f.lines.size()));
        return false;
    }
    return true;
}

// The info text of a system: the hand-written text of datagen/info with "{count}" replaced.
bool writeInfo(const QString& infoFolder, const QString& baseName, qsizetype count, const QString& target)
{
    QFile in(infoFolder + u'/' + baseName + QStringLiteral(".txt"));
    if (!in.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("no info text %1").arg(in.fileName()));
        return false;
    }
    QString text = QString::fromUtf8(in.readAll());
    text.replace(QStringLiteral("{count}"), QString::number(count));
    if (!writeText(target, text)) {
        fail(QStringLiteral("cannot write %1").arg(target));
        return false;
    }
    return true;
}

bool writeConversionTable(const QString& path, const QString& baseName, bool grid, const PrintModel& model)
{
    const int size = grid ? TableLayout::GridTableSize : TableLayout::MainTableSize;
    std::vector<BcsFile::TableRecord> records;
    records.reserve(size);
    for (int p = 0; p < size; ++p) {
        const TableLayout::Nominal n = grid ? TableLayout::GridPosition(p) : TableLayout::MainPosition(p);
        double L = 0, a = 0, b = 0;
        if (n.read) model.CMYKToLab(n.c, n.m, n.y, n.k, L, a, b);
        records.push_back({static_cast<float>(L), static_cast<float>(a), static_cast<float>(b)});
    }
    QString error;
    // Tag "fog": a CMYK print table, which the registry never lists.
    if (!BcsFile::WriteTable(path, QStringLiteral("fog"), baseName, size, records, true, &error)) {
        fail(QStringLiteral("cannot write %1: %2").arg(path, error));
        return false;
    }
    return true;
}

}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser cl;
    cl.addHelpOption();
    cl.addOption({QStringLiteral("data"), QStringLiteral("data folder to fill"), QStringLiteral("folder")});
    cl.addOption({QStringLiteral("model"), QStringLiteral("CMYK model profile"), QStringLiteral("icc")});
    cl.addOption({QStringLiteral("info"), QStringLiteral("folder of the info texts"), QStringLiteral("folder")});
    cl.addOption({QStringLiteral("work"), QStringLiteral("empty scratch folder"), QStringLiteral("folder")});
    cl.process(app);
    const QString dataDir = QDir(cl.value(QStringLiteral("data"))).absolutePath();
    const QString infoDir = QDir(cl.value(QStringLiteral("info"))).absolutePath();
    const QString workDir = QDir(cl.value(QStringLiteral("work"))).absolutePath();
    if (!cl.isSet(QStringLiteral("data")) || !cl.isSet(QStringLiteral("model")) || !cl.isSet(QStringLiteral("info")) ||
        !cl.isSet(QStringLiteral("work"))) {
        cl.showHelp(2);
    }

    // Any question or message of the library means something unexpected: stop with it.
    SystemsPrompts::Get().message = [](const QString& title, const QString& text) { fail(title + QStringLiteral(": ") + text); };
    SystemsPrompts::Get().askDuplicate = [](const QString&, const QString& message, const QString&) {
        fail(QStringLiteral("duplicate in the library: ") + message);
        return SystemsPrompts::DuplicateAnswer::Cancel;
    };

    ColorEngineSetup::BuildCMYKSTEPS();
    CSFiles::InstallColourEngine();

    PrintModel model;
    QString error;
    if (!model.Open(cl.value(QStringLiteral("model")), &error)) {
        fail(error);
        return 1;
    }
    const LabToSRGB srgb;

    const QString csDir = dataDir + QStringLiteral("/Colour Systems");
    const QString textDir = workDir + QStringLiteral("/text");
    const QString stageDir = workDir + QStringLiteral("/stage");
    QDir(csDir).removeRecursively();
    for (const QString& d : {csDir, csDir + QStringLiteral("/Info"), textDir, stageDir}) QDir().mkpath(d);

    const QString icc = DataPaths::IccFolder();
    const QString ref = DataPaths::ArgyllRef();

    // Handbook tables: loaded at start-up by their file names, never listed in the library.
    // Each holds the patches printable under its condition's total area coverage: coated
    // 330 %, uncoated 300 %, newsprint 260 %.
    struct Handbook { const char* base; const char* ti3; int maxCoverage; };
    for (const Handbook& h : {Handbook{"velkorbuch K", "FOGRA39L.ti3", 330}, Handbook{"velkorbuch N", "FOGRA29L.ti3", 300},
                              Handbook{"velkorbuch Z", "TR002.ti3", 260}}) {
        const QString base = QString::fromLatin1(h.base);
        const TextColourFile f = MakeHandbook(icc + u'/' + QLatin1String(h.ti3), base, srgb, h.maxCoverage);
        if (!convert(f, textDir, csDir + u'/' + base + QStringLiteral(".bcs"))) continue;
        writeInfo(infoDir, base, f.lines.size(), csDir + QStringLiteral("/Info/") + base + QStringLiteral(".txt"));
        if (!WriteArtwork(f.swatches, csDir + QStringLiteral("/Info/") + base + QStringLiteral(".jpg")))
            fail(QStringLiteral("cannot write the artwork of %1").arg(base));
    }

    writeConversionTable(csDir + QStringLiteral("/tvrcmyk2labZJX.bcs"), QStringLiteral("tvrcmyk2labZJX"), false, model);
    writeConversionTable(csDir + QStringLiteral("/tvrcmyk2labKZQ.bcs"), QStringLiteral("tvrcmyk2labKZQ"), true, model);

    // The starter library.
    std::vector<TextColourFile> systems;
    systems.push_back(MakeReferenceChart(ref + QStringLiteral("/ColorChecker.cie"), QStringLiteral("Referenztafel A24"), srgb));
    systems.push_back(MakeReferenceChart(ref + QStringLiteral("/ColorCheckerPassport.cie"), QStringLiteral("Referenztafel B50"), srgb));
    systems.push_back(MakeReferenceChart(ref + QStringLiteral("/QPcard_202.cie"), QStringLiteral("Referenztafel C35"), srgb));
    systems.push_back(MakeReferenceChart(ref + QStringLiteral("/SpyderChecker24.cie"), QStringLiteral("Referenztafel D24"), srgb));
    systems.push_back(MakeReferenceChart(ref + QStringLiteral("/SpyderChecker.cie"), QStringLiteral("Referenztafel E48"), srgb));
    systems.push_back(MakeX11Names(DataPaths::X11RgbTxt(), QStringLiteral("X11 Farbnamen")));
    systems.push_back(MakeCssNames(QStringLiteral("CSS Farbnamen")));
    systems.push_back(MakeLabAtlas(QStringLiteral("CIELAB Atlas"), srgb));
    systems.push_back(MakeCmykChart(QStringLiteral("CMYK Tafel Kunstdruck"), model, srgb));
    systems.push_back(MakeStandardChart(icc + QStringLiteral("/FOGRA39L.ti3"), QStringLiteral("FOGRA39L Kunstdruck"), srgb));
    systems.push_back(MakeStandardChart(icc + QStringLiteral("/FOGRA29L.ti3"), QStringLiteral("FOGRA29L Naturpapier"), srgb));
    systems.push_back(MakeRgbChart(QStringLiteral("RGB Web-Tafel"), [](int r, int g, int b, double& L, double& A, double& B) {
        CSFiles::RgbToLab(r, g, b, L, A, B);
    }));

    QStringList staged;
    for (const TextColourFile& f : systems) {
        const QString bcs = stageDir + u'/' + f.baseName + QStringLiteral(".bcs");
        if (!convert(f, textDir, bcs)) continue;
        writeInfo(infoDir, f.baseName, f.lines.size(), stageDir + u'/' + f.baseName + QStringLiteral(".txt"));
        if (!WriteArtwork(f.swatches, stageDir + u'/' + f.baseName + QStringLiteral(".jpg")))
            fail(QStringLiteral("cannot write the artwork of %1").arg(f.baseName));
        staged << bcs;
    }
    if (failed) return 1;

    // A fresh library made by the library's own import.
    CSFiles::xparent = dataDir;
    CSFiles::CSystemsFolder = csDir;
    GroupsManager::LoadGroups();
    if (GroupsManager::xgroups().size() < 4) {
        fail(QStringLiteral("the default library could not be made"));
        return 1;
    }
    for (const QString& bcs : staged) {
        if (GroupsManager::AddBCSToLibrary(bcs) != GroupsManager::AddResult::Added)
            fail(QStringLiteral("%1 was not added to the library").arg(bcs));
    }
    if (!GroupsManager::SaveGroups()) fail(QStringLiteral("cannot save groups.xml"));
    return failed ? 1 : 0;
}
