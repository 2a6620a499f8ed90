/*
 * Implements a fixed-size modal dialog with a label and a line edit, whose answer is kept in the
 * shared inputValue. The picture buttons and two push buttons accept or reject it. done stores the
 * text on accept and clears it otherwise, so ask returns what this dialog's own closing produced.
 */
#include "platform/dialogs/inputDialog.h"
#include "platform/dialogs/DialogOwner.h"
#include "platform/dialogs/PictureButton.h"
#include "platform/pictures/Pictures.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// One value shared by every instance, so the latest dialog to show or close decides it.
std::optional<QString> inputDialog::inputValue;

inputDialog::inputDialog(const QString& label, const QString& text, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("inputDialog"));
    setWindowTitle(QStringLiteral("Input"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);
    setModal(true);
    setFixedSize(378, 93);

    auto* lbl = new QLabel(label, this);
    lbl->setObjectName(QStringLiteral("lblvname"));
    lbl->setGeometry(11, 7, 356, 16);
    QFont f = lbl->font();
    f.setPixelSize(10);
    lbl->setFont(f);

    m_value = new QLineEdit(text, this);
    m_value->setObjectName(QStringLiteral("efValue"));
    m_value->setGeometry(11, 29, 356, 22);

    auto* btnDone = new QPushButton(QStringLiteral("Done"), this);
    btnDone->setObjectName(QStringLiteral("btnDone"));
    // Done and Cancel sit above the dialog's top edge and out of sight, but they still take part
    // in key handling: Done, as the default button, takes Return.
    btnDone->setGeometry(200, -59, 80, 20);
    btnDone->setDefault(true);

    auto* btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(108, -59, 80, 20);
    btnCancel->setAutoDefault(false);

    auto* iCancel = new PictureButton(this);
    iCancel->setObjectName(QStringLiteral("iCancel"));
    iCancel->setGeometry(177, 60, 130, 24);
    iCancel->setCaption(QStringLiteral("Abbrechen"));
    iCancel->setTextSize(10);
    iCancel->setFaces(Pictures::Get(QStringLiteral("emptyfacewide24")));

    auto* iOk = new PictureButton(this);
    iOk->setObjectName(QStringLiteral("iOk"));
    iOk->setGeometry(312, 60, 55, 24);
    iOk->setCaption(QStringLiteral("Ok"));
    iOk->setTextSize(10);
    iOk->setFaces(Pictures::Get(QStringLiteral("emptyface24")));

    connect(btnDone, &QPushButton::clicked, this, &QDialog::accept);
    connect(iOk, &PictureButton::Action, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(iCancel, &PictureButton::Action, this, &QDialog::reject);
}

void inputDialog::showEvent(QShowEvent* e)
{
    // A dialog closed without an answer must not leave an earlier answer behind.
    inputValue.reset();
    QDialog::showEvent(e);
}

void inputDialog::done(int r)
{
    // The text is read before QDialog::done hides the dialog; an empty field gives an empty
    // string, not nullopt.
    if (r == QDialog::Accepted)
        inputValue = m_value->text();
    else
        inputValue.reset();
    QDialog::done(r);
}

std::optional<QString> inputDialog::ask()
{
    // The value is cleared before exec as well as in showEvent, so the result comes only from this
    // run's done.
    inputValue.reset();
    exec();
    return inputValue;
}

std::optional<QString> inputDialog::Ask(const QString& label, const QString& text, QWidget* parent)
{
    inputDialog dlg(label, text, parent);
    // Only a dialog without a parent is placed over the active window here.
    if (!parent)
        StandOverActiveWindow(dlg);
    return dlg.ask();
}
