#include "platform/dialogs/DialogOwner.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

#include <algorithm>

namespace {

// The endings a name filter stands for: "JPEG (*.jpg *.jpeg)" gives ".jpg" and ".jpeg"; a filter
// for any name ("Alle Dateien (*)") gives none.
QStringList EndingsOf(const QString& filter)
{
    const qsizetype open = filter.lastIndexOf(u'(');
    const QString globs =
        open >= 0 && filter.endsWith(u')') ? filter.mid(open + 1, filter.size() - open - 2) : filter;
    QStringList endings;
    for (const QString& glob : globs.split(u' ', Qt::SkipEmptyParts)) {
        const QString ending = glob.mid(1);
        if (glob.startsWith(QLatin1String("*.")) && ending.size() > 1 && !ending.contains(u'*') &&
            !ending.contains(u'?') && !ending.contains(u'['))
            endings << ending;
    }
    return endings;
}

bool HasEnding(const QString& name, const QStringList& endings)
{
    for (const QString& e : endings)
        if (name.size() > e.size() && name.endsWith(e, Qt::CaseInsensitive))
            return true;
    return false;
}

// Qt's dialog looks for an existing file of the typed name when it is accepted and asks before
// replacing it; a caller that added the ending afterwards would replace a file nobody was asked
// about. So the ending goes into the name field first, where the user sees it, and the question
// is about the file that is written.
class ProgramFileDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    QString suggestedName;

protected:
    void accept() override
    {
        if (acceptMode() == AcceptSave)
            addEnding();
        QFileDialog::accept();
    }

private:
    void addEnding()
    {
        auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QStringList endings = EndingsOf(selectedNameFilter());
        if (!edit || endings.isEmpty())
            return;
        const QString typed = edit->text();
        // A folder's name opens the folder; the dialog's own quoting stands for several files.
        const QStringList chosen = selectedFiles();
        if (typed.isEmpty() || typed.contains(u'"') || chosen.isEmpty() || QFileInfo(chosen.front()).isDir())
            return;
        const QString name = QFileInfo(typed).fileName();
        if (name.isEmpty() || HasEnding(name, endings))
            return;
        const QString suggested = QFileInfo(suggestedName).fileName();
        QString ending = endings.front();
        for (const QString& e : endings)
            if (HasEnding(suggested, {e}))
                ending = e;
        edit->setText(typed + ending);
    }
};

}

void StandOverActiveWindow(QDialog& dialog)
{
    dialog.setWindowModality(Qt::ApplicationModal);
    // A window of the program that floats above all windows (the folder conversion's progress)
    // would cover the dialog and take the clicks meant for its buttons: while one shows, the
    // dialog floats too, in front of it.
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    if (std::any_of(windows.begin(), windows.end(), [&dialog](QWidget* w) {
            return w != &dialog && w->isVisible() && w->windowType() != Qt::ToolTip &&
                   w->windowType() != Qt::Popup && (w->windowFlags() & Qt::WindowStaysOnTopHint);
        }))
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    QWidget* over = QApplication::activeWindow();
    if (!over || over == &dialog)
        return;
    // The window system keeps the dialog above the window (a transient parent that is gone by
    // the time the dialog closes is simply forgotten).
    dialog.winId();
    if (QWindow* own = dialog.windowHandle())
        own->setTransientParent(over->windowHandle());
    // A dialog that set its own size keeps it.
    if (!dialog.testAttribute(Qt::WA_Resized))
        dialog.adjustSize();
    dialog.move(over->geometry().center() - dialog.rect().center());
}

AlertAnswer AskAlert(const Alert& alert)
{
    QMessageBox box(alert.icon, alert.title, alert.message);
    box.setObjectName(alert.objectName);
    box.setInformativeText(alert.explanation);
    QPushButton* action = box.addButton(alert.action, QMessageBox::AcceptRole);
    QPushButton* alternate = box.addButton(alert.alternate, QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(alert.cancel, QMessageBox::RejectRole);
    box.setDefaultButton(action);
    box.setEscapeButton(cancel);
    StandOverActiveWindow(box);
    box.exec();
    if (box.clickedButton() == action)
        return AlertAnswer::Action;
    if (box.clickedButton() == alternate)
        return AlertAnswer::Alternate;
    return AlertAnswer::Cancel;
}

QString ChooseFile(const FileChoice& choice)
{
    ProgramFileDialog d(choice.owner, choice.caption, choice.folder);
    d.suggestedName = choice.suggestedName;
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(choice.kind == FileChoice::SaveFile ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(choice.kind == FileChoice::SaveFile ? QFileDialog::AnyFile
                  : choice.kind == FileChoice::Folder ? QFileDialog::Directory
                                                      : QFileDialog::ExistingFile);
    if (choice.kind == FileChoice::Folder)
        d.setOption(QFileDialog::ShowDirsOnly);
    if (!choice.filters.isEmpty())
        d.setNameFilters(choice.filters);
    if (!choice.acceptCaption.isEmpty())
        d.setLabelText(QFileDialog::Accept, choice.acceptCaption);
    if (!choice.cancelCaption.isEmpty())
        d.setLabelText(QFileDialog::Reject, choice.cancelCaption);
    if (!choice.suggestedName.isEmpty())
        d.selectFile(choice.suggestedName);
    if (!choice.owner)
        StandOverActiveWindow(d);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return QString();
    return d.selectedFiles().front();
}
