/*
 * Holds a named set of mood colour combinations, one of which is current, and saves and loads the
 * set as a UTF-8 text file. Every editing method reaches the current combination through Current()
 * and then calls setModified, which stores the flag and emits Changed. SaveData joins the cleaned
 * set name and each combination's data with MoodFile::ItemSeparator, and ParseData splits that
 * text back apart. Save and Open ask for a path through SystemsPrompts unless one is already
 * known, then hand over to SaveTo or OpenFrom. Those two record lastError and show a message when
 * they fail.
 */
#include "mood/DeviviViriSet.h"

#include "platform/text/AtomicSave.h"
#include "systems/CSFiles.h"
#include "systems/SystemsPrompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {
const QString kTitle = QStringLiteral("Farbstimmung");
const QString kFilter = QStringLiteral("DeviviViri File (*.nvms)");
}

DeviviViriSet::DeviviViriSet(QObject* parent) : QObject(parent)
{
    fileReference.clear();
    Combinations.clear();
    Name = QStringLiteral("Namenlos");
    setModified(true);
}

void DeviviViriSet::setModified(bool modified)
{
    isModified = modified;
    emit Changed(modified);
}

MoodCombination* DeviviViriSet::Current()
{
    // An index that is negative or past the end yields nullptr, so each editing method below does
    // nothing while no combination is selected.
    return currentCombination >= 0 && currentCombination < int(Combinations.size())
               ? &Combinations[std::size_t(currentCombination)]
               : nullptr;
}

const MoodCombination* DeviviViriSet::Current() const
{
    // The non-const overload only reads members, so casting away const here modifies nothing.
    return const_cast<DeviviViriSet*>(this)->Current();
}

void DeviviViriSet::NewSet()
{
    fileReference.clear();
    Combinations.clear();
    Name = QStringLiteral("Namenlos");
    // AddCombination sets the modified flag, so it has to be cleared afterwards for the fresh set
    // to start unmodified.
    AddCombination(QString());
    setModified(false);
}

void DeviviViriSet::AddCombination(const QString& name)
{
    // The number is the count before adding, so the first unnamed combination is "Kombination 0"
    // and, with two present, the next is "Kombination 2".
    const QString n = name.isEmpty() ? QStringLiteral("Kombination %1").arg(Combinations.size())
                                     : MoodFile::CleanName(name);
    Combinations.emplace_back(n);
    // The combination just added becomes the current one.
    currentCombination = int(Combinations.size()) - 1;
    setModified(true);
}

void DeviviViriSet::RemoveCombination()
{
    // At least one combination always remains.
    if (Combinations.size() < 2 || !Current())
        return;
    Combinations.erase(Combinations.begin() + currentCombination);
    setModified(true);
}

void DeviviViriSet::SetCombinationName(const QString& name)
{
    if (MoodCombination* c = Current()) {
        c->setName(MoodFile::CleanName(name));
        setModified(true);
    }
}

void DeviviViriSet::AddColor(const QString& name, int32_t type, int32_t red, int32_t green, int32_t blue, double v1,
                             double v2, double v3, double v4, const QString& sysName)
{
    if (MoodCombination* c = Current()) {
        c->AddColor(MoodColor(name, type, red, green, blue, v1, v2, v3, v4, sysName));
        setModified(true);
    }
}

void DeviviViriSet::RemoveColor(int index)
{
    if (MoodCombination* c = Current()) {
        c->RemoveColor(index);
        setModified(true);
    }
}

void DeviviViriSet::ReorderColor(int from, int to)
{
    if (MoodCombination* c = Current()) {
        c->ReorderColor(from, to);
        setModified(true);
    }
}

void DeviviViriSet::DeleteAllColors()
{
    if (MoodCombination* c = Current()) {
        c->DeleteAllColours();
        setModified(true);
    }
}

int DeviviViriSet::GetDisplayIndex() const
{
    const MoodCombination* c = Current();
    return c ? c->displayIndex : 0;
}

void DeviviViriSet::SetDisplayIndex(int view)
{
    MoodCombination* c = Current();
    // Setting the same view again is not a change, so the flag stays as it is.
    if (!c || c->displayIndex == view)
        return;
    c->displayIndex = view;
    setModified(true);
}

QString DeviviViriSet::GetPdfData() const
{
    const MoodCombination* c = Current();
    // The PDF text is the set name on its own line, followed by the current combination's data, or
    // empty when none is selected.
    return c ? Name + u'\n' + c->GetPDFData() : QString();
}

bool DeviviViriSet::ExportToBCS() const
{
    const MoodCombination* c = Current();
    return c && c->ExportAsBCS();
}

// ---------------------------------------------------------------------------------------
// The set file

QByteArray DeviviViriSet::SaveData() const
{
    // The format is the name followed by one separator and data block per combination, for example
    // name, separator, data 1, separator, data 2.
    QString text = MoodFile::CleanName(Name);
    for (const MoodCombination& c : Combinations)
        text += QChar(MoodFile::ItemSeparator) + c.SaveData();
    return text.toUtf8();
}

bool DeviviViriSet::ParseData(const QByteArray& bytes, QString& name, std::vector<MoodCombination>& combinations,
                              QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // Invalid or cut-off multi-byte sequences set hasError, which rejects the file before any
    // splitting happens.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decode(bytes);
    if (decode.hasError())
        return fail(QStringLiteral("Die Datei ist kein UTF-8-Text (beschädigt oder abgeschnitten)."));
    const auto items = QStringView(text).split(QChar(MoodFile::ItemSeparator));
    // Without a separator there is only the name and no combination.
    if (items.size() < 2)
        return fail(QStringLiteral("Die Datei enthält keine Kombination."));
    std::vector<MoodCombination> read;
    read.reserve(std::size_t(items.size() - 1));
    // Item 0 is the name, so combinations start at 1, and the same number appears in the error
    // text.
    for (qsizetype i = 1; i < items.size(); ++i) {
        MoodCombination c;
        QString why;
        if (!MoodCombination::FromData(items[i], c, &why))
            return fail(QStringLiteral("Kombination %1: %2").arg(i).arg(why));
        read.push_back(std::move(c));
    }
    // Each item parsed on its own terms, so a file cut off partway is caught only by checking that
    // the last item ends whole.
    if (!MoodCombination::EndsWhole(items.back()))
        return fail(QStringLiteral("Die Datei ist abgeschnitten: die letzte Kombination ist unvollständig."));
    // The outputs are assigned only after every check passes, so on failure the caller's name and
    // vector are untouched.
    name = items[0].toString();
    combinations = std::move(read);
    return true;
}

QString DeviviViriSet::MoodSetsFolder()
{
    const QString systems = CSFiles::CSystemsFolder;
    // The folder sits beside the systems folder, in its parent directory, or under xparent when no
    // systems folder is set.
    const QString program = systems.isEmpty() ? CSFiles::xparent : QFileInfo(systems).absolutePath();
    return program + QStringLiteral("/Colour Mood Sets");
}

bool DeviviViriSet::Save()
{
    if (!fileReference.isEmpty())
        return SaveTo(fileReference);
    SystemsPrompts::FileDialogRequest r;
    r.initialFolder = MoodSetsFolder();
    r.title = kTitle;
    r.prompt = QStringLiteral("Speichern des aktuellen Farbstimmungs-Farbsets");
    r.filters = {kFilter};
    r.suggestedName = CSFiles::SafeFileName(Name) + QStringLiteral(".nvms");
    // The folder is created so the dialog can open in it.
    QDir().mkpath(r.initialFolder);
    const QString chosen = SystemsPrompts::SaveFile(r);
    // On cancel, lastError is emptied so callers can tell a cancel from a failed write, and the
    // set stays marked modified.
    if (chosen.isEmpty()) {
        lastError.clear();
        setModified(true);
        return false;
    }
    // The dialog gave a typed name its ending before it asked about replacing a file.
    return SaveTo(chosen);
}

bool DeviviViriSet::SaveTo(const QString& path)
{
    QString why;
    if (!AtomicSave::Save(path, SaveData(), &why)) {
        // fileReference is left alone, so a failed write to a new path keeps the previous path for
        // the next Save.
        lastError = why;
        SystemsPrompts::Message(kTitle, QStringLiteral("Das Farbset konnte nicht als „%1“ gespeichert werden: %2\n"
                                                       "Eine vorhandene Datei bleibt unverändert.")
                                            .arg(QFileInfo(path).fileName(), why));
        setModified(true);
        return false;
    }
    lastError.clear();
    // Later Save calls write here without asking.
    fileReference = path;
    setModified(false);
    return true;
}

bool DeviviViriSet::Open()
{
    SystemsPrompts::FileDialogRequest r;
    r.initialFolder = MoodSetsFolder();
    r.title = kTitle;
    r.prompt = QStringLiteral("Einen vorhandenen Farbstimmungs-Farbset öffnen.");
    r.filters = {kFilter};
    const QString chosen = SystemsPrompts::OpenFile(r);
    // A cancelled dialog returns false with an empty lastError.
    if (chosen.isEmpty()) {
        lastError.clear();
        return false;
    }
    return OpenFrom(chosen);
}

bool DeviviViriSet::OpenFrom(const QString& path)
{
    QFile f(path);
    QString why;
    QString name;
    std::vector<MoodCombination> read;
    if (!f.open(QIODevice::ReadOnly))
        why = f.errorString();
    else if (!ParseData(f.readAll(), name, read, &why))
        why = QStringLiteral("Die Datei ist kein gültiges Farbstimmungs-Set. ") + why;
    if (!why.isEmpty()) {
        lastError = why;
        SystemsPrompts::Message(kTitle, QStringLiteral("„%1“ kann nicht geöffnet werden: %2\nDas offene Set bleibt, wie es ist.")
                                            .arg(QFileInfo(path).fileName(), why));
        return false;
    }
    lastError.clear();
    Name = name;
    Combinations = std::move(read);
    // ParseData guarantees at least one combination, so index 0 is valid.
    currentCombination = 0;
    fileReference = path;
    setModified(false);
    return true;
}
