#include "mood/MoodCombination.h"

#include "systems/ListToLibrary.h"
#include "systems/SystemsPrompts.h"

#include <algorithm>

void MoodCombination::Reset(const QString& name)
{
    setColors.clear();
    mName = name;
    selectedIndex = -1;
    displayIndex = 0;
}

void MoodCombination::AddColor(const MoodColor& colour)
{
    setColors.push_back(colour);
    selectedIndex = -1;
}

void MoodCombination::RemoveColor(int index)
{
    if (index < 0 || index >= int(setColors.size()))
        return;
    setColors.erase(setColors.begin() + index);
    selectedIndex = -1;
}

void MoodCombination::DeleteAllColours()
{
    setColors.clear();
    selectedIndex = -1;
}

void MoodCombination::ReorderColor(int from, int to)
{
    const int n = int(setColors.size());
    if (from < 0 || to < 0 || from >= n || to >= n)
        return;
    MoodColor moved = std::move(setColors[std::size_t(from)]);
    setColors.erase(setColors.begin() + from);
    setColors.insert(setColors.begin() + to, std::move(moved));
}

QString MoodCombination::DisplayName() const
{
    static const char* names[6] = {"Horizontale Streifen", "Vertikale Streifen", "Rechtecke", "Kreise", "Torte", "Moiré"};
    return displayIndex >= 0 && displayIndex < 6 ? QString::fromUtf8(names[displayIndex]) : QString();
}

QString MoodCombination::SaveData() const
{
    using namespace MoodFile;
    const QChar eol(LineSeparator);
    QString s = CleanName(mName) + eol + IntText(displayIndex) + eol + IntText(selectedIndex);
    for (const MoodColor& c : setColors)
        s += eol + c.SaveString();
    return s;
}

bool MoodCombination::FromData(QStringView item, MoodCombination& out, QString* error)
{
    using namespace MoodFile;
    MoodCombination c;
    if (item.isEmpty()) {
        out = std::move(c);
        return true;
    }
    const auto lines = item.split(QChar(LineSeparator));
    if (lines.size() < 3) {
        if (error)
            *error = QStringLiteral("Eine Kombination hat nur %1 von 3 Kopfzeilen.").arg(lines.size());
        return false;
    }
    c.mName = lines[0].toString();
    c.displayIndex = ReadInt(lines[1]);
    c.selectedIndex = ReadInt(lines[2]);
    c.setColors.reserve(std::size_t(lines.size() - 3));
    for (qsizetype i = 3; i < lines.size(); ++i) {
        MoodColor colour;
        if (!MoodColor::FromSaveString(lines[i], colour, error))
            return false;
        c.setColors.push_back(std::move(colour));
    }
    out = std::move(c);
    return true;
}

bool MoodCombination::EndsWhole(QStringView item)
{
    using namespace MoodFile;
    // The file has no end mark, so a cut is found only where it leaves what the writer never
    // writes. The writer never writes an empty item (a combination has its three head lines),
    // so only a cut leaves one at the end; otherwise only the last field of the last line can
    // be cut.
    const auto lines = item.split(QChar(LineSeparator));
    if (lines.size() < 3)
        return false;
    if (lines.size() == 3) {
        // The selected colour's row: a whole number, which a cut may leave as "" or "-".
        const QStringView row = lines[2].startsWith(u'-') ? lines[2].mid(1) : lines[2];
        return !row.isEmpty() && std::all_of(row.begin(), row.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    }
    // A colour line has at least ten fields (FromData refuses fewer); fields after the tenth
    // are ignored, so a line with more ends in an ignored field. The tenth field of the kinds
    // 1 to 4 is written as the kind's name; any other text there (a system's name) may be
    // empty or anything, so only a kind's name that stops short shows a cut.
    const auto fields = lines.back().split(QChar(FieldSeparator));
    if (fields.size() != 10)
        return fields.size() > 10;
    const QString kind = MoodColor::KindName(ReadInt(fields[1]));
    const bool cutKind = !kind.isEmpty() && fields[9].size() < kind.size() && kind.startsWith(fields[9]);
    return !cutKind;
}

QString MoodCombination::GetPDFData() const
{
    const QChar eol(u'\n');
    QString s = mName + eol + DisplayName() + eol;
    for (const MoodColor& c : setColors)
        s += c.GetPDFData() + eol;
    return s;
}

QStringList MoodCombination::ExportLines() const
{
    QStringList lines;
    lines.reserve(qsizetype(setColors.size()));
    for (std::size_t i = 0; i < setColors.size(); ++i)
        lines << setColors[i].CLFString(mName + u' ' + QString::number(i));
    return lines;
}

bool MoodCombination::ExportAsBCS() const
{
    // An empty system would hold one nameless black colour: the user is told instead.
    if (setColors.empty()) {
        SystemsPrompts::Message(QStringLiteral("Farbstimmung"),
                                QStringLiteral("Die Kombination „%1“ enthält keine Farben: es gibt nichts, "
                                               "das als Farbsystem exportiert werden könnte.")
                                    .arg(mName));
        return false;
    }
    const std::optional<QString> typed = SystemsPrompts::AskText(QStringLiteral("Farbsystem Name"), mName);
    if (!typed)
        return false;
    const QString name = CSFiles::ExportSystemName(*typed);
    if (name.isEmpty())
        return false;
    const CSFiles::ListToLibraryResult r = CSFiles::AddListToLibrary(name, ExportLines());
    if (!r.ok)
        SystemsPrompts::Message(QStringLiteral("Farbstimmung"),
                                QStringLiteral("Die Kombination konnte nicht als Farbsystem exportiert werden.\n") +
                                    r.error);
    return r.ok && GroupsManager::ChangedLibrary(r.added);
}
