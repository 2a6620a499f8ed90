#include "systems/ListToLibrary.h"
#include "systems/LibraryEdit.h"

#include "systems/CSFiles.h"
#include "systems/SystemsLibrary.h"

#include "platform/text/AtomicSave.h"

namespace CSFiles {

QString ExportSystemName(const QString& typed)
{
    QString name = typed;
    if (name.endsWith(QLatin1String(".bcs"), Qt::CaseInsensitive))
        name.chop(4);
    if (name.trimmed().isEmpty())
        return {};
    return SafeFileName(name);
}

ListToLibraryResult AddListToLibrary(const QString& name, const QStringList& lines)
{
    SystemsLibrary::Changing change(SystemsLibrary::Change::Exported);
    ListToLibraryResult r;
    if (lines.isEmpty()) {
        r.error = QStringLiteral("Die Liste enthält keine Farben.");
        return r;
    }
    if (!IsSafeFileName(name)) {
        r.error = QStringLiteral("„%1“ ist kein gültiger Dateiname.").arg(name);
        return r;
    }
    const QString folder = NewPrivateTempSubfolder();
    if (folder.isEmpty()) {
        r.error = QStringLiteral("Der temporäre Ordner ist nicht verfügbar.");
        return r;
    }
    r.clfFile = folder + u'/' + name + QStringLiteral(".clf");
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + '\n';
    QString why;
    if (!AtomicSave::Save(r.clfFile, bytes, &why)) {
        r.error = QStringLiteral("„%1“ konnte nicht geschrieben werden: %2").arg(r.clfFile, why);
        return r;
    }
    const ConversionResult converted = ConvertToBinary(r.clfFile, folder + u'/' + name + QStringLiteral(".bcs"));
    if (!converted.ok) {
        r.error = converted.error;
        return r;
    }
    r.bcsFile = converted.destination;
    GroupsManager::LoadGroups();
    // A system the library did not take (its copy failed, say) leaves the library as it was:
    // its reason is the export's.
    r.added = GroupsManager::AddBCSToLibrary(r.bcsFile, {}, &r.error);
    if (r.added == GroupsManager::AddResult::NotAdded)
        return r;
    // Cancelled at the question about a system of the same name: nothing changed.
    if (r.added == GroupsManager::AddResult::Cancelled) {
        r.ok = true;
        return r;
    }
    if (!EditLibrary().xgroups.empty())
        EditLibrary().xgroups.front().UpdateLockList();
    // Unrecorded, the system is taken out again and the export fails.
    r.ok = GroupsManager::SaveGroups(&r.error);
    ScanAllSystems(CSystemsFolder);
    return r;
}

}
