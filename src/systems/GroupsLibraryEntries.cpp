#include "systems/GroupsManager.h"
#include "systems/LibraryEdit.h"
#include "systems/SystemsLibrary.h"

#include "systems/BcsFile.h"
#include "systems/CSFiles.h"
#include "systems/CSFilesReaders.h"
#include "systems/FileCopy.h"
#include "systems/SystemsPrompts.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

// New library entries from system files: adding one to the library, the entry of a file as it
// lies, and taking in the files of the library's folders that the library does not list.
namespace GroupsManager {

namespace {

// Why the colours of a .bcs file cannot be taken into the library (in German), or an empty
// text when every record holds real L*a*b* numbers. A record cut short by the end of the file
// holds no colour: the library leaves it out, as every reader and the scan do (*cut tells).
QString colourRecordsProblem(const QString& file, const QString& tag, bool* cut = nullptr)
{
    const QString name = QFileInfo(file).fileName();
    std::vector<BcsFile::Record> named;
    std::vector<BcsFile::TableRecord> table;
    qint64 dropped = 0;
    const bool isTable = tag.compare(u"fog", Qt::CaseInsensitive) == 0;
    const BcsFile::ReadStatus status = isTable ? BcsFile::ReadTable(file, table, nullptr, &dropped)
                                               : BcsFile::ReadFile(file, named, nullptr, &dropped);
    if (status != BcsFile::ReadStatus::Ok)
        return QStringLiteral("„%1“ kann nicht gelesen werden.").arg(name);
    if (cut)
        *cut = dropped > 0;
    const qint64 i = isTable ? BcsFile::FirstImpossibleRecord(table) : BcsFile::FirstImpossibleRecord(named);
    if (i < 0)
        return {};
    const size_t at = size_t(i);
    const QString why = isTable ? CSFiles::ImpossibleValuesText(i, table[at][0], table[at][1], table[at][2])
                                : CSFiles::ImpossibleValuesText(i, named[at].L, named[at].a, named[at].b, named[at].name);
    return QStringLiteral("„%1“ %2.").arg(name, why);
}

}

AddResult AddBCSToLibrary(const QString& file, const QString& lookBeside, QString* error)
{
    SystemsLibrary::Changing change(SystemsLibrary::Change::Added);
    if (file.isEmpty())
        return AddResult::NotAdded;
    auto refuse = [error](const QString& why) {
        if (error)
            *error = why;
        else
            SystemsPrompts::Message(QStringLiteral("BCS Importieren"), why);
        return AddResult::NotAdded;
    };
    if (EditLibrary().xgroups.empty())
        LoadGroups();
    if (EditLibrary().xgroups.empty() || CSFiles::rootpath().isEmpty())
        return refuse(QStringLiteral("Die Farbsystem-Bibliothek ist nicht verfügbar."));
    std::optional<groupElement> made = LibraryEntryFor(file, lookBeside);
    if (!made)
        return refuse(QStringLiteral("„%1“ ist keine vollständige Farbsystemdatei und wurde nicht hinzugefügt.")
                          .arg(QFileInfo(file).fileName()));
    BcsFile::Header header;
    const QString problem = BcsFile::ReadHeader(file, header) ? colourRecordsProblem(file, header.tag) : QString();
    if (!problem.isEmpty())
        return refuse(problem + QStringLiteral(" Die Datei wurde nicht hinzugefügt."));
    groupElement entry = std::move(*made);

    QString why;
    const QString name = entry.name;
    std::vector<colorsystemsGroup> before = EditLibrary().xgroups;
    colorsystemsGroup::AddedFiles files;
    if (const std::optional<LibraryState::Unrecorded>& u = SystemsLibrary::State().unrecorded)
        for (const LibraryState::Step& step : u->steps)
            files.unrecorded << step.place;
    const auto r = EditLibrary().xgroups.front().addSystem(std::move(entry), &why, &files);
    UpdateStandardGroups();
    UpdateGroupsIndexes();
    if (r == colorsystemsGroup::AddResult::Added || r == colorsystemsGroup::AddResult::Replaced) {
        // Not in the library until groups.xml records it (SaveGroups).
        std::optional<LibraryState::Unrecorded>& u = EditLibrary().unrecorded;
        if (!u)
            u = LibraryState::Unrecorded{{}, {}, std::move(before)};
        if (!u->names.contains(name))
            u->names << name;
        for (const auto& [place, waiting] : files.setAside)
            u->steps.push_back({place, waiting});
        for (const QString& made : files.made)
            u->steps.push_back({made, {}});
        Testing::BetweenSteps("copied");
    }
    switch (r) {
    case colorsystemsGroup::AddResult::Added:
        change.MarkChanged(files.systems);
        return AddResult::Added;
    case colorsystemsGroup::AddResult::Replaced:
        change.MarkChanged(files.systems);
        return AddResult::Replaced;
    case colorsystemsGroup::AddResult::Cancelled:
        return AddResult::Cancelled;
    case colorsystemsGroup::AddResult::Failed:
        break;
    }
    return refuse(why);
}

std::optional<groupElement> LibraryEntryFor(const QString& file, const QString& lookBeside)
{
    const QFileInfo fi(file);
    BcsFile::Header h;
    if (!fi.isFile() || !BcsFile::ReadHeader(file, h) || !h.typeField.contains(QChar(BcsFile::TagSeparator)))
        return std::nullopt;
    groupElement entry;
    // The stored 16-bit count is what the format keeps; the library shows the records there are.
    entry.count = static_cast<int32_t>(std::clamp<qint64>(BcsFile::CountRecords(file), 0, INT32_MAX));
    entry.name = h.displayName;
    entry.enabled = h.enabled;
    entry.bcspath = fi.absoluteFilePath();
    const QString tag = h.typeField.left(3).toUpper();
    if (tag == u"CLF")
        entry.setType(QStringLiteral("L*a*b*"));
    else if (tag == u"RGB")
        entry.setType(QStringLiteral("RGB"));
    else if (tag == u"JQV" || tag == u"KZQ" || tag == u"FOG")
        entry.setType(QStringLiteral("CMYK"));

    const QFileInfo beside(lookBeside.isEmpty() ? file : lookBeside);
    const QString name = beside.fileName();
    const QString base = name.size() > 4 ? name.left(name.size() - 4) : name;
    auto find = [&](const QString& suffix) -> QString {
        for (const QString& dir : {beside.absolutePath(), beside.absolutePath() + QStringLiteral("/Info")}) {
            const QFileInfo c(dir + u'/' + base + suffix);
            if (c.isFile())
                return c.absoluteFilePath();
        }
        return {};
    };
    entry.infopath = find(QStringLiteral(".txt"));
    entry.artworkpath = find(QStringLiteral(".jpg"));
    return entry;
}

int RestoreLibraryFromFolder(colorsystemsGroup& library, QStringList* taken)
{
    QStringList known;
    for (const groupElement& e : library.elements)
        known << QFileInfo(e.bcspath).absoluteFilePath();
    int restored = 0;
    const QString enabledFolder = CSFiles::rootpath();
    for (const QString& folder : {enabledFolder, enabledFolder + QStringLiteral("/Disabled")}) {
        QStringList files = QDir(folder).entryList({QStringLiteral("*.bcs"), QStringLiteral("*.BCS")}, QDir::Files,
                                                   QDir::Name | QDir::IgnoreCase);
        for (const QString& name : files) {
            const QString path = QFileInfo(folder + u'/' + name).absoluteFilePath();
            // The other name of a file set aside (a replaced system's, its replacement cut short)
            // is no system of its own.
            if (known.contains(path) || name.startsWith(u'.') || FileCopy::SameFile(path, SetAsidePath(path)))
                continue;
            BcsFile::Header h;
            // Print tables and conversion tables are the program's own, never library systems.
            if (!BcsFile::ReadHeader(path, h) || h.typeField.left(3).compare(u"FOG", Qt::CaseInsensitive) == 0)
                continue;
            // Info texts and artwork lie in "Info" beside the enabled systems, for both folders.
            std::optional<groupElement> entry = LibraryEntryFor(path, CSFiles::rootpath() + u'/' + name);
            // A file the import would refuse is no system to take in unseen.
            bool cut = false;
            if (!entry || !colourRecordsProblem(path, h.tag, &cut).isEmpty())
                continue;
            // Switched on or off by the folder it lies in, as the tools take it, whatever its
            // header says.
            entry->enabled = folder == enabledFolder;
            if (taken && cut) {
                // Named once, here: the scan does not tell the cut record again.
                *taken << QStringLiteral("„%1“ (%2; der letzte, unvollständige Farbeintrag fehlt)").arg(entry->name, name);
                CSFiles::CutRecordTold(path);
            } else if (taken) {
                *taken << QStringLiteral("„%1“ (%2)").arg(entry->name, name);
            }
            library.elements.push_back(std::move(*entry));
            known << path;
            ++restored;
        }
    }
    return restored;
}

}
