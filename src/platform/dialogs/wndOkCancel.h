#pragma once
#include <QColor>
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QString>

#include "platform/dialogs/MessageLayout.h"

class PictureButton;
class QPushButton;

// The program's question box with "Ok" and "Abbrechen". When it closes it writes the
// answer into its owner's background colour (#AAAAAA for OK, #000000 for cancel); the
// caller reads it there and resets it (ResetOwnerBackground). Return and Enter answer OK,
// Escape and the close control cancel.
class wndOkCancel : public QDialog {
    Q_OBJECT
public:
    wndOkCancel(QWidget* owner, const QString& message, const QString& title, const QImage& picture);

    // Shows the box modally for the owner; returns once it has closed. The answer is in the
    // owner's background colour and in isOK.
    static void Show(QWidget* owner, const QString& message, const QString& title, const QImage& picture);
    // Shows the box, reads the answer from the owner and resets the owner's background.
    static bool Ask(QWidget* owner, const QString& message, const QString& title, const QImage& picture);

    static QColor OkColour() { return QColor(0xAA, 0xAA, 0xAA); }
    static QColor CancelColour() { return QColor(0, 0, 0); }
    static bool OwnerSaidOk(const QWidget* owner);
    static void ResetOwnerBackground(QWidget* owner);

    int iType = -1;
    QString strMessage;
    QImage iPic;
    bool iconBuilded = false;
    QString myTitle;
    int gW = 36;
    int gH = 36;
    QImage givenIcon;
    bool isOK = false;
    QPointer<QWidget> owner;

    const MessageLayout& layout() const { return m_layout; }

protected:
    void done(int r) override;

private:
    void DrawMessages();
    void answer(bool ok);
    MessageLayout m_layout;
    QWidget* m_message = nullptr;
    PictureButton* m_ok = nullptr;
    PictureButton* m_cancel = nullptr;
    bool m_answered = false;
};
