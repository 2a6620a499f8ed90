#include "systems/SystemsLibrary.h"

#include "colour/StartColour.h"
#include "systems/BcsFile.h"
#include "systems/CSFiles.h"
#include "systems/LibraryEdit.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The change being gathered: open scopes, the outermost kind, whether anything changed,
// whether a file changed (a change of the groups in memory alone needs no scan), whether the
// registries were scanned inside it since its files last changed, and the files named.
struct Pending {
    int depth = 0;
    SystemsLibrary::Change kind = SystemsLibrary::Change::Rescanned;
    bool changed = false;
    bool filesChanged = false;
    bool scanned = false;
    QStringList files;
};

Pending& pending()
{
    static Pending p;
    return p;
}

// Announcements being sent (a listener may open a change of its own).
int& announcing()
{
    static int n = 0;
    return n;
}

int& sent()
{
    static int n = 0;
    return n;
}

void note(const QStringList& files, bool filesChanged = true)
{
    Pending& p = pending();
    p.changed = true;
    p.filesChanged |= filesChanged;
    // A scan before this change no longer tells what the files hold.
    if (filesChanged)
        p.scanned = false;
    for (const QString& f : files)
        if (!f.isEmpty() && !p.files.contains(f))
            p.files << f;
}

QString absolute(const QString& file)
{
    return file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath();
}

}

SystemsLibrary& SystemsLibrary::Get()
{
    static SystemsLibrary* owner = new SystemsLibrary; // lives as long as the program
    return *owner;
}

const LibraryState& SystemsLibrary::State()
{
    return Get().m_state;
}

LibraryState& EditLibrary()
{
    return SystemsLibrary::Get().m_state;
}

void GroupsEdited()
{
    EditLibrary().groupsEdited = true;
    SystemsLibrary::Announce(SystemsLibrary::Change::GroupsEdited);
}

SystemsLibrary::Changing::Changing(Change what)
{
    Pending& p = pending();
    if (p.depth++ == 0) {
        p = Pending{1, what, false, false, false, {}};
    }
}

void SystemsLibrary::Changing::MarkChanged(const QStringList& files)
{
    note(files);
}

SystemsLibrary::Changing::~Changing()
{
    Pending& p = pending();
    if (p.depth > 1) {
        --p.depth;
        return;
    }
    // Still open while the closing scan runs, so that its own announcement is gathered here.
    if (p.filesChanged && !p.scanned && !CSFiles::CSystemsFolder.isEmpty())
        CSFiles::ScanAllSystems(CSFiles::CSystemsFolder);
    const Pending done = p;
    p = Pending{};
    if (done.changed) {
        ++sent();
        // The listeners select rows again as they follow the change (a replaced system's colours):
        // that is not the user's choice, so the next window's start colour stays the one chosen.
        const StartColour::Record chosen = StartColour::Current();
        ++announcing();
        emit Get().changed(done.kind, done.files);
        --announcing();
        StartColour::Restore(chosen);
    }
    // What the scan found wrong with the files is told once the windows follow the change.
    CSFiles::ReportDataProblems();
}

void SystemsLibrary::Announce(Change what, const QStringList& files)
{
    Changing scope(what);
    note(files, what != Change::GroupsEdited);
    if (what == Change::Rescanned)
        pending().scanned = true;
}

void SystemsLibrary::Rescan()
{
    Changing scope(Change::Rescanned);
    CSFiles::ScanAllSystems(CSFiles::CSystemsFolder);
}

namespace {

QString keyOf(const std::optional<CSFiles::Registry>& registry, const QString& wanted)
{
    if (!registry)
        return QString();
    for (auto it = registry->cbegin(); it != registry->cend(); ++it)
        if (absolute(it.value()) == wanted)
            return it.key();
    return QString();
}

}

QString SystemsLibrary::NameOfFile(const QString& file)
{
    if (file.isEmpty())
        return QString();
    const QString wanted = absolute(file);
    for (const auto* registry : {&CSFiles::ColourSystems(), &CSFiles::RGBTavorins(), &CSFiles::CMYKTavorins()})
        if (QString name = keyOf(*registry, wanted); !name.isEmpty())
            return name;
    return QString();
}

bool SystemsLibrary::IsListed(const QString& file)
{
    return !file.isEmpty() && !keyOf(CSFiles::ColourSystems(), absolute(file)).isEmpty();
}

QString SystemsLibrary::WhyNotListed(const QString& file)
{
    const QString shown = file.isEmpty() ? QStringLiteral("?") : QFileInfo(file).completeBaseName();
    if (file.isEmpty() || !QFileInfo::exists(file))
        return QStringLiteral("Das Farbsystem „%1“ ist nicht mehr in der Bibliothek.").arg(shown);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("Die Datei des Farbsystems „%1“ kann nicht gelesen werden.").arg(shown);
    if (IsListed(file))
        return QString();
    std::vector<BcsFile::Record> records;
    if (BcsFile::ReadFile(file, records) == BcsFile::ReadStatus::Ok && BcsFile::FirstImpossibleRecord(records) >= 0)
        return QStringLiteral("Die Datei des Farbsystems „%1“ enthält ungültige L*a*b*-Werte; es wird nicht angeboten.")
            .arg(shown);
    return QStringLiteral("Das Farbsystem „%1“ ist nicht in der Bibliothek eingeschaltet.").arg(shown);
}

bool SystemsLibrary::Names(const QStringList& files, const QString& file)
{
    if (file.isEmpty())
        return false;
    const QString wanted = absolute(file);
    for (const QString& f : files)
        if (absolute(f) == wanted)
            return true;
    return false;
}

bool SystemsLibrary::InChange()
{
    return pending().depth > 0 || announcing() > 0;
}

int SystemsLibrary::Announcements()
{
    return sent();
}
