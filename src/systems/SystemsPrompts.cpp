/*
 * Every prompt of the colour-system code goes through the one Handlers object that Get returns.
 * Each call uses the installed function when there is one and otherwise falls back: messages go to
 * the log, file and folder dialogs give an empty string, the text question gives nothing, the
 * duplicate question gives Cancel, and progress calls do nothing.
 */
#include "systems/SystemsPrompts.h"

#include <QDebug>

namespace SystemsPrompts {

Handlers& Get()
{
    // A function-local static, created on the first call, so handlers installed through Get() are
    // seen by every later call.
    static Handlers h;
    return h;
}

void Message(const QString& title, const QString& text)
{
    if (Get().message)
        Get().message(title, text);
    else
        qWarning().noquote() << title << ":" << text;
}

DuplicateAnswer AskDuplicate(const QString& title, const QString& message, const QString& explanation)
{
    return Get().askDuplicate ? Get().askDuplicate(title, message, explanation) : DuplicateAnswer::Cancel;
}

QString OpenFile(const FileDialogRequest& r) { return Get().openFile ? Get().openFile(r) : QString(); }
QString SaveFile(const FileDialogRequest& r) { return Get().saveFile ? Get().saveFile(r) : QString(); }
QString ChooseFolder(const FileDialogRequest& r) { return Get().chooseFolder ? Get().chooseFolder(r) : QString(); }

std::optional<QString> AskText(const QString& label, const QString& initial)
{
    return Get().askText ? Get().askText(label, initial) : std::nullopt;
}

void ProgressShow()
{
    if (Get().progressShow)
        Get().progressShow();
}

void ProgressUpdate(const QString& label, int value, int maximum)
{
    if (Get().progressUpdate)
        Get().progressUpdate(label, value, maximum);
}

void ProgressClose()
{
    if (Get().progressClose)
        Get().progressClose();
}

}
