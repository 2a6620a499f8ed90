#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// What the colour-system files and library ask of the user. The core links no widgets: the
// ui target (or a test) installs these; when nothing is installed, messages go to the log,
// dialogs count as cancelled and the duplicate question as "Abbrechen", so nothing is changed
// without an answer.
namespace SystemsPrompts {

enum class DuplicateAnswer { AddNew, Replace, Cancel };

struct FileDialogRequest {
    QString initialFolder;
    QString title;
    QString prompt;
    QString acceptCaption;
    QString cancelCaption;
    QStringList filters;   // Qt name filters, e.g. "Farbliste mit L*a*b*-Werten (*.clf)"
    QString suggestedName; // save dialogs only
};

struct Handlers {
    // A plain message: title and text.
    std::function<void(const QString& title, const QString& text)> message;
    // The three-button duplicate question of the library.
    std::function<DuplicateAnswer(const QString& title, const QString& message, const QString& explanation)>
        askDuplicate;
    // Dialogs; an empty result is a cancel. A save dialog's name has an ending of its filter
    // (given before the dialog asks about replacing a file), and is written as it is.
    std::function<QString(const FileDialogRequest&)> openFile;
    std::function<QString(const FileDialogRequest&)> saveFile;
    std::function<QString(const FileDialogRequest&)> chooseFolder;
    // The text input dialog: the text, or nothing on cancel.
    std::function<std::optional<QString>(const QString& label, const QString& initial)> askText;
    // The conversion progress window: shown, updated, closed.
    std::function<void()> progressShow;
    std::function<void(const QString& label, int value, int maximum)> progressUpdate;
    std::function<void()> progressClose;
};

Handlers& Get();

void Message(const QString& title, const QString& text);
DuplicateAnswer AskDuplicate(const QString& title, const QString& message, const QString& explanation);
QString OpenFile(const FileDialogRequest& r);
QString SaveFile(const FileDialogRequest& r);
QString ChooseFolder(const FileDialogRequest& r);
std::optional<QString> AskText(const QString& label, const QString& initial);
void ProgressShow();
void ProgressUpdate(const QString& label, int value, int maximum);
void ProgressClose();

}
