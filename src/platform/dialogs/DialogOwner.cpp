#include "platform/dialogs/DialogOwner.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QPushButton>
#include <QWindow>

#include <algorithm>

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
    QFileDialog d(nullptr, choice.caption, choice.folder);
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
    StandOverActiveWindow(d);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return QString();
    return d.selectedFiles().front();
}
