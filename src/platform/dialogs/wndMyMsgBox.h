#pragma once
#include <QDialog>
#include <QImage>
#include <QString>

#include "platform/dialogs/MessageLayout.h"

class PictureButton;
class QPushButton;

// The program's message box: a 36 x 36 icon, a black headline over a body text, one "Ok"
// button. Its height follows the text; its title is "TAVORIN • <title>" ("Nachricht"
// without a title). Return and Enter close it; Escape does not.
class wndMyMsgBox : public QDialog {
    Q_OBJECT
public:
    wndMyMsgBox(const QString& message, int type, QWidget* parent = nullptr);
    wndMyMsgBox(const QString& message, const QString& title, int type, QWidget* parent = nullptr);
    wndMyMsgBox(const QString& message, const QString& title, const QImage& picture, QWidget* parent = nullptr);

    // Build the box, show it modally and return once the user has closed it.
    static void Show(const QString& message, int type);
    static void Show(const QString& message, const QString& title, int type);
    static void Show(const QString& message, const QString& title, const QImage& picture);

    int iType = 0;
    QString strMessage;
    QImage iPic;
    bool iconBuilded = false;
    QString myTitle;
    int gW = 36;
    int gH = 36;
    QImage givenIcon;

    const MessageLayout& layout() const { return m_layout; }

    // Builds the icon picture: the given picture stretched to 36 x 36, transparency kept.
    static QImage BuildIconPicture(const QImage& given, int w, int h);
    // "TAVORIN • <title>", "Nachricht" standing in for an empty title.
    static QString BoxTitle(const QString& title);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;   // no cancel: Escape does nothing

private:
    void build();
    void DrawMessages();
    MessageLayout m_layout;
    QWidget* m_icon = nullptr;
    QWidget* m_message = nullptr;
    PictureButton* m_ok = nullptr;
    QPushButton* m_default = nullptr;
    friend class MsgBoxIconArea;
};
