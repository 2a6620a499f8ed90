#pragma once
#include "colour/EasyColor.h"
#include "systems/colorsystemsGroup.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QAbstractItemView;
class QComboBox;
class QTableWidget;
class QWidget;

// The widget side of the colour-system files: popups (QComboBox) and list boxes
// (item views such as QTableWidget and registeredListBox, filled through their model) filled from the registry and from .bcs files.
namespace CSFiles {

// Registered colour systems, sorted without regard to case, each row holding its system's file;
// the first row is selected and the popup's change signal raised once. Before the first scan the
// popup stays as it is.
void PopulateCLFPopup(QComboBox* popup);
// The .bcs file of the system a popup shows, when that file can be read. Otherwise "" and the
// popup goes back, without a change signal, to loadedIndex (the system whose colours the window
// shows), so that no list, value, scene or report names a system whose colours it does not hold.
QString ChosenSystemFile(QComboBox* popup, int loadedIndex);
// The .bcs file of the system a popup row names, as the popup was filled: a name the library
// gives another file meanwhile (a system of the same name that took it) does not move it. ""
// for a row out of range or a popup not filled by these functions.
QString SystemFileOf(const QComboBox* popup, int row);
// The row of a popup that names the system of a .bcs file; -1 when the popup does not list it.
// Systems are handed between windows by their file: the same row of two popups may name
// different systems once one of them has been refilled.
int PopupRowOfSystemFile(const QComboBox* popup, const QString& file);
// Refills a popup of registered systems after the library changed, raising no events: the
// rows as PopulateCLFPopup fills them, and the system of keepFile selected again. Returns its
// new row; -1 (and nothing selected) when the library no longer lists that file.
int RefillCLFPopup(QComboBox* popup, const QString& keepFile);
// A window showing one system in a popup of registered systems follows a library change:
// the popup is refilled keeping the system of shownFile (RefillCLFPopup). Where it is still
// listed, shownRow takes its new row, and reread runs where the change named its file (its
// colours are to be read again); where the library had no system before and has now,
// showFirst runs (one is shown, as on opening). False, with shownRow -1, where the system shown
// went: what the window shows of it is the caller's to clear.
bool FollowLibraryChange(QComboBox* popup, const QString& shownFile, const QStringList& changedFiles, int& shownRow,
                         const std::function<void()>& reread, const std::function<void()>& showFirst);
// The row of a popup that names the system of a .bcs file, for a window that is handed a
// system by its file: when the popup lacks it, refill (the window's own refill, which keeps
// its other rows by file) runs first. When the library does not list the file, the user is
// told why under the given title and -1 comes back.
int TakeSystemFile(QComboBox* popup, const QString& file, const std::function<void()>& refill,
                   const QString& title);
// The same names in column 0 of a list; no row selected.
void PopulateCLFList(QAbstractItemView* list);
// Every colour of a .bcs file: name, L*, a*, b* (plain text with "."). A file that cannot be
// read leaves the list as it was.
void ReadSystemToList(const QString& file, QTableWidget* list);
// List and array together; they always hold the same colours (both are emptied when the file
// cannot be read).
void ReadSystemToListAndArray(const QString& file, QTableWidget* list, std::vector<EasyColor>& colours);
// The registry scan growing a strip widget (the splash window's rctProgress).
void ScanAllSystemsWithProgress(const QString& folder, QWidget* strip, int fullWidth);

// File dialogs: a file path, or "" on cancel. filter: Qt name filters separated by ";;".
QString GetSaveDestination(const QString& initialFolder, const QString& suggestedName, const QString& filter);
QString GetFile(const QString& initialFolder, const QString& filter, const QString& ignored = {});

}

namespace GroupsManager {
// Group list of the manager: header rows "Farbsystem-Typen" and "Benutzerdefinierte Gruppen",
// one row per group with its position in column 4.
void ShowGroups(QTableWidget* list);
// Popup of the groups that have an enabled member; each row's data is the group's position.
void ShowGroups(QComboBox* popup);
}

namespace SystemsLists {
// A library entry's name as every list shows it: the name the popups give its file
// (SystemsLibrary::NameOfFile, which tells two systems of one name apart), or the entry's own
// name while its file is not registered (a disabled system).
QString ShownName(const groupElement& entry);
// One row for a library entry (manager mode: name, display type, count, check box, row,
// position, and the entry's file as the name cell's user data; tool mode: name, path, kind,
// only for entries with a file and without " ood").
void showInList(const groupElement& entry, QAbstractItemView* list, int position, bool forTools);
void fillSystemsList(const colorsystemsGroup& group, QAbstractItemView* list, const colorsystemsGroup* library,
                     bool toolMode, bool onlyEnabled);
// The group's picture by its key ("library", "clfgroup", ...); null for another key.
QImage getArtwork(const colorsystemsGroup& group);
// A system's artwork at a picture path of SystemInfoFiles::For: the generic colour-system
// picture for SystemInfoFiles::GenericPicture, null when the file is not there.
QImage InfoArtwork(const QString& picturePath);
}

namespace SystemsUi {
// Installs the Qt dialogs (message box, duplicate question, file dialogs, text input,
// progress window) as the library's prompts and the colour engine for RGB lists.
void Install();
}
