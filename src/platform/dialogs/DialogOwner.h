#pragma once
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

// A modal dialog that the program opens while some window is active belongs to no window: a
// window may go while the dialog is open (the loader window at the end of its countdown, a
// window being closed), and would take a dialog it owned with it, also one that lives on its
// caller's stack. The dialog only stands over the active window: above it, centred on it, and
// modal for the whole program; and in front of a window of the program that floats above all
// windows.
void StandOverActiveWindow(QDialog& dialog);

// A question with three answers, asked in a message box that stands over the active window:
// the action answer (the default button), the alternate answer, and the cancel answer, which
// Escape and the box's close control give too.
struct Alert {
    QString objectName;
    QMessageBox::Icon icon = QMessageBox::Warning;
    QString title;
    QString message;
    QString explanation;
    QString action;
    QString alternate;
    QString cancel;
};
enum class AlertAnswer { Action, Alternate, Cancel };
AlertAnswer AskAlert(const Alert& alert);

// A file or folder chosen in the program's file dialog, which stands over the active window;
// empty when the user cancels. Save gives a typed name the ending of the chosen filter where it
// has none of that filter's endings (the suggested name's ending where the filter has it, else
// the filter's first), and then asks before it replaces a file: the name asked about is the
// name returned, which callers write as it is.
struct FileChoice {
    enum Kind { OpenFile, SaveFile, Folder };
    Kind kind = OpenFile;
    QString caption;
    QString folder;
    QString suggestedName;
    QStringList filters;
    QString acceptCaption;
    QString cancelCaption;
    // The window that keeps the dialog as its own, for the few dialogs a window opens by its
    // own command and keeps; none: the dialog stands over the active window.
    QWidget* owner = nullptr;
};
QString ChooseFile(const FileChoice& choice);
