/*
 * Connects the colour-system code to Qt widgets: it fills popups and lists from the registry, the
 * groups and the library entries, reads .bcs files into colour tables, and wraps file dialogs and
 * the progress strip. Popup rows carry their system's file as item data, so a row is found again
 * by file through PopupRowOfSystemFile, and refilling keeps the shown file selected or clears the
 * selection. Most fills block the widget's signals, so listeners see only the finished state;
 * PopulateCLFPopup then emits one currentIndexChanged itself. Install sets the prompt, dialog and
 * progress handlers that SystemsPrompts calls.
 */
#include "systems/ui/SystemsUi.h"

#include "nearest/TargetKind.h"
#include "platform/text/NumberText.h"
#include "systems/BcsFile.h"
#include "systems/CSFiles.h"
#include "systems/CSFilesReaders.h"
#include "systems/GroupsManager.h"
#include "systems/SystemInfoFiles.h"
#include "systems/SystemsLibrary.h"
#include "systems/SystemsPrompts.h"
#include "systems/ui/wndProgress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QTableWidget>

#include "platform/dialogs/ObjectExtends.h"
#include "platform/dialogs/inputDialog.h"
#include "platform/dialogs/DialogOwner.h"
#include "platform/dialogs/wndMyMsgBox.h"
#include "platform/pictures/Pictures.h"

namespace {

QStringList sortedKeys(const CSFiles::Registry& r)
{
    QStringList keys = r.keys();
    // Stable and case-insensitive, so keys that differ only in case keep the order keys() gave
    // them.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return keys;
}

// The lists are filled through their model, so that a list that keeps its rows in a model of
// its own (registeredListBox) is filled as a QTableWidget is.
void setCell(QAbstractItemView* list, int row, int column, const QString& text)
{
    QAbstractItemModel* m = list->model();
    if (column >= m->columnCount())
        m->insertColumns(m->columnCount(), column + 1 - m->columnCount());
    m->setData(m->index(row, column), text, Qt::EditRole);
}

int addRow(QAbstractItemView* list, const QString& text)
{
    QAbstractItemModel* m = list->model();
    const int row = m->rowCount();
    m->insertRow(row);
    setCell(list, row, 0, text);
    return row;
}

void clearRows(QAbstractItemView* list)
{
    // Blocks the view's own signals while the rows go, so no selection change is reported for rows
    // being removed.
    const QSignalBlocker block(list);
    list->clearSelection();
    QAbstractItemModel* m = list->model();
    m->removeRows(0, m->rowCount());
}

void appendColourRows(QTableWidget* list, const std::vector<BcsFile::Record>& records)
{
    const QSignalBlocker block(list);
    // At least four columns: name, L, a and b.
    if (list->columnCount() < 4)
        list->setColumnCount(4);
    // The row count is set straight to the record count; callers clear the old rows first.
    list->setRowCount(static_cast<int>(records.size()));
    for (size_t i = 0; i < records.size(); ++i) {
        const int row = static_cast<int>(i);
        setCell(list, row, 0, records[i].name);
        setCell(list, row, 1, NumberText::Str(double(records[i].L)));
        setCell(list, row, 2, NumberText::Str(double(records[i].a)));
        setCell(list, row, 3, NumberText::Str(double(records[i].b)));
    }
}

}

namespace CSFiles {

namespace {

// The registered systems as a popup's rows, each row holding its system's file beside its name,
// so that a row names the same file however the registry names it later.
void fillPopup(QComboBox* popup)
{
    // Not blocked here; each caller blocks the popup's signals around the fill.
    popup->clear();
    if (!ColourSystems())
        return;
    for (const QString& name : sortedKeys(*ColourSystems()))
        popup->addItem(name, ColourSystems()->value(name));
}

}

void PopulateCLFPopup(QComboBox* popup)
{
    if (!popup || !ColourSystems())
        return;
    {
        const QSignalBlocker block(popup);
        fillPopup(popup);
        // The row is chosen silently, then a single signal for row 0 lets the listener load the
        // first system once.
        popup->setCurrentIndex(popup->count() > 0 ? 0 : -1);
    }
    if (popup->count() > 0)
        emit popup->currentIndexChanged(0);
}

QString ChosenSystemFile(QComboBox* popup, int loadedIndex)
{
    // The file is returned only if it exists and opens for reading.
    const QString file = SystemFileOf(popup, popup->currentIndex());
    QFile probe(file);
    if (ObjectExtends::reallyExists(file) && probe.open(QIODevice::ReadOnly))
        return file;
    if (loadedIndex >= 0 && loadedIndex < popup->count() && loadedIndex != popup->currentIndex()) {
        const QSignalBlocker block(popup);
        // Otherwise the popup silently goes back to the system still loaded, when that row is
        // valid and differs, and the empty result tells the caller to load nothing.
        popup->setCurrentIndex(loadedIndex);
    }
    return QString();
}

QString SystemFileOf(const QComboBox* popup, int row)
{
    if (!popup || row < 0 || row >= popup->count())
        return QString();
    return popup->itemData(row).toString();
}

int PopupRowOfSystemFile(const QComboBox* popup, const QString& file)
{
    if (!popup || file.isEmpty())
        return -1;
    // Compared as absolute paths; the first matching row wins.
    const QString wanted = QFileInfo(file).absoluteFilePath();
    for (int row = 0; row < popup->count(); ++row) {
        const QString shown = SystemFileOf(popup, row);
        if (!shown.isEmpty() && QFileInfo(shown).absoluteFilePath() == wanted)
            return row;
    }
    return -1;
}

int RefillCLFPopup(QComboBox* popup, const QString& keepFile)
{
    if (!popup)
        return -1;
    const QSignalBlocker block(popup);
    fillPopup(popup);
    const int row = PopupRowOfSystemFile(popup, keepFile);
    // A file no longer listed gives row -1, which clears the popup's selection.
    popup->setCurrentIndex(row);
    return row;
}

bool FollowLibraryChange(QComboBox* popup, const QString& shownFile, const QStringList& changedFiles, int& shownRow,
                         const std::function<void()>& reread, const std::function<void()>& showFirst)
{
    // True when the popup still shows shownFile, rereading it when the changed files name it, or
    // when a popup that was empty now has rows; false otherwise, with shownRow -1.
    const bool hadNone = popup->count() == 0;
    shownRow = RefillCLFPopup(popup, shownFile);
    if (shownRow >= 0) {
        if (SystemsLibrary::Names(changedFiles, shownFile))
            reread();
        return true;
    }
    if (hadNone && popup->count() > 0) {
        showFirst();
        return true;
    }
    return false;
}

int TakeSystemFile(QComboBox* popup, const QString& file, const std::function<void()>& refill, const QString& title)
{
    int row = PopupRowOfSystemFile(popup, file);
    // A popup may lag behind the library, so it is refilled once, only when the library lists the
    // file and a refill is given.
    if (row < 0 && SystemsLibrary::IsListed(file) && refill) {
        refill();
        row = PopupRowOfSystemFile(popup, file);
    }
    if (row < 0) {
        // The library's own reason is preferred; -1 is returned after the message.
        QString why = SystemsLibrary::WhyNotListed(file);
        if (why.isEmpty())
            why = QStringLiteral("Das Farbsystem „%1“ kann hier nicht gezeigt werden.").arg(SystemsLibrary::NameOfFile(file));
        SystemsPrompts::Message(title, why);
    }
    return row;
}

void PopulateCLFList(QAbstractItemView* list)
{
    if (!list || !ColourSystems())
        return;
    clearRows(list);
    const QSignalBlocker block(list);
    for (const QString& name : sortedKeys(*ColourSystems()))
        addRow(list, name);
    // The list ends with no current row and no selection.
    list->setCurrentIndex(QModelIndex());
    list->clearSelection();
}

void ReadSystemToList(const QString& file, QTableWidget* list)
{
    if (!list || file.isEmpty())
        return;
    std::vector<BcsFile::Record> records;
    const auto status = BcsFile::ReadFile(file, records);
    // Only a file that cannot be opened leaves the old rows; any other status shows whatever
    // records were read.
    if (status == BcsFile::ReadStatus::CannotOpen)
        return;
    clearRows(list);
    appendColourRows(list, records);
}

void ReadSystemToListAndArray(const QString& file, QTableWidget* list, std::vector<EasyColor>& colours)
{
    // Cleared first, so a null list or a failed read leaves no stale colours.
    colours.clear();
    if (!list)
        return;
    std::vector<BcsFile::Record> records;
    if (file.isEmpty() || BcsFile::ReadFile(file, records) == BcsFile::ReadStatus::CannotOpen) {
        // An empty array beside old rows would let a row point at no colour.
        clearRows(list);
        return;
    }
    clearRows(list);
    appendColourRows(list, records);
    colours.reserve(records.size());
    for (const auto& r : records)
        colours.emplace_back(double(r.L), double(r.a), double(r.b), r.name);
}

void ScanAllSystemsWithProgress(const QString& folder, QWidget* strip, int fullWidth)
{
    if (!strip) {
        // The cast picks the overload without a strip, so the scan runs with no progress shown.
        ScanAllSystemsWithProgress(folder, static_cast<const ProgressStrip*>(nullptr), fullWidth);
        return;
    }
    ProgressStrip p;
    // The strip's width follows the progress; its height stays.
    p.setWidth = [strip](int w) { strip->resize(w, strip->height()); };
    p.show = [strip] { strip->setVisible(true); };
    p.repaintNow = [strip] { strip->repaint(); };
    ScanAllSystemsWithProgress(folder, &p, fullWidth);
}

QString GetSaveDestination(const QString& initialFolder, const QString& suggestedName, const QString& filter)
{
    FileChoice c;
    c.kind = FileChoice::SaveFile;
    c.folder = initialFolder;
    c.suggestedName = suggestedName;
    // The filter text is split on ";;", dropping empty parts.
    c.filters = filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    return ChooseFile(c);
}

QString GetFile(const QString& initialFolder, const QString& filter, const QString&)
{
    FileChoice c;
    c.folder = initialFolder;
    c.filters = filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    return ChooseFile(c);
}

}

namespace GroupsManager {

void ShowGroups(QTableWidget* list)
{
    if (!list)
        return;
    clearRows(list);
    const QSignalBlocker block(list);
    for (size_t i = 0; i < xgroups().size(); ++i) {
        // Column 4 keeps the group's index in xgroups, which later header rows do not change.
        const int row = addRow(list, xgroups()[i].name);
        setCell(list, row, 4, QString::number(row));
    }
    // Worked: with 6 groups the first header goes to row 0, pushing the groups to rows 1 to 6; the
    // second goes to min(5, 7) = 5, before the fifth group. With 2 groups it lands at min(5, 3) =
    // 3, the last row.
    list->insertRow(0);
    setCell(list, 0, 0, QStringLiteral("Farbsystem-Typen"));
    const int second = std::min(5, list->rowCount());
    list->insertRow(second);
    setCell(list, second, 0, QStringLiteral("Benutzerdefinierte Gruppen"));
}

void ShowGroups(QComboBox* popup)
{
    if (!popup)
        return;
    const QSignalBlocker block(popup);
    popup->clear();
    if (xgroups().empty())
        return;
    for (size_t i = 0; i < xgroups().size(); ++i)
        if (xgroups()[i].hasEnabledMember(xgroups().front()))
            popup->addItem(xgroups()[i].name, QVariant(static_cast<int>(i)));
}

}

namespace SystemsLists {

QString ShownName(const groupElement& e)
{
    const QString registered = SystemsLibrary::NameOfFile(e.bcspath);
    // The registry's name for the file is preferred to the entry's own.
    return registered.isEmpty() ? e.name : registered;
}

void showInList(const groupElement& e, QAbstractItemView* list, int position, bool forTools)
{
    if (!forTools) {
        const int row = addRow(list, ShownName(e));
        // Columns: 0 name with the file in UserRole, 1 display type, 2 count, 3 a checkbox for
        // non-internal types in tables, 4 row, 5 library position (the row itself when -1).
        list->model()->setData(list->model()->index(row, 0), e.bcspath, Qt::UserRole);
        setCell(list, row, 1, e.displayType);
        setCell(list, row, 2, QString::number(e.count));
        setCell(list, row, 3, QString());
        auto* table = qobject_cast<QTableWidget*>(list);
        if (table && e.type().compare(QLatin1String("internal"), Qt::CaseInsensitive) != 0) {
            auto* item = table->item(row, 3);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(e.enabled ? Qt::Checked : Qt::Unchecked);
        }
        setCell(list, row, 4, QString::number(row));
        setCell(list, row, 5, QString::number(position < 0 ? row : position));
        return;
    }
    // For the tools, entries without a file, or whose name contains " ood", are left out; the
    // columns are name, file and type text.
    if (e.bcspath.isEmpty() || e.name.contains(QLatin1String(" ood"), Qt::CaseInsensitive))
        return;
    const int row = addRow(list, ShownName(e));
    setCell(list, row, 1, e.bcspath);
    setCell(list, row, 2, NextTargets::TypeText(NextTargets::Classify(e.type(), e.name)));
}

void fillSystemsList(const colorsystemsGroup& group, QAbstractItemView* list, const colorsystemsGroup* library,
                     bool toolMode, bool onlyEnabled)
{
    if (!list)
        return;
    clearRows(list);
    const QSignalBlocker block(list);
    // Without a library the group's own elements are shown, as for the library itself.
    if (!library) {
        for (const groupElement& e : group.elements)
            if (!onlyEnabled || e.enabled)
                showInList(e, list, -1, toolMode);
        return;
    }
    for (int32_t p : group.indexes) {
        // Positions outside the library are skipped rather than shown.
        if (p < 0 || static_cast<size_t>(p) >= library->elements.size())
            continue;
        const groupElement& e = library->elements[p];
        if (!onlyEnabled || e.enabled)
            showInList(e, list, p, toolMode);
    }
}

QImage InfoArtwork(const QString& picturePath)
{
    if (picturePath == SystemInfoFiles::GenericPicture)
        return Pictures::Get(QStringLiteral("GenericCLF"));
    if (picturePath.isEmpty() || !QFileInfo::exists(picturePath))
        return {};
    return QImage(picturePath);
}

QImage getArtwork(const colorsystemsGroup& group)
{
    static const QStringList keys{QStringLiteral("library"), QStringLiteral("clfgroup"), QStringLiteral("rgbgroup"),
                                  QStringLiteral("cmykgroup"), QStringLiteral("defgroup")};
    // Only the five known keys give a picture, fetched under the key prefixed with "a"; any other
    // gives an empty image.
    if (!keys.contains(group.artwork()))
        return {};
    return Pictures::Get(u'a' + group.artwork());
}

}

namespace SystemsUi {

void Install()
{
    using namespace SystemsPrompts;
    // The colour engine is installed before any handler is set.
    CSFiles::InstallColourEngine();
    Handlers& h = Get();
    h.message = [](const QString& title, const QString& text) {
        wndMyMsgBox::Show(text, title, 0);
    };
    h.askDuplicate = [](const QString& title, const QString& message, const QString& explanation) {
        Alert q;
        q.objectName = QStringLiteral("dlgDuplicate");
        q.icon = QMessageBox::Question;
        q.title = title;
        q.message = message;
        q.explanation = explanation;
        q.action = QStringLiteral("Neu hinzufügen...");
        q.alternate = QStringLiteral("Ersetzen");
        q.cancel = QStringLiteral("Abbrechen");
        switch (AskAlert(q)) {
        // The action button adds a new entry and the alternate button replaces; Cancel, or any
        // other answer, cancels.
        case AlertAnswer::Action: return DuplicateAnswer::AddNew;
        case AlertAnswer::Alternate: return DuplicateAnswer::Replace;
        case AlertAnswer::Cancel: break;
        }
        return DuplicateAnswer::Cancel;
    };
    auto dialog = [](const FileDialogRequest& r, FileChoice::Kind kind) {
        FileChoice c;
        c.kind = kind;
        // The prompt wins over the title: title "A" with prompt "B" gives "B"; with an empty
        // prompt it gives "A".
        c.caption = r.title.isEmpty() ? r.prompt : r.prompt.isEmpty() ? r.title : r.prompt;
        c.folder = r.initialFolder;
        c.suggestedName = r.suggestedName;
        c.filters = r.filters;
        c.acceptCaption = r.acceptCaption;
        c.cancelCaption = r.cancelCaption;
        return ChooseFile(c);
    };
    h.openFile = [dialog](const FileDialogRequest& r) { return dialog(r, FileChoice::OpenFile); };
    h.saveFile = [dialog](const FileDialogRequest& r) { return dialog(r, FileChoice::SaveFile); };
    h.chooseFolder = [dialog](const FileDialogRequest& r) { return dialog(r, FileChoice::Folder); };
    h.askText = [](const QString& label, const QString& initial) -> std::optional<QString> {
        return inputDialog::Ask(label, initial);
    };
    h.progressShow = [] { wndProgress::Get()->show(); };
    h.progressUpdate = [](const QString& label, int value, int maximum) {
        wndProgress* w = wndProgress::Get();
        w->prgBar->setMaximum(maximum);
        w->prgBar->setValue(value);
        // The label changes only when one is given; the repaint draws it at once, during long
        // work.
        if (!label.isEmpty()) {
            w->lblFilePath->setText(label);
            w->lblFilePath->repaint();
        }
    };
    h.progressClose = [] { wndProgress::CloseWindow(); };
}

}
