#pragma once
// A program folder for the tool window tests: the shipped "Colour Systems" copied into a
// private folder, the print tables and the working space loaded, the registry scanned,
// reports saved into the folder without asking and never opened. An empty library keeps only
// the print tables: no colour system, no groups file.
#include "colour/ColorEngineSetup.h"
#include "colour/RGBSpaceConstants.h"
#include "colour/StartColour.h"
#include "platform/dialogs/AppRelated.h"
#include "reports/PDFTVR.h"
#include "systems/CSFiles.h"
#include "systems/CSFilesReaders.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

struct ToolsProgramFolder {
    QTemporaryDir dir;
    QString root;
    QStringList savedReports;
    QStringList viewed;

    enum Library { ShippedLibrary, EmptyLibrary };

    // at: a folder to make the program folder in (a small disk), instead of a private one.
    explicit ToolsProgramFolder(Library library = ShippedLibrary, const QString& at = {})
    {
        root = at.isEmpty() ? dir.path() : at + QStringLiteral("/program");
        const QString from = QStringLiteral(TAVORIN_SOURCE_DIR "/data/Colour Systems");
        const QString to = root + QStringLiteral("/Colour Systems");
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString name = QFileInfo(file).fileName();
            if (library == EmptyLibrary && !name.startsWith(QLatin1String("tvrcmyk2lab"))
                && !name.startsWith(QLatin1String("velkorbuch ")))
                continue;
            const QString target = to + file.mid(from.size());
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::copy(file, target);
        }
        for (const char* sub : {"System Compares", "System Compares/To CMYKTavorin", "System Compares/To RGBTavorin"})
            QDir().mkpath(root + u'/' + QLatin1String(sub));
        CSFiles::xparent = root;
        CSFiles::CSystemsFolder = to;
        AppRelated::SetProgramFolder(root);
        PDFTVR::SetProgramFolder(root);
        StartColour::Reset();
        ColorEngineSetup::BuildCMYKSTEPS();
        CSFiles::ReadCMYKTavorinValues();
        CSFiles::InstallColourEngine();
        RGBSpaceConstants::BuildDefaultProfile(false);
        ColorEngineSetup::SetCalibrationCore();
        CSFiles::sysEncoding = QStringLiteral("UTF-8");
        CSFiles::ScanAllSystems(to);
        PDFTVR::SetSaveDestinationProvider([this](const QString&, const QString& suggested, const QString&) {
            const QString path = root + QStringLiteral("/reports/") + PDFTVR::goodFilename(suggested);
            QDir().mkpath(root + QStringLiteral("/reports"));
            savedReports << path;
            return path;
        });
        PDFTVR::SetViewer([this](const QString& path) { viewed << path; });
    }
    ~ToolsProgramFolder()
    {
        PDFTVR::SetSaveDestinationProvider({});
        PDFTVR::SetViewer({});
    }
};

// A PDF file as written: starts with the PDF header and ends with its end-of-file mark.
inline bool LooksLikePdf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = f.readAll();
    return data.startsWith("%PDF-") && data.trimmed().endsWith("%%EOF");
}

// Runs body on a program folder whose library is empty, in place of the test's own folder, and
// gives the test its shipped library back afterwards. The window W is deleted before and after.
// The old folder goes first: its destructor clears the report hooks that the new one sets.
template <class W, class Body> void WithEmptyLibrary(std::unique_ptr<ToolsProgramFolder>& folder, Body body)
{
    delete W::Existing();
    folder.reset();
    {
        ToolsProgramFolder empty(ToolsProgramFolder::EmptyLibrary);
        body();
        delete W::Existing();
    }
    folder = std::make_unique<ToolsProgramFolder>();
}

// Closes the tool window W if it is open and lets Qt delete it, so that the next W::Get()
// builds a fresh one.
template <class W> void CloseToolWindow()
{
    if (auto* w = W::Existing())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A control by its name, with a warning naming it when it is missing.
template <typename T> T* NamedChild(QObject* parent, const QString& name)
{
    T* c = parent->findChild<T*>(name);
    if (!c)
        qWarning("no control %s", qPrintable(name));
    return c;
}
