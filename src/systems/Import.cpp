/*
 * Converts a text colour list into a binary system file and imports it into the library. The
 * two-argument ConvertToBinary reads the whole source and chooses a tag from the file name.
 * Through BcsFile::Writer it then writes a header and one record per non-blank line, and commits.
 * Each failure comes back as a German message in the result. The parameterless ConvertToBinary
 * asks the user for a file, converts it into a fresh private temporary folder and hands the result
 * to GroupsManager. It then deletes the temporary file, saves the groups when the library changed,
 * and rescans the systems folder. RGB lists (.usr) can only be converted while the RgbToLab hook
 * is set.
 */
#include "platform/text/LineSplitter.h"
#include "systems/BcsFile.h"
#include "systems/LibraryEdit.h"
#include "systems/CSFiles.h"
#include "systems/FileTypes.h"
#include "systems/GroupsManager.h"
#include "systems/SystemsLibrary.h"
#include "systems/SystemsPrompts.h"
#include "systems/TypesExtends.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace CSFiles {

// Empty until assigned; while it is empty, .usr lists are refused before anything is written.
std::function<void(double r, double g, double b, double& L, double& A, double& B)> RgbToLab;

namespace {

// 1e39, infinity and NaN all become 0.0f; -2.5 stays -2.5f.
float single(double v)
{
    // Values beyond the range of a Single (or not numbers at all) are no colour values.
    if (!std::isfinite(v) || std::fabs(v) > 3.0e38)
        return 0.0f;
    return static_cast<float>(v);
}

// Drops the last four characters: "ab.clf" gives "ab". A name of four characters or fewer, such as
// ".clf", gives an empty string.
QString chopExtension(const QString& fileName)
{
    return fileName.size() > 4 ? fileName.left(fileName.size() - 4) : QString();
}

}

ConversionResult ConvertToBinary(const QString& source, const QString& destination)
{
    ConversionResult res;
    const QFileInfo src(source);
    const QString fileName = src.fileName();
    const QString base = chopExtension(fileName);
    res.destination = destination;
    // Without a destination, the file goes into the private temporary folder under the source's
    // base name; if that folder is unavailable, the empty destination fails below.
    if (res.destination.isEmpty() && !source.isEmpty()) {
        const QString tmp = PrivateTempFolder();
        if (!tmp.isEmpty())
            res.destination = tmp + u'/' + SafeFileName(base) + QStringLiteral(".bcs");
    }
    if (source.isEmpty() || res.destination.isEmpty()) {
        res.error = QStringLiteral("Es wurde keine Datei zum Umwandeln angegeben.");
        return res;
    }
    // A folder is refused, and so is the source itself, compared by canonical path so that a link
    // to it is caught too.
    if (QFileInfo(res.destination).isDir() ||
        (QFileInfo::exists(res.destination) &&
         QFileInfo(res.destination).canonicalFilePath() == src.canonicalFilePath())) {
        res.error = QStringLiteral("„%1“ kann nicht als Ziel verwendet werden.").arg(res.destination);
        return res;
    }

    // "list.usr" is tagged "clf" because its RGB values are turned into L*a*b*; "x.rgb" keeps
    // "rgb"; a "dll" tag gets a header and no records.
    const bool rgbList = fileName.endsWith(QLatin1String(".usr"), Qt::CaseInsensitive);
    const QString tag = rgbList ? QStringLiteral("clf") : fileName.right(3);
    const bool headerOnly = tag.compare(QLatin1String("dll"), Qt::CaseInsensitive) == 0;

    // Read the whole source first: an unreadable source leaves the destination untouched.
    QFile in(source);
    if (!src.isFile() || !in.open(QIODevice::ReadOnly)) {
        res.error = QStringLiteral("Die Datei „%1“ kann nicht gelesen werden.").arg(fileName);
        return res;
    }
    const QByteArray bytes = in.readAll();
    // A read error after a successful open is reported the same way as an open failure.
    if (in.error() != QFileDevice::NoError) {
        res.error = QStringLiteral("Die Datei „%1“ kann nicht gelesen werden.").arg(fileName);
        return res;
    }
    in.close();
    // Checked before the writer opens, so a refused RGB list creates no destination file.
    if (rgbList && !RgbToLab) {
        res.error = QStringLiteral("RGB-Farblisten können ohne Farbumrechnung nicht umgewandelt werden.");
        return res;
    }

    BcsFile::Writer w;
    if (!w.Open(res.destination)) {
        res.error = QStringLiteral("„%1“ kann nicht geschrieben werden: %2").arg(res.destination, w.ErrorString());
        return res;
    }
    w.WriteHeader(tag, base);

    if (!headerOnly) {
        const QStringList lines = LineSplitter::Split(LineSplitter::DecodeText(bytes));
        // Reading the first line of an empty file still counts one line.
        res.lineCount = std::max<qint64>(1, lines.size());
        for (const QString& line : lines) {
            if (line.trimmed().isEmpty())
                continue;
            const QStringList f = line.split(u'\t');
            // Missing trailing fields read as empty strings rather than failing the line.
            auto field = [&](int i) { return i < f.size() ? f[i] : QString(); };
            // Every value field finds its own separator: "50,5" and "50.5" both read 50.5.
            double v1 = TypesExtends::ReadValueField(field(1));
            double v2 = TypesExtends::ReadValueField(field(2));
            double v3 = TypesExtends::ReadValueField(field(3));
            // RgbToLab takes the three numbers as R, G and B, and its L, A and B replace them
            // before writing.
            if (rgbList) {
                double L = 0, A = 0, B = 0;
                RgbToLab(v1, v2, v3, L, A, B);
                v1 = L;
                v2 = A;
                v3 = B;
            }
            w.WriteRecord(field(0), single(v1), single(v2), single(v3));
        }
    }
    // The counts are taken from the writer before Commit; if Commit fails, ok stays false even
    // though they are filled in.
    w.SetEntryCount(res.lineCount);
    res.records = w.RecordsWritten();
    res.cutNames = w.CutNames();
    res.baseNameCut = w.BaseNameCut();
    if (!w.Commit()) {
        res.error = QStringLiteral("„%1“ konnte nicht geschrieben werden: %2").arg(res.destination, w.ErrorString());
        return res;
    }
    res.ok = true;
    return res;
}

void ConvertToBinary()
{
    SystemsLibrary::Changing change(SystemsLibrary::Change::Imported);
    SystemsPrompts::FileDialogRequest r;
    r.initialFolder = xparent;
    r.title = QStringLiteral("Öffnen");
    r.prompt = QStringLiteral("Öffnen Sie die Farbsystem-Textdatei (*.clf: Farbsystem)");
    r.acceptCaption = QStringLiteral("Öffnen");
    r.cancelCaption = QStringLiteral("Abbrechen");
    r.filters = FileTypes::Filter({FileTypes::Clf(), FileTypes::Rgb()});
    const QString file = SystemsPrompts::OpenFile(r);
    // A cancelled dialog or a file that is not a text colour file ends the command without a
    // message.
    if (file.isEmpty() || !IsTextColourFile(file))
        return;
    // A fresh private folder per import: the file keeps its own name and never meets another.
    const QString tmp = NewPrivateTempSubfolder();
    const QString base = QFileInfo(file).fileName().chopped(4);
    const ConversionResult res =
        ConvertToBinary(file, tmp.isEmpty() ? QString() : tmp + u'/' + SafeFileName(base) + QStringLiteral(".bcs"));
    if (!res.ok) {
        SystemsPrompts::Message(QStringLiteral("Farbsystem importieren"), res.error);
        return;
    }
    if (res.cutNames > 0)
        SystemsPrompts::Message(QStringLiteral("Farbsystem importieren"),
                                QStringLiteral("%1 Farbnamen waren länger als 255 Byte und wurden gekürzt.")
                                    .arg(res.cutNames));
    // Groups are loaded only when none are in memory, so groups already in memory are kept as they
    // are.
    if (EditLibrary().xgroups.empty())
        GroupsManager::LoadGroups();
    const GroupsManager::AddResult added = GroupsManager::AddBCSToLibrary(res.destination, file);
    // The converted file is removed whether or not the library took it.
    QFile::remove(res.destination);
    // Not taken (its copy failed, say, which the user has been told) or cancelled at the
    // question about a system of the same name: the library is as it was, nothing to record.
    if (!GroupsManager::ChangedLibrary(added))
        return;
    QString why;
    if (!EditLibrary().xgroups.empty()) {
        // The lock list is brought up to date before the groups are written.
        EditLibrary().xgroups.front().UpdateLockList();
        // Unrecorded, the system is taken out again: the import did not happen.
        if (!GroupsManager::SaveGroups(&why))
            SystemsPrompts::Message(QStringLiteral("Farbsystem importieren"),
                                    QStringLiteral("„%1“ wurde nicht importiert: %2").arg(QFileInfo(file).fileName(), why));
    }
    // The rescan also runs when saving failed, so the registries follow the library as it now is.
    ScanAllSystems(CSystemsFolder);
}

}
