#include "inputpanel/ColorInputPanel_p.h"

#include "controls/EmptyListNote.h"
#include "controls/SearchField.h"
#include "controls/iButton.h"
#include "controls/pick/registeredListBox.h"
#include "platform/dialogs/ObjectExtends.h"
#include "platform/dialogs/wndSystemInfo.h"
#include "systems/BcsFile.h"
#include "systems/CSFiles.h"
#include "systems/SystemInfoFiles.h"
#include "systems/SystemsLibrary.h"
#include "systems/ui/SystemsUi.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

using namespace InputPanelParts;

void ColorInputPanel::fillSystemsPopup()
{
    if (!CSFiles::ColourSystems())
        return;
    CSFiles::RefillCLFPopup(pmSystems, QString());
    const QString note = pmSystems->count() == 0 ? EmptyListNote::NoSystemsText() : EmptyListNote::NoColoursText();
    if (lstColors)
        EmptyListNote::Set(lstColors, note);
    else
        unbuiltList->note = note;
    if (pmSystems->count() > 0)
        selectSystem(0);
}

void ColorInputPanel::LibraryChanged(const QStringList& changedFiles)
{
    if (!pmSystems || !CSFiles::ColourSystems())
        return;
    const bool hadNone = pmSystems->count() == 0;
    const QString shown = SystemFile();
    const QString shownName = pmSystems->currentText();
    const int row = CSFiles::RefillCLFPopup(pmSystems, shown);
    const QString note = pmSystems->count() == 0 ? EmptyListNote::NoSystemsText() : EmptyListNote::NoColoursText();
    if (lstColors)
        EmptyListNote::Set(lstColors, note);
    else
        unbuiltList->note = note;
    if (row >= 0) {
        // The same file, perhaps under another name now (a system of its name came or went).
        const bool renamed = pmSystems->currentText() != shownName;
        if (renamed && SystemName == shownName)
            SystemName = pmSystems->currentText();
        const bool reread = SystemsLibrary::Names(changedFiles, shown);
        if (reread)
            reloadSystem(shown);
        if (reread || renamed)
            emit SystemRefreshed(pmSystems->currentText());
        return;
    }
    if (hadNone) {
        // The first systems of an empty library: the panel shows the first, as on opening.
        if (opened && pmSystems->count() > 0)
            selectSystem(0);
        return;
    }
    if (shown.isEmpty() && SystemName.isEmpty())
        return; // no system was shown
    // The system shown went: no system, no colours; the colour itself stays in the fields. A
    // colour of its list stays as its L*a*b* values, named by their group; one set by its values
    // keeps its group's name.
    if (colorType == TransferKind::SystemColor)
        leaveListColour(2);
    else if (std::none_of(lblValues.begin(), lblValues.end(), [this](const QLabel* l) { return l->text() == SystemName; }))
        SystemName.clear();
    iPath.clear();
    pPath.clear();
    iSysInfo->Disable();
    listColorIndex = -1;
    std::vector<EasyColor>().swap(sysColours);
    sysColoursMade = false;
    if (lstColors) {
        lstColors->SetColourRows({});
    } else {
        unbuiltList->rows.clear();
        unbuiltList->path.clear();
    }
    srcColors->Reset();
}

void ColorInputPanel::selectSystem(int index)
{
    if (index < 0 || index >= pmSystems->count())
        return;
    {
        const QSignalBlocker block(pmSystems);
        pmSystems->setCurrentIndex(index);
    }
    pmSystems_Change();
}

void ColorInputPanel::pmSystems_Change()
{
    if (pmSystems->count() == 0 || pmSystems->currentIndex() < 0)
        return;
    iPath.clear();
    pPath.clear();
    const QString path = SystemFile();
    bool loaded = false;
    if (ObjectExtends::reallyExists(path) && QFileInfo(path).isFile()) {
        loadSystem(path);
        loaded = true;
        SystemName = pmSystems->currentText();
        const SystemInfoFiles::Paths info = SystemInfoFiles::For(path);
        iPath = info.text;
        pPath = info.picture;
        if (iPath != SystemInfoFiles::NoInfo)
            iSysInfo->Enable();
        else
            iSysInfo->Disable();
        emit SystemChanged(pmSystems->currentText(), true);
        emit ColorsystemChanged(pmSystems->currentText());
    }
    srcColors->Reset();
    if (!loaded) {
        // A pending row belongs to the system that could not be loaded, not to the list shown.
        listColorIndex = -1;
        return;
    }
    if (listColorIndex < 0)
        return;
    registeredListBox* list = ColourList();
    if (listColorIndex < list->ListCount())
        list->setListIndex(listColorIndex);
}

int ColorInputPanel::findRowByName(const QString& name) const
{
    for (int r = 0; r < lstColors->ListCount(); ++r)
        if (lstColors->Cell(r, 0) == name)
            return r;
    return -1;
}

int ColorInputPanel::listIndex() const { return lstColors ? lstColors->ListIndex() : -1; }

QString ColorInputPanel::listText() const { return lstColors ? lstColors->Text() : QString(); }

namespace {

// The rows of the system file read last by any panel, with the file's bytes: every panel opens
// on the first system of the popup, so a panel that opens after another (the two of a
// comparison, a tool window opened after another) takes the rows again where the file still
// holds the same bytes, instead of reading every record anew.
struct LastSystemRead {
    QByteArray bytes;
    std::vector<registeredListBox::ColourRow> rows;
};

LastSystemRead& lastSystemRead()
{
    static LastSystemRead last;
    return last;
}

// The whole of a file ("" when it cannot be opened).
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The rows of a system file; false when it cannot be read.
bool readRows(const QString& path, std::vector<registeredListBox::ColourRow>& rows)
{
    const QByteArray bytes = fileBytes(path);
    LastSystemRead& last = lastSystemRead();
    if (!bytes.isEmpty() && bytes == last.bytes) {
        rows = last.rows;
        return true;
    }
    // The rows come from the very bytes kept with them; a file that cannot be opened or is
    // empty goes through the file reader for its own answer.
    std::vector<BcsFile::Record> records;
    const BcsFile::ReadStatus status = bytes.isEmpty() ? BcsFile::ReadFile(path, records) : BcsFile::ReadData(bytes, records);
    if (status != BcsFile::ReadStatus::Ok)
        return false;
    rows = registeredListBox::RowsOf(std::move(records));
    if (!bytes.isEmpty())
        last = {bytes, rows};
    return true;
}

}

void ColorInputPanel::loadSystem(const QString& path)
{
    std::vector<EasyColor>().swap(sysColours);
    sysColoursMade = false;
    // Before the list is built the file is only noted, and read when the list or the system's
    // colours are first needed: most windows never show the list nor ask for the colours.
    if (!lstColors) {
        unbuiltList->path = path;
        return;
    }
    readSystem(path);
}

void ColorInputPanel::readSystem(const QString& path) const
{
    std::vector<registeredListBox::ColourRow> rows;
    const bool read = readRows(path, rows);
    // A file that cannot be read leaves the list as it was; the array is emptied.
    std::vector<EasyColor>().swap(sysColours);
    sysColoursMade = !read;
    if (!read)
        return;
    if (lstColors)
        lstColors->SetColourRows(std::move(rows));
    else
        unbuiltList->rows = std::move(rows);
}

void ColorInputPanel::reloadSystem(const QString& path)
{
    const SystemInfoFiles::Paths info = SystemInfoFiles::For(path);
    iPath = info.text;
    pPath = info.picture;
    iSysInfo->setiEnabled(iPath != SystemInfoFiles::NoInfo);
    std::vector<EasyColor>().swap(sysColours);
    sysColoursMade = false;
    if (!lstColors) {
        // Nothing was chosen from a list not yet built: it reads the file when it is needed.
        unbuiltList->rows.clear();
        unbuiltList->path = path;
        return;
    }
    // The colour is the chosen row's while nothing set it since (values typed, the pipette, a
    // colour handed over or adopted, easy matching): only then does it follow the row.
    const bool rowsColour = listIndex() >= 0 && colorType == TransferKind::SystemColor && byPass < 0;
    std::vector<registeredListBox::ColourRow> rows;
    if (!readRows(path, rows))
        rows.clear();
    // The colour chosen stays chosen by its name where the new colours have it, as no one chose
    // anew: no list change.
    const int row = lstColors->ReloadColourRows(std::move(rows));
    if (!rowsColour)
        return;
    if (row >= 0) {
        showRowColour(row, true);
    } else {
        // No row has it now: the colour stays, as its values.
        leaveListColour(2);
        UpdateFields(false);
    }
}

const std::vector<EasyColor>& ColorInputPanel::SysColors() const
{
    if (!lstColors && !unbuiltList->path.isEmpty())
        readSystem(std::exchange(unbuiltList->path, QString()));
    if (!sysColoursMade) {
        const std::vector<registeredListBox::ColourRow>& rows = lstColors ? lstColors->ColourRows() : unbuiltList->rows;
        sysColours.reserve(rows.size());
        for (const registeredListBox::ColourRow& c : rows)
            sysColours.emplace_back(double(c.L), double(c.a), double(c.b), c.name);
        sysColoursMade = true;
    }
    return sysColours;
}

void ColorInputPanel::lstColors_Change()
{
    const int row = lstColors->ListIndex();
    colorType = TransferKind::SystemColor;
    if (row < 0) {
        byPassChange = false;
        if (isMoodPanel)
            addColor->Enable();
        return;
    }
    BoldValuesDescription(-1);
    byPass = -1;
    if (SystemName != pmSystems->currentText()) {
        SystemName = pmSystems->currentText();
        emit SystemChanged(SystemName, false);
    }
    listColorIndex = -1;
    showRowColour(row, !byPassChange);
    byPassChange = false;
    emit SystemcolorSelected(lstColors->Text(), row, pmSystems->currentIndex());
    if (isMoodPanel)
        addColor->Enable();
}

void ColorInputPanel::showRowColour(int row, bool notify)
{
    const EasyColor c = lstColors->RowColour(row);
    theColor.SetTo(ColorSetKind::Lab, c.L, c.a, c.b, c.Name);
    UpdateFields(notify);
}

void ColorInputPanel::iSysInfo_Action()
{
    const QString text = SystemInfoFiles::ReadText(iPath);
    if (text == SystemInfoFiles::NoText)
        return;
    const QImage picture = SystemsLists::InfoArtwork(pPath);
    wndSystemInfo* info = wndSystemInfo::Get();
    if (!info)
        return;
    info->Init(text, picture, pmSystems->currentText());
    info->show();
}

QString ColorInputPanel::SystemFile() const { return CSFiles::SystemFileOf(pmSystems, pmSystems->currentIndex()); }

int ColorInputPanel::ColourRow() const { return listIndex(); }

bool ColorInputPanel::ShowSystemColour(const QString& systemFile, int colour)
{
    const int row = CSFiles::TakeSystemFile(pmSystems, systemFile, [this] { LibraryChanged(); },
                                            window()->windowTitle());
    if (row < 0)
        return false;
    if (pmSystems->currentIndex() != row)
        pmSystems->setCurrentIndex(row);
    registeredListBox* list = ColourList();
    if (list->ListIndex() != colour)
        list->setListIndex(colour);
    list->setFocus();
    return true;
}
