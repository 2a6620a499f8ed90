/*
 * Turns a binary colour-system file into script text and saves it where the user chooses. It also
 * converts every text colour file in a folder into the library. ScriptText reads the records and
 * writes one `targetcolors[k]=new completeColor(...)` statement per record, passing each name
 * through scriptString. ConvertFolderToLibrary converts each file into its own private temporary
 * subfolder, adds the results through GroupsManager, and deletes the temporary copies. It then
 * rescans the systems folder and shows every failure or shortened name in one message.
 */
#include "platform/text/AtomicSave.h"
#include "platform/text/NumberText.h"
#include "systems/BcsFile.h"
#include "systems/LibraryEdit.h"
#include "systems/CSFiles.h"
#include "systems/FileTypes.h"
#include "systems/GroupsManager.h"
#include "systems/SystemsLibrary.h"
#include "systems/SystemsPrompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace CSFiles {

namespace {

// A colour name as a double-quoted script string: nothing in it can end the string, the
// statement or an enclosing <script> element.
QString scriptString(const QString& s)
{
    QString out;
    out.reserve(s.size() + 8);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        switch (c.unicode()) {
        case u'"': out += QLatin1String("\\\""); break;
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        case 0x2028: out += QLatin1String("\\u2028"); break;
        case 0x2029: out += QLatin1String("\\u2029"); break;
        // A slash is escaped only right after '<'. That way "</script>" inside a name cannot close
        // an enclosing script element, while other slashes stay as they are.
        case u'/':
            out += (i > 0 && s[i - 1] == u'<') ? QStringLiteral("\\/") : QStringLiteral("/");
            break;
        default:
            // Any other control character becomes a two-digit hex escape, for example U+0001
            // becomes "\x01".
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return u'"' + out + u'"';
}

// Cuts at the first dot, not the last: "Set.v2.bcs" gives "Set". A name without a dot comes back
// whole.
QString upToFirstDot(const QString& fileName)
{
    const qsizetype dot = fileName.indexOf(u'.');
    return dot < 0 ? fileName : fileName.left(dot);
}

}

// `*opened` reports whether the read returned Ok. The body is still built from whatever records
// ReadFile left in the vector. Each statement ends with a CR, for example `targetcolors[0]=new
// completeColor(0, 50, 10, -5, "Rot", false);` followed by CR.
QString ScriptText(const QString& bcsFile, bool* opened)
{
    const QString cr = QStringLiteral("\r");
    QString body;
    std::vector<BcsFile::Record> records;
    const bool ok = BcsFile::ReadFile(bcsFile, records) == BcsFile::ReadStatus::Ok;
    if (opened)
        *opened = ok;
    for (size_t k = 0; k < records.size(); ++k) {
        const auto& r = records[k];
        body += QStringLiteral("targetcolors[") + QString::number(k) + QStringLiteral("]=new completeColor(0, ") +
                NumberText::Str(double(r.L)) + QStringLiteral(", ") + NumberText::Str(double(r.a)) +
                QStringLiteral(", ") + NumberText::Str(double(r.b)) + QStringLiteral(", ") + scriptString(r.name) +
                QStringLiteral(", false);") + cr;
    }
    // The base name goes into a "//" comment line. A CR or LF in it would end that comment and
    // turn the rest of the name into code, so both become spaces.
    QString base = upToFirstDot(QFileInfo(bcsFile).fileName());
    base.replace(u'\r', u' ');
    base.replace(u'\n', u' ');
    return QStringLiteral("var targetcolors=new Array();") + cr + QStringLiteral("// ...::: ") + base +
           QStringLiteral(" :::...") + cr + body;
}

void ExportSystemToText(const QString& bcsFile)
{
    const QString text = ScriptText(bcsFile);
    // The answer only shapes the suggested file name. The script itself always fills
    // `targetcolors`.
    const std::optional<QString> inputValue = SystemsPrompts::AskText(QStringLiteral("array name"), QString());
    // A cancelled prompt, or a blank or whitespace-only answer, falls back to "xname".
    const QString arrayName =
        inputValue && !inputValue->trimmed().isEmpty() ? *inputValue : QStringLiteral("xname");
    SystemsPrompts::FileDialogRequest r;
    r.filters = FileTypes::Filter({FileTypes::Text()});
    r.suggestedName = SafeFileName(arrayName) + QStringLiteral(".js");
    r.initialFolder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    QString dest = SystemsPrompts::SaveFile(r);
    if (dest.isEmpty())
        return;
    // The file is saved under the chosen name; ".js" is added only when it is missing, and
    // then without replacing a file the dialog did not ask about.
    if (!dest.endsWith(QLatin1String(".js"), Qt::CaseInsensitive)) {
        // Example: the user picks "Farben" and "Farben.js" already exists. UniqueFileName is
        // called with base "Farben", suffix ".js" and no first try, finds "Farben.js" taken, and
        // returns "Farben_2.js".
        const QFileInfo fi(dest + QStringLiteral(".js"));
        dest = fi.exists() ? fi.absolutePath() + u'/' +
                                 UniqueFileName({fi.absolutePath()}, QFileInfo(dest).fileName(), QStringLiteral(".js"))
                           : fi.absoluteFilePath();
    }
    QString why;
    // Only a failed save is reported. A successful export shows no message.
    if (!AtomicSave::Save(dest, text.toUtf8(), &why))
        SystemsPrompts::Message(QStringLiteral("Export"),
                                QStringLiteral("„%1“ konnte nicht geschrieben werden: %2").arg(dest, why));
}

QStringList ConvertFolderToLibrary(const QString& folder)
{
    SystemsLibrary::Changing change(SystemsLibrary::Change::Imported);
    struct Converted {
        QString bcs;
        QString source;
    };
    std::vector<Converted> done;
    QStringList failures;
    SystemsPrompts::ProgressUpdate(QString(), 0, 0);
    SystemsPrompts::ProgressShow();
    // Entries are visited in name order, ignoring case. Folders and files without a text colour
    // extension are skipped, but they still count toward the progress.
    const QFileInfoList items = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    const qsizetype count = items.size();
    for (qsizetype i = 0; i < count; ++i) {
        const QFileInfo& item = items[i];
        // Progress is (i+1)*100/count, so the 3rd of 8 entries shows 37. An empty folder never
        // enters the loop, so there is no division by zero.
        SystemsPrompts::ProgressUpdate(QString(), static_cast<int>((i + 1) * 100 / count), 100);
        if (item.isDir() || !IsTextColourFile(item.fileName()))
            continue;
        SystemsPrompts::ProgressUpdate(item.fileName(), static_cast<int>((i + 1) * 100 / count), 100);
        // Each conversion gets a folder of its own, so "A.clf" and "A.jqv" never meet.
        const QString sub = NewPrivateTempSubfolder();
        if (sub.isEmpty()) {
            failures << item.fileName();
            continue;
        }
        // The last four characters (the extension) are cut, so "Pantone.clf" becomes
        // SafeFileName("Pantone") + ".bcs" inside its own subfolder.
        const ConversionResult r = ConvertToBinary(
            item.absoluteFilePath(), sub + u'/' + SafeFileName(item.fileName().chopped(4)) + QStringLiteral(".bcs"));
        if (r.ok)
            done.push_back({r.destination, item.absoluteFilePath()});
        // A conversion that succeeded but shortened names is still added to the library. It is
        // listed among the failures only as a note.
        if (r.ok && r.cutNames > 0)
            failures << item.fileName() +
                            QStringLiteral(": %1 Farbnamen waren länger als 255 Byte und wurden gekürzt.").arg(r.cutNames);
        else if (!r.ok)
            failures << item.fileName() + QStringLiteral(": ") + r.error;
    }
    // Groups are loaded here only when none are loaded yet, so AddBCSToLibrary has groups to work
    // with.
    if (EditLibrary().xgroups.empty())
        GroupsManager::LoadGroups();
    QStringList added;
    // Every temporary .bcs is deleted after its add, whatever the result. A result that neither
    // changed the library nor is NotAdded is dropped silently.
    for (const Converted& c : done) {
        const auto r = GroupsManager::AddBCSToLibrary(c.bcs, c.source);
        if (GroupsManager::ChangedLibrary(r))
            added << c.bcs;
        else if (r == GroupsManager::AddResult::NotAdded)
            failures << QFileInfo(c.source).fileName() + QStringLiteral(": nicht in die Bibliothek aufgenommen.");
        QFile::remove(c.bcs);
    }
    SystemsPrompts::ProgressClose();
    if (!EditLibrary().xgroups.empty())
        EditLibrary().xgroups.front().UpdateLockList();
    ScanAllSystems(CSystemsFolder);
    if (!failures.isEmpty())
        SystemsPrompts::Message(QStringLiteral("Conversion"),
                                QStringLiteral("Nicht alle Dateien konnten vollständig umgewandelt werden:\n") +
                                    failures.join(u'\n'));
    // The returned paths are the temporary .bcs files whose add changed the library. Those files
    // no longer exist by now.
    return added;
}

QStringList ExportASCIIFolderToFolder()
{
    SystemsPrompts::FileDialogRequest r;
    r.initialFolder = xparent;
    r.title = QStringLiteral("Wählen");
    r.acceptCaption = QStringLiteral("Wählen");
    r.cancelCaption = QStringLiteral("Abbrechen");
    r.prompt = QStringLiteral(
        "Wählen Sie das Verzeichnis mit Farbdateien (*.clf: Farbsystem; *.rgb: RGB-Tavorin; *.jqv: CMYK-Tavorin)");
    const QString folder = SystemsPrompts::ChooseFolder(r);
    // Cancelling the folder choice converts nothing and returns an empty list.
    if (folder.isEmpty())
        return {};
    return ConvertFolderToLibrary(folder);
}

}
