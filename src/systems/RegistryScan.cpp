#include "platform/text/BinaryStream.h"
#include "systems/BcsFile.h"
#include "systems/CSFiles.h"
#include "systems/CSFilesReaders.h"
#include "systems/FileStamp.h"
#include "systems/LibraryEdit.h"
#include "systems/SystemsLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace CSFiles {

namespace {

// Whether a system file's colours were found fit to offer, for the version of the file read:
// a file is read whole once per version, not at every scan. What reading it found wrong was
// noted then, and is told once a run.
struct Verdict {
    FileStamp version;
    bool offered = false;
};
QHash<QString, Verdict> verdicts; // by absolute path, the files of the last scan

// A system is offered only when every record holds a colour; one cut inside its last record
// is offered without that record. The verdict is kept in *kept for the next scan.
bool coloursOffered(const QString& path, QHash<QString, Verdict>& kept)
{
    const std::optional<FileStamp> version = FileStamp::Settled(path);
    if (const auto it = verdicts.constFind(path); version && it != verdicts.cend() && it->version == *version) {
        kept.insert(path, *it);
        return it->offered;
    }
    std::vector<BcsFile::Record> records;
    qint64 dropped = 0;
    if (BcsFile::ReadFile(path, records, nullptr, &dropped) != BcsFile::ReadStatus::Ok) {
        NoteDataProblem(path, QStringLiteral("kann nicht gelesen werden"));
        return false;
    }
    const bool offered = ColoursUsable(path, records);
    if (offered && dropped > 0)
        NoteCutRecord(path);
    if (version)
        kept.insert(path, Verdict{*version, offered});
    return offered;
}

void reset(std::optional<Registry>& r)
{
    if (r)
        r->clear();
    else
        r.emplace();
}

// One path per key; a second system of the same display name gets "Name (2)", so that no
// system hides another in the popups.
void registerUnique(Registry& reg, const QString& name, const QString& path)
{
    QString key = name;
    for (int i = 2; reg.contains(key) && reg.value(key) != path; ++i)
        key = name + QStringLiteral(" (%1)").arg(i);
    reg.insert(key, path);
}

// Tags of the files the registries take: colour systems, RGB charts and CMYK charts.
bool isRegistered(const QString& tag)
{
    for (const char* t : {"clf", "rgb", "jqv", "kzq"})
        if (tag.compare(QLatin1String(t), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isExcluded(const QString& name)
{
    for (const char* n : {"hsctd.bcs", "tvrcmyk2labKZQ.bcs", "tvrcmyk2labZJX.bcs"})
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}

void ScanAllSystemsWithProgress(const QString& folder, const ProgressStrip* progress, int fullWidth)
{
    // Announced when the registries are filled again, whichever way this ends.
    struct Announce {
        ~Announce() { SystemsLibrary::Announce(SystemsLibrary::Change::Rescanned); }
    } announce;
    reset(EditLibrary().ColourSystems);
    reset(EditLibrary().RGBTavorins);
    reset(EditLibrary().CMYKTavorins);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    QHash<QString, Verdict> kept;
    // Every item counts for the progress step, whatever it is; the order is by name.
    const QFileInfoList items = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    const qsizetype count = items.size();
    const double step = count > 0 ? double(fullWidth) / double(count) : 0.0;
    if (progress) {
        if (progress->setWidth)
            progress->setWidth(0);
        if (progress->show)
            progress->show();
    }
    for (qsizetype i = 0; i < count; ++i) {
        QFileInfo item = items[i];
        if (item.isSymLink()) {
            const QString target = item.canonicalFilePath();
            if (target.isEmpty())
                continue; // broken link
            item = QFileInfo(target);
        }
        const QString name = item.fileName();
        if (!name.endsWith(QLatin1String(".bcs"), Qt::CaseInsensitive) || isExcluded(name) ||
            name.startsWith(u'.') || items[i].fileName().startsWith(u'.') || !item.isFile())
            continue;
        const QString path = item.absoluteFilePath();
        BcsFile::Header h;
        {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) {
                NoteDataProblem(path, QStringLiteral("kann nicht geöffnet werden"));
                continue;
            }
            BinaryReader reader(&f);
            if (!BcsFile::ReadHeader(reader, h)) {
                NoteDataProblem(path, QStringLiteral("ist keine lesbare Farbsystemdatei"));
                continue;
            }
        }
        // The header's switched-on byte is not read: a system is switched on by lying here
        // (the manager moves its file between this folder and "Disabled" and leaves the byte).
        if (isRegistered(h.tag) && !coloursOffered(path, kept))
            continue;
        bool advance = true;
        if (h.tag.compare(QLatin1String("clf"), Qt::CaseInsensitive) == 0)
            registerUnique(*EditLibrary().ColourSystems, h.displayName, path);
        else if (h.tag.compare(QLatin1String("rgb"), Qt::CaseInsensitive) == 0)
            registerUnique(*EditLibrary().RGBTavorins, h.displayName, path);
        else if (h.tag.compare(QLatin1String("jqv"), Qt::CaseInsensitive) == 0 ||
                 h.tag.compare(QLatin1String("kzq"), Qt::CaseInsensitive) == 0)
            registerUnique(*EditLibrary().CMYKTavorins, h.displayName, path);
        else
            advance = false;
        if (advance && progress) {
            if (progress->setWidth)
                progress->setWidth(static_cast<int>(double(i + 1) * step));
            if (progress->repaintNow)
                progress->repaintNow();
        }
    }
    verdicts.swap(kept);
}

void ScanAllSystems(const QString& folder)
{
    ScanAllSystemsWithProgress(folder, nullptr, 0);
}

}
