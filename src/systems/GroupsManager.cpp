#include "systems/GroupsManager.h"
#include "systems/LibraryEdit.h"
#include "systems/SystemsLibrary.h"

#include "platform/text/AtomicSave.h"
#include "platform/text/LineSplitter.h"
#include "systems/CSFiles.h"
#include "systems/FileCopy.h"
#include "systems/FileStamp.h"
#include "systems/GroupsSalvage.h"
#include "systems/SystemsPrompts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace GroupsManager {

const std::vector<colorsystemsGroup>& xgroups() { return SystemsLibrary::State().xgroups; }

namespace {

// The library's folders as they stood when they were last scanned or read, so that the same
// work is not done again while nothing in them changed. A folder's modification time
// changes whenever a file in it is made, removed or renamed (a save renames its temporary
// file over the target). A folder changed too recently to tell (FileStamp) is never kept,
// and the work is done as before.
using FolderStamp = std::optional<FileStamp>; // nothing for a missing folder

struct LibraryFolders {
    QString root;
    std::array<FolderStamp, 3> folders; // "Colour Systems", "Disabled", "Info"
    bool operator==(const LibraryFolders&) const = default;
};

// The folders' stamps, or nothing while one of them changed too recently to tell.
std::optional<LibraryFolders> settledFolders(const QString& colourSystems)
{
    if (colourSystems.isEmpty())
        return std::nullopt;
    LibraryFolders state{colourSystems, {}};
    const QString paths[3] = {colourSystems, colourSystems + QStringLiteral("/Disabled"),
                              colourSystems + QStringLiteral("/Info")};
    for (std::size_t i = 0; i < 3; ++i) {
        FileStamp stamp;
        switch (FileStamp::Of(paths[i], &stamp)) {
        case FileStamp::Read::Missing:
            break;
        case FileStamp::Read::Unsettled:
            return std::nullopt;
        case FileStamp::Read::Settled:
            state.folders[i] = stamp;
            break;
        }
    }
    return state;
}

// The folders as the last scan for stray temporary files that removed none found them.
std::optional<std::array<FolderStamp, 3>> scannedClean;

// The last groups file read, with the folders it was read against and what it gave: the
// entries' file paths depend on the files in the folders, the rest on the file's bytes.
struct ReadGroupsFile {
    QByteArray bytes;
    LibraryFolders folders;
    std::vector<colorsystemsGroup> groups;
    bool wellFormed = false;
};
std::optional<ReadGroupsFile> lastRead;

// ParseGroups of the groups file's bytes, taken from the last read while the bytes and the
// library's folders are the same.
bool parseGroupsFile(const QByteArray& bytes, std::vector<colorsystemsGroup>& groups)
{
    const std::optional<LibraryFolders> folders = settledFolders(CSFiles::rootpath());
    if (folders && lastRead && lastRead->folders == *folders && lastRead->bytes == bytes) {
        groups = lastRead->groups;
        return lastRead->wellFormed;
    }
    ++EditLibrary().GroupsFileParses;
    const bool wellFormed = ParseGroups(LineSplitter::DecodeText(bytes), groups);
    if (folders)
        lastRead = ReadGroupsFile{bytes, *folders, groups, wellFormed};
    else
        lastRead.reset();
    return wellFormed;
}

}

QString GroupsFilePath()
{
    return CSFiles::rootpath().isEmpty() ? QString() : CSFiles::rootpath() + QStringLiteral("/groups.xml");
}

int RemoveInterruptedSaves(const QString& colourSystems)
{
    if (colourSystems.isEmpty())
        return 0;
    // Folders unchanged since a scan that removed nothing hold nothing new to remove: a stray
    // file is made in its folder. (A file kept because its save was still running is renamed
    // by that save, or removed at the next start should the save be cut short.)
    const std::optional<LibraryFolders> before = settledFolders(colourSystems);
    if (before && scannedClean == before->folders)
        return 0;
    int removed = 0;
    for (const QString& folder : {colourSystems, colourSystems + QStringLiteral("/Disabled"),
                                  colourSystems + QStringLiteral("/Info")})
        removed += AtomicSave::RemoveStrayTemporaries(folder, {QStringLiteral("groups.xml")});
    if (before && removed == 0)
        scannedClean = before->folders;
    else
        scannedClean.reset();
    return removed;
}

QString SetAsidePath(const QString& path)
{
    const QFileInfo fi(path);
    return fi.absolutePath() + u'/' + QLatin1String(SetAsideFolder) + u'/' + fi.fileName();
}

namespace {

void removeEmptySetAsideFolders(const std::vector<LibraryState::Step>& steps)
{
    for (const LibraryState::Step& step : steps)
        if (!step.aside.isEmpty())
            QDir(QFileInfo(step.place).absolutePath()).rmdir(QLatin1String(SetAsideFolder)); // only when empty
}

// groups.xml now records the systems added since its last write: the files they replaced go.
void unrecordedAreRecorded()
{
    std::optional<LibraryState::Unrecorded>& u = EditLibrary().unrecorded;
    if (!u)
        return;
    if (std::any_of(u->steps.begin(), u->steps.end(), [](const LibraryState::Step& s) { return !s.aside.isEmpty(); }))
        Testing::BetweenSteps("recorded");
    for (const LibraryState::Step& step : u->steps)
        if (!step.aside.isEmpty())
            QFile::remove(step.aside);
    removeEmptySetAsideFolders(u->steps);
    u.reset();
}

// What taking back the unrecorded additions did: the systems taken back, and for the user each
// replaced file that could not be put back in its place, with the reason.
struct TakenBack {
    QStringList names;
    QStringList notPutBack;
};

// groups.xml does not record the systems added since its last write, and will not: their
// steps are undone, last first (a copy goes, a file set aside is renamed back over its place),
// and the groups are as before the first of them.
TakenBack takeBackUnrecorded()
{
    std::optional<LibraryState::Unrecorded>& u = EditLibrary().unrecorded;
    if (!u)
        return {};
    SystemsLibrary::Changing change(SystemsLibrary::Change::Removed);
    LibraryState::Unrecorded undone = std::move(*u);
    u.reset();
    QStringList files;
    QStringList notPutBack;
    for (auto it = undone.steps.rbegin(); it != undone.steps.rend(); ++it) {
        if (it->aside.isEmpty())
            QFile::remove(it->place);
        else if (::rename(QFile::encodeName(it->aside).constData(), QFile::encodeName(it->place).constData()) != 0)
            notPutBack << QStringLiteral("„%1“ konnte nicht zurückgelegt werden: %2. Die bisherige Datei liegt als "
                                         "„%3“ bereit.")
                              .arg(it->place, QString::fromLocal8Bit(std::strerror(errno)), it->aside);
        if (it->place.endsWith(QLatin1String(".bcs"), Qt::CaseInsensitive) && !files.contains(it->place))
            files << it->place;
    }
    removeEmptySetAsideFolders(undone.steps);
    EditLibrary().xgroups = std::move(undone.groupsBefore);
    change.MarkChanged(files);
    return {undone.names, notPutBack};
}

bool writeGroups(const std::vector<colorsystemsGroup>& groups, QString* why);
QString notSavedText(const QString& why);

// What this run last told the user about the groups file, and the file's bytes then (or a
// mark for a file that was missing or could not be read). Finding the same again (the next
// window loads the library, the mended file still cannot be written) tells nothing new; a
// file written since starts afresh.
struct ToldState {
    QString path;
    QByteArray bytes;
};
std::optional<ToldState> told;

// The user groups each groups file held when this run last read it whole or wrote it, so
// that the salvage of a later damage can name the groups it lost.
QHash<QString, QStringList> knownUserGroups;

// Tells the user about the groups file, unless this run told of the same file as it is.
void tellOnce(const QString& path, const QByteArray& state, const QString& text)
{
    if (told && told->path == path && told->bytes == state)
        return;
    told = ToldState{path, state};
    SystemsPrompts::Message(QStringLiteral("Farbsystem-Bibliothek"), text);
}

// What a reading of the groups file is held to before it becomes the library: the groups'
// members lie inside the library, each system file has one entry (two on one file would share
// it: removing one would take the other's file; *twice names those dropped), and each entry its
// own info text and artwork. True when entries had to share their info text or artwork.
bool settleReading(std::vector<colorsystemsGroup>& groups, QStringList* twice)
{
    const size_t librarySize = groups.front().elements.size();
    for (size_t i = 1; i < groups.size(); ++i)
        groups[i].dropPositionsOutside(librarySize);
    *twice = GroupsSalvage::KeepOneEntryPerFile(groups);
    return SeparateSharedFiles(groups.front().elements);
}

QString twiceText(const QStringList& twice)
{
    return QStringLiteral("Die Datei „groups.xml“ führte dieselbe Farbsystemdatei mehrmals; je Datei bleibt "
                          "der erste Eintrag:\n") +
           twice.join(u'\n');
}

}

void LoadGroups()
{
    // Edits of the groups that groups.xml does not have yet (the manager writes them when it
    // closes) are newer than the file: they stay.
    if (SystemsLibrary::State().groupsEdited && !EditLibrary().xgroups.empty() && !CSFiles::xparent.isEmpty() &&
        CSFiles::rootpath() == CSFiles::xparent + QStringLiteral("/Colour Systems"))
        return;
    EditLibrary().groupsEdited = false;
    // Systems added but never recorded are forgotten by the reading: their files go with them.
    takeBackUnrecorded();
    EditLibrary().xgroups.clear();
    if (CSFiles::xparent.isEmpty()) {
        EditLibrary().rootpath.clear();
        return;
    }
    EditLibrary().rootpath = CSFiles::xparent + QStringLiteral("/Colour Systems");
    if (!QFileInfo(CSFiles::rootpath()).isDir())
        return;
    const QString path = GroupsFilePath();
    RemoveInterruptedSaves(CSFiles::rootpath());
    QByteArray bytes;
    if (!QFileInfo::exists(path)) {
        bytes = DefaultText().toUtf8();
        QString why;
        if (!AtomicSave::Save(path, bytes, &why))
            tellOnce(path, QByteArrayLiteral("\0missing"),
                     QStringLiteral("Die Datei „groups.xml“ konnte nicht angelegt werden: %1").arg(why));
    } else {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            tellOnce(path, QByteArrayLiteral("\0unreadable"),
                     QStringLiteral("Die Datei „groups.xml“ kann nicht gelesen werden: %1").arg(f.errorString()));
            return;
        }
        bytes = f.readAll();
    }
    std::vector<colorsystemsGroup> groups;
    const bool wellFormed = parseGroupsFile(bytes, groups);
    const bool damaged = !wellFormed || groups.size() < 4;
    const bool toldBefore = told && told->path == path && told->bytes == bytes;
    QStringList message;
    if (damaged) {
        // Keep the damaged file so that the next save cannot make the loss permanent (once:
        // the next window finding the same damage has its copy already).
        QString copied;
        if (!toldBefore) {
            const QString name = CSFiles::UniqueFileName({CSFiles::rootpath()}, QStringLiteral("groups.damaged"),
                                                         QStringLiteral(".xml"));
            QString why;
            copied = FileCopy::CopyReplacing(path, CSFiles::rootpath() + u'/' + name, &why)
                         ? QStringLiteral("Eine Kopie der beschädigten Datei liegt als „%1“ im Ordner „%2“.")
                               .arg(name, CSFiles::rootpath())
                         : QStringLiteral("Eine Kopie der beschädigten Datei ließ sich nicht anlegen: %1").arg(why);
            if (!copied.endsWith(u'.'))
                copied += u'.';
        }
        std::vector<colorsystemsGroup> defaults;
        ParseGroups(DefaultText(), defaults);
        for (size_t i = groups.size(); i < defaults.size(); ++i)
            groups.push_back(defaults[i]);
        const QStringList lost =
            GroupsSalvage::LostUserGroups(LineSplitter::DecodeText(bytes), knownUserGroups.value(path), groups);
        QString text = QStringLiteral("Die Datei „groups.xml“ ist beschädigt und wurde so weit wie möglich gelesen.");
        if (lost.size() == 1)
            text += QStringLiteral(" Die Benutzergruppe %1 ging dabei verloren.").arg(GroupsSalvage::QuotedList(lost));
        else if (!lost.isEmpty())
            text += QStringLiteral(" Die Benutzergruppen %1 gingen dabei verloren.").arg(GroupsSalvage::QuotedList(lost));
        message << text + u' ' + copied;
    } else {
        knownUserGroups.insert(path, GroupsSalvage::UserGroupNames(groups));
    }
    // A damaged file loses no system: every system file of the library's folders that the
    // salvage did not find is taken in again, and the repaired file replaces the damaged one
    // (the damaged one stays as its copy), so the next start does not meet it again.
    // A change cut short between its files and this record is finished or undone first.
    const bool repair = RepairInterruptedChanges(groups.front(), !damaged) || damaged;
    if (damaged)
        RestoreLibraryFromFolder(groups.front());
    QStringList twice;
    const bool separated = settleReading(groups, &twice);
    if (!twice.isEmpty())
        message << twiceText(twice);
    EditLibrary().xgroups = std::move(groups);
    if (repair || !twice.isEmpty())
        UpdateStandardGroups();
    QString why;
    const bool mend = separated || repair || !twice.isEmpty();
    const bool written = mend && writeGroups(EditLibrary().xgroups, &why);
    if (mend && !written) {
        QString text = notSavedText(why);
        if (!text.endsWith(u'.'))
            text += u'.';
        if (damaged || !twice.isEmpty())
            text += QStringLiteral(" Sie bleibt unverändert im Ordner „%1“ und wird bei jedem Laden wieder so gelesen, "
                                   "bis sie gespeichert werden kann.")
                        .arg(CSFiles::rootpath());
        message << text;
    }
    if (!message.isEmpty())
        tellOnce(path, bytes, message.join(QStringLiteral("\n\n")));
    // Once the mended file is written, the same damage found later is news again.
    if (written)
        told.reset();
}

bool SeparateSharedFiles(std::vector<groupElement>& elements)
{
    const QString infoDir = CSFiles::rootpath() + QStringLiteral("/Info");
    bool changed = false;
    auto separate = [&](QString groupElement::*file) {
        QStringList seen;
        for (groupElement& e : elements) {
            QString& path = e.*file;
            if (path.isEmpty())
                continue;
            if (!seen.contains(path)) {
                seen << path;
                continue;
            }
            // A second system names the same file: it gets a copy of its own under its .bcs name.
            const QString suffix = QFileInfo(path).fileName().right(4);
            QString base = QFileInfo(e.bcsFileName()).completeBaseName();
            const QString name = CSFiles::UniqueFileName({infoDir}, base, suffix, base + suffix);
            const QString copy = infoDir + u'/' + name;
            path = FileCopy::CopyReplacing(path, copy) ? QFileInfo(copy).absoluteFilePath() : QString();
            if (!path.isEmpty())
                seen << path;
            changed = true;
        }
    };
    separate(&groupElement::infopath);
    separate(&groupElement::artworkpath);
    return changed;
}

namespace {

bool writeGroups(const std::vector<colorsystemsGroup>& groups, QString* why)
{
    const QString path = GroupsFilePath();
    if (path.isEmpty()) {
        if (why)
            *why = QStringLiteral("Der Ordner „Colour Systems“ ist nicht bekannt.");
        return false;
    }
    if (!AtomicSave::Save(path, GroupsText(groups).toUtf8(), why))
        return false;
    if (&groups == &EditLibrary().xgroups)
        EditLibrary().groupsEdited = false;
    knownUserGroups.insert(path, GroupsSalvage::UserGroupNames(groups));
    if (told && told->path == path)
        told.reset();
    return true;
}

QString notSavedText(const QString& why)
{
    return QStringLiteral("Die Datei „groups.xml“ konnte nicht gespeichert werden: %1").arg(why);
}

void noStep(const char*) {}

}

namespace Testing {
void (*BetweenSteps)(const char* step) = noStep;
int GroupsFileParses() { return SystemsLibrary::State().GroupsFileParses; }
}

bool SaveGroups(QString* error)
{
    QString why;
    if (GroupsFilePath().isEmpty())
        return false;
    if (!writeGroups(EditLibrary().xgroups, &why)) {
        const TakenBack undone = takeBackUnrecorded();
        QString text = notSavedText(why);
        // Edits of the groups stay in the library, unwritten, until a save succeeds.
        if (SystemsLibrary::State().groupsEdited)
            text += QStringLiteral("\nDie Gruppen bleiben so erhalten und werden beim nächsten Speichern geschrieben "
                                   "(etwa beim nächsten „Fertig“); wird das Programm vorher beendet, gehen diese "
                                   "Änderungen verloren.");
        if (!error) {
            if (undone.names.size() == 1)
                text += QStringLiteral("\nDas Farbsystem „%1“ wurde deshalb nicht in die Bibliothek aufgenommen.")
                            .arg(undone.names.front());
            else if (!undone.names.isEmpty())
                text += QStringLiteral("\nDie Farbsysteme „%1“ wurden deshalb nicht in die Bibliothek aufgenommen.")
                            .arg(undone.names.join(QStringLiteral("“, „")));
        }
        for (const QString& file : undone.notPutBack)
            text += u'\n' + file;
        if (error)
            *error = text;
        else
            SystemsPrompts::Message(QStringLiteral("Farbsystem-Bibliothek"), text);
        return false;
    }
    unrecordedAreRecorded();
    return true;
}

bool SaveGroups()
{
    return SaveGroups(nullptr);
}

QStringList EnableSystems(const std::vector<int>& positions, bool on, QString* error)
{
    SystemsLibrary::Changing change(on ? SystemsLibrary::Change::Enabled : SystemsLibrary::Change::Disabled);
    QStringList kept;
    if (EditLibrary().xgroups.empty())
        return kept;
    std::vector<groupElement>& library = EditLibrary().xgroups.front().elements;
    struct Moved {
        int position;
        QString from;
        bool wasEnabled;
    };
    std::vector<Moved> moved;
    for (int p : positions) {
        if (p < 0 || static_cast<size_t>(p) >= library.size())
            continue;
        groupElement& e = library[p];
        if (e.enabled == on)
            continue;
        const Moved m{p, e.bcspath, e.enabled};
        if (!e.Enable(on)) {
            kept << e.name;
            if (error)
                *error = QStringLiteral("Die Datei konnte nicht verschoben werden.");
            continue;
        }
        moved.push_back(m);
    }
    if (moved.empty())
        return kept;
    Testing::BetweenSteps("moved");
    QString why;
    if (writeGroups(EditLibrary().xgroups, &why)) {
        unrecordedAreRecorded();
        QStringList files;
        for (const Moved& m : moved)
            files << m.from << library[m.position].bcspath;
        change.MarkChanged(files);
        return kept;
    }
    // The record keeps the old state, so the files go back where it says they are.
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
        groupElement& e = library[it->position];
        if (e.bcspath != it->from && !QFile::rename(e.bcspath, it->from))
            continue; // stays moved; the next start lets the entry follow its file
        e.bcspath = it->from;
        e.enabled = it->wasEnabled;
        kept << e.name;
    }
    if (error)
        *error = notSavedText(why);
    return kept;
}

namespace {

QString setAside(const QString& path)
{
    return SetAsidePath(path);
}

// The files of one entry moved aside; each pair is (place, place while set aside).
struct SetAside {
    int32_t position;
    std::vector<std::pair<QString, QString>> files;
    void bringBack() const
    {
        for (const auto& [place, aside] : files)
            QFile::rename(aside, place);
    }
};

// Takes the entries at the given (ascending) positions out of the library; every group keeps
// its other members.
void dropEntries(const std::vector<int32_t>& positions)
{
    colorsystemsGroup& library = EditLibrary().xgroups.front();
    library.UpdateLockList();
    for (size_t i = 1; i < EditLibrary().xgroups.size(); ++i)
        EditLibrary().xgroups[i].removeSystemsFromMain({});
    for (auto it = positions.rbegin(); it != positions.rend(); ++it)
        library.elements.erase(library.elements.begin() + *it);
    library.sort();
    library.UpdateLockList();
    for (size_t i = 1; i < EditLibrary().xgroups.size(); ++i)
        EditLibrary().xgroups[i].UpdateIndexesByLockedList();
}

}

QStringList RemoveSystems(std::vector<int32_t> positions, QString* error)
{
    SystemsLibrary::Changing change(SystemsLibrary::Change::Removed);
    QStringList kept;
    if (EditLibrary().xgroups.empty())
        return kept;
    std::vector<groupElement>& library = EditLibrary().xgroups.front().elements;
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    std::erase_if(positions, [&](int32_t p) { return p < 0 || static_cast<size_t>(p) >= library.size(); });
    const std::vector<colorsystemsGroup> before = EditLibrary().xgroups;

    QStringList reasons;
    auto finish = [&] {
        if (error)
            *error = reasons.join(u'\n');
    };
    std::vector<SetAside> aside;
    for (int32_t p : positions) {
        const groupElement& e = library[p];
        SetAside a{p, {}};
        bool ok = true;
        for (const QString& path : {e.bcspath, e.infopath, e.artworkpath}) {
            if (path.isEmpty() || !QFileInfo::exists(path))
                continue;
            const QString target = setAside(path);
            const QString folder = QFileInfo(target).absolutePath();
            QString why;
            QFile file(path);
            if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
                why = QStringLiteral("der Ordner „%1“ lässt sich nicht anlegen.").arg(folder);
            else if (QFileInfo::exists(target))
                why = QStringLiteral("in „%1“ liegt schon eine Datei dieses Namens.").arg(folder);
            else if (!file.rename(target))
                why = file.errorString() + u'.';
            if (!why.isEmpty()) {
                // Only the system file must go; the others may stay.
                if (path == e.bcspath) {
                    ok = false;
                    reasons << QStringLiteral("„%1“ kann nicht beiseitegelegt werden: %2").arg(path, why);
                }
                continue;
            }
            a.files.emplace_back(path, target);
        }
        if (!ok) {
            a.bringBack();
            kept << e.name;
            continue;
        }
        aside.push_back(std::move(a));
    }
    if (aside.empty()) {
        finish();
        return kept;
    }
    std::vector<int32_t> taken;
    for (const SetAside& a : aside)
        taken.push_back(a.position);
    dropEntries(taken);
    Testing::BetweenSteps("set aside");
    QString why;
    if (!writeGroups(EditLibrary().xgroups, &why)) {
        for (const SetAside& a : aside)
            a.bringBack();
        EditLibrary().xgroups = before;
        reasons << notSavedText(why);
        finish();
        QStringList all;
        for (int32_t p : positions)
            all << before.front().elements[p].name;
        return all;
    }
    Testing::BetweenSteps("recorded");
    unrecordedAreRecorded();
    {
        QStringList files;
        for (const SetAside& a : aside)
            if (!a.files.empty())
                files << a.files.front().first;
        change.MarkChanged(files);
    }
    std::vector<int32_t> gone;
    for (const SetAside& a : aside) {
        // The trash records each file's own place, never the hidden folder it waits in.
        QString trashWhy;
        if (a.files.empty() || FileCopy::MoveToTrash(a.files.front().second, a.files.front().first, &trashWhy)) {
            gone.push_back(a.position);
            // The info text and artwork follow where the trash takes them; otherwise they stay.
            for (size_t i = 1; i < a.files.size(); ++i)
                if (!FileCopy::MoveToTrash(a.files[i].second, a.files[i].first))
                    QFile::rename(a.files[i].second, a.files[i].first);
        } else {
            a.bringBack();
            kept << before.front().elements[a.position].name;
            reasons << trashWhy;
        }
    }
    for (const QString& folder : {CSFiles::rootpath(), CSFiles::rootpath() + QStringLiteral("/Disabled"),
                                  CSFiles::rootpath() + QStringLiteral("/Info")})
        QDir(folder).rmdir(QLatin1String(SetAsideFolder)); // only when empty
    if (gone.size() != aside.size()) {
        // Systems whose files the trash refused are listed again.
        EditLibrary().xgroups = before;
        dropEntries(gone);
        if (!writeGroups(EditLibrary().xgroups, &why))
            reasons << notSavedText(why);
    }
    finish();
    return kept;
}

namespace {

void updateStandardGroups(std::vector<colorsystemsGroup>& groups)
{
    if (groups.empty())
        return;
    for (size_t i = 1; i <= 3 && i < groups.size(); ++i)
        groups[i].UpdateIndexes(groups.front().getTypeIndexes(groups[i].grouptype));
}

void updateGroupsIndexes(std::vector<colorsystemsGroup>& groups)
{
    if (groups.empty())
        return;
    const std::vector<int32_t>& old = groups.front().oldindexes;
    for (size_t g = 4; g < groups.size(); ++g) {
        std::vector<int32_t> mapped;
        for (int32_t q : groups[g].indexes) {
            const auto it = std::find(old.begin(), old.end(), q);
            if (it != old.end())
                mapped.push_back(static_cast<int32_t>(it - old.begin()));
        }
        groups[g].indexes = std::move(mapped);
    }
}

// After entries were appended to the library: it is sorted by name again, and the groups
// follow their members.
void followLibraryOrder(std::vector<colorsystemsGroup>& groups)
{
    groups.front().sort();
    updateGroupsIndexes(groups);
    updateStandardGroups(groups);
}

}

void UpdateStandardGroups()
{
    updateStandardGroups(EditLibrary().xgroups);
}

void UpdateGroupsIndexes()
{
    updateGroupsIndexes(EditLibrary().xgroups);
}

bool RepairInterruptedChanges(colorsystemsGroup& library, bool recordIsWhole)
{
    if (CSFiles::rootpath().isEmpty())
        return false;
    const QString enabledDir = CSFiles::rootpath();
    const QString disabledDir = CSFiles::rootpath() + QStringLiteral("/Disabled");
    const QString infoDir = CSFiles::rootpath() + QStringLiteral("/Info");
    bool changed = false;
    // A set-aside file that the library still lists: its removal was never recorded.
    auto bringBack = [](QString& path, const QString& folder, const QString& listed) {
        if (!path.isEmpty() || !CSFiles::IsSafeFileName(listed))
            return false;
        const QString place = folder + u'/' + listed;
        if (!QFileInfo(setAside(place)).isFile() || QFileInfo::exists(place) || !QFile::rename(setAside(place), place))
            return false;
        path = QFileInfo(place).absoluteFilePath();
        return true;
    };
    QStringList listed;
    for (const groupElement& e : library.elements)
        if (!e.bcspath.isEmpty())
            listed << QFileInfo(e.bcspath).absoluteFilePath();
    for (groupElement& e : library.elements) {
        if (e.listedFiles.size() < 3)
            continue;
        const QString& bcs = e.listedFiles[0];
        // A replacement whose record was cut short: the replaced file waits set aside while the
        // new one lies in its place, or in the other folder when it came switched the other
        // way. The new system stands (as after an addition cut short); the entry takes it, and
        // the set-aside file goes on to the trash below.
        const QString waiting = setAside((e.enabled ? enabledDir : disabledDir) + u'/' + bcs);
        if (CSFiles::IsSafeFileName(bcs) && QFileInfo(waiting).isFile()) {
            const QFileInfo there((e.enabled ? disabledDir : enabledDir) + u'/' + bcs);
            const bool newThere = there.isFile() && !listed.contains(there.absoluteFilePath()) && LibraryEntryFor(there.filePath());
            QString now = e.bcspath;
            // Cut before the replaced file left its place (it is still the set-aside file's
            // other name): it goes when the new one lies in the other folder. Where it cannot go
            // (a read-only disk), the entry leaves it all the same when it lies in "Disabled",
            // which no tool reads, and it stays the set-aside file's other name, which nobody
            // takes in; in "Colour Systems", where the tools offer it, it keeps its entry.
            if (!now.isEmpty() && newThere && FileCopy::SameFile(now, waiting) && (QFile::remove(now) || !e.enabled))
                now.clear();
            if (now.isEmpty() && newThere)
                now = there.absoluteFilePath();
            if (!now.isEmpty()) {
                if (const std::optional<groupElement> fresh = LibraryEntryFor(now)) {
                    e.name = fresh->name;
                    e.count = fresh->count;
                    e.bcspath = now;
                    e.enabled = QFileInfo(now).absolutePath() == QFileInfo(enabledDir).absoluteFilePath();
                    changed = true;
                }
            }
        }
        bringBack(e.bcspath, e.enabled ? enabledDir : disabledDir, bcs);
        bringBack(e.infopath, infoDir, e.listedFiles[1]);
        bringBack(e.artworkpath, infoDir, e.listedFiles[2]);
        if (!e.bcspath.isEmpty() || !CSFiles::IsSafeFileName(bcs))
            continue;
        // A switch whose record was cut short: the entry follows its file, unless another entry
        // has that file (an entry without its file is written under its name, which may be
        // another system's file name).
        const QString other = e.enabled ? disabledDir : enabledDir;
        const QFileInfo moved(other + u'/' + bcs);
        if ((moved.isFile() && !listed.contains(moved.absoluteFilePath())) || bringBack(e.bcspath, other, bcs)) {
            e.bcspath = moved.absoluteFilePath();
            e.enabled = !e.enabled;
            listed << e.bcspath;
            changed = true;
        }
    }
    // Set-aside files nobody lists any more belong to recorded removals and replacements: they
    // go on to the trash, with the other name a replaced file kept where no entry lists it (a
    // replacement whose old name could not go). A damaged record proves nothing, so they come
    // back and the salvage may take them.
    QStringList listedNow;
    for (const groupElement& e : library.elements)
        for (const QString& path : {e.bcspath, e.infopath, e.artworkpath})
            if (!path.isEmpty())
                listedNow << QFileInfo(path).absoluteFilePath();
    for (const QString& folder : {enabledDir, disabledDir, infoDir}) {
        QDir dir(folder + u'/' + QLatin1String(SetAsideFolder));
        if (!dir.exists())
            continue;
        for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Hidden)) {
            const QString path = fi.absoluteFilePath();
            const QString place = folder + u'/' + fi.fileName();
            const bool otherName = FileCopy::SameFile(path, place);
            if (otherName && (!recordIsWhole || listedNow.contains(QFileInfo(place).absoluteFilePath())))
                QFile::remove(path); // a second name of a file still in its place
            else if (!recordIsWhole && !QFileInfo::exists(place))
                QFile::rename(path, place);
            else if (recordIsWhole && (!otherName || QFile::remove(place)))
                FileCopy::MoveToTrash(path, place);
        }
        dir.rmdir(dir.absolutePath()); // only when empty
    }
    return changed;
}

namespace {

// The start-up's message about system files the record missed, naming them.
QString takenText(const QStringList& taken)
{
    return (taken.size() == 1 ? QStringLiteral("Dieses Farbsystem lag im Ordner „Colour Systems“, fehlte aber in der "
                                               "Bibliothek (ein Import oder Export wurde nicht abgeschlossen). Es "
                                               "wurde in die Bibliothek aufgenommen:\n")
                              : QStringLiteral("Diese Farbsysteme lagen im Ordner „Colour Systems“, fehlten aber in der "
                                               "Bibliothek (ein Import oder Export wurde nicht abgeschlossen). Sie "
                                               "wurden in die Bibliothek aufgenommen:\n")) +
           taken.join(u'\n');
}

}

void RepairLibraryAtStart()
{
    if (CSFiles::xparent.isEmpty())
        return;
    const QString saved = CSFiles::rootpath();
    EditLibrary().rootpath = CSFiles::xparent + QStringLiteral("/Colour Systems");
    QFile f(GroupsFilePath());
    std::vector<colorsystemsGroup> groups;
    if (f.open(QIODevice::ReadOnly) && parseGroupsFile(f.readAll(), groups) && groups.size() >= 4) {
        const bool repaired = RepairInterruptedChanges(groups.front(), true);
        // System files the record misses (an addition cut short before its record) join the
        // library, so that no system is listed by the tools and missing in the manager.
        QStringList taken;
        if (RestoreLibraryFromFolder(groups.front(), &taken) > 0)
            followLibraryOrder(groups);
        QString why;
        if ((repaired || !taken.isEmpty()) && !writeGroups(groups, &why)) {
            // The record cannot be written (a full disk, a read-only folder): the library holds
            // the repaired reading all the same, as edits not yet written, until a save
            // succeeds. The file read again would undo the repair: the files it moved or sent
            // to the trash no longer tell what it found.
            QStringList twice;
            settleReading(groups, &twice);
            updateStandardGroups(groups);
            knownUserGroups.insert(GroupsFilePath(), GroupsSalvage::UserGroupNames(groups));
            EditLibrary().xgroups = std::move(groups);
            EditLibrary().groupsEdited = true;
            QString later;
            if (taken.isEmpty())
                later = QStringLiteral("Die Bibliothek ist nach einem nicht abgeschlossenen Vorgang berichtigt; das "
                                       "wird beim nächsten Speichern eingetragen.");
            else if (taken.size() == 1)
                later = QStringLiteral("Es gehört trotzdem zur Bibliothek und wird beim nächsten Speichern eingetragen.");
            else
                later = QStringLiteral("Sie gehören trotzdem zur Bibliothek und werden beim nächsten Speichern "
                                       "eingetragen.");
            QStringList text;
            if (!taken.isEmpty())
                text << takenText(taken);
            text << notSavedText(why) + QStringLiteral(".\n") + later;
            if (!twice.isEmpty())
                text << twiceText(twice);
            SystemsPrompts::Message(QStringLiteral("Farbsystem-Bibliothek"), text.join(QStringLiteral("\n\n")));
        } else if (!taken.isEmpty()) {
            SystemsPrompts::Message(QStringLiteral("Farbsystem-Bibliothek"), takenText(taken));
        }
    }
    if (!saved.isEmpty())
        EditLibrary().rootpath = saved;
}

}
