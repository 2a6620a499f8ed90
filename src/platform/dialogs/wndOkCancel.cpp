/*
 * Builds and runs the Ok/Abbrechen question dialog. The constructor lays out an icon area, a
 * message area painted from a MessageLayout and two pairs of buttons, then DrawMessages sizes the
 * window to the text. Every way of closing ends in done(), which turns isOK into the owner's
 * background colour before the dialog closes. Ask runs the dialog, reads that colour back and then
 * restores the owner's default background.
 */
#include "platform/dialogs/wndOkCancel.h"
#include "platform/dialogs/PaintArea.h"
#include "platform/dialogs/PictureButton.h"
#include "platform/dialogs/wndMyMsgBox.h"
#include "platform/pictures/Pictures.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>

namespace {
constexpr int kBodySize = 9;
}

wndOkCancel::wndOkCancel(QWidget* ownerWindow, const QString& message, const QString& title, const QImage& picture)
    : QDialog(ownerWindow)
{
    setObjectName(QStringLiteral("wndOkCancel"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto* btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // Placed above the top edge, so it is never seen; as the default button it still catches
    // Return and Enter and answers OK.
    btnOk->setGeometry(191, -51, 30, 20);
    btnOk->setDefault(true);

    auto* icon = new PaintArea(this);
    icon->setObjectName(QStringLiteral("cvIcon"));
    icon->setGeometry(7, 12, 36, 36);
    gW = icon->width();
    gH = icon->height();
    // The icon is built lazily: without a picture the constructor leaves iconBuilded false, so the
    // first paint builds it from the empty givenIcon.
    icon->painter = [this](QPainter& p) {
        if (!iconBuilded) {
            iPic = wndMyMsgBox::BuildIconPicture(givenIcon, gW, gH);
            iconBuilded = true;
        }
        p.drawImage(0, 0, iPic);
    };

    auto* msg = new PaintArea(this);
    msg->setObjectName(QStringLiteral("cvMessage"));
    msg->setGeometry(49, 7, 314, 60);
    msg->painter = [this](QPainter& p) { m_layout.Draw(p, m_message->width(), kBodySize); };
    m_message = msg;

    auto* btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Also off-screen; because it is not auto-default, giving it focus does not take Return away
    // from btnOk.
    btnCancel->setGeometry(149, -51, 30, 20);
    btnCancel->setAutoDefault(false);

    m_cancel = new PictureButton(this);
    m_cancel->setObjectName(QStringLiteral("iCancel"));
    m_cancel->setCaption(QStringLiteral("Abbrechen"));
    m_cancel->setTextSize(10);
    m_cancel->setFaces(Pictures::Get(QStringLiteral("emptyface24")));

    m_ok = new PictureButton(this);
    m_ok->setObjectName(QStringLiteral("iOk"));
    m_ok->setCaption(QStringLiteral("Ok"));
    m_ok->setTextSize(10);
    m_ok->setFaces(Pictures::Get(QStringLiteral("emptyface24")));

    connect(btnOk, &QPushButton::clicked, this, [this] { answer(true); });
    connect(m_ok, &PictureButton::Action, this, [this] { answer(true); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { answer(false); });
    connect(m_cancel, &PictureButton::Action, this, [this] { answer(false); });

    owner = ownerWindow;
    myTitle = title;
    givenIcon = picture;
    strMessage = message;
    iType = -1;
    iconBuilded = false;
    if (!picture.isNull()) {
        iPic = wndMyMsgBox::BuildIconPicture(givenIcon, gW, gH);
        iconBuilded = true;
    }
    DrawMessages();
}

void wndOkCancel::DrawMessages()
{
    m_layout = MessageLayout::Compute(strMessage, m_message->width(), kBodySize);
    m_message->resize(m_message->width(), std::max(0, m_layout.messageHeight));
    // Example: a layout whose B is 40 gives a height of 95 and puts the buttons at y 64; short
    // texts keep the 70 pixel minimum.
    setFixedSize(370, std::max(m_layout.B + 55, 70));
    // The buttons sit below the text, 7 pixels above the bottom edge.
    const int y = height() - 7 - 24;
    // Both buttons end at x 363, leaving 7 pixels to the 370 pixel edge, the same margin as the
    // message area.
    m_cancel->setGeometry(248, y, 55, 24);
    m_ok->setGeometry(308, y, 55, 24);
    setWindowTitle(wndMyMsgBox::BoxTitle(myTitle));
    m_message->update();
}

void wndOkCancel::answer(bool ok)
{
    // m_answered tells done() that isOK came from a button and must not be overwritten.
    isOK = ok;
    m_answered = true;
    ok ? accept() : reject();
}

void wndOkCancel::done(int r)
{
    // Escape and the close control arrive here without a button: they cancel.
    if (!m_answered)
        isOK = false;
    // The owner is held through a QPointer, so an owner deleted in the meantime is skipped rather
    // than written to.
    if (owner) {
        QPalette pal = owner->palette();
        pal.setColor(QPalette::Window, isOK ? OkColour() : CancelColour());
        owner->setPalette(pal);
    }
    QDialog::done(r);
}

void wndOkCancel::Show(QWidget* owner, const QString& message, const QString& title, const QImage& picture)
{
    wndOkCancel box(owner, message, title, picture);
    box.exec();
}

bool wndOkCancel::OwnerSaidOk(const QWidget* owner)
{
    // A null owner counts as cancel.
    return owner && owner->palette().color(QPalette::Window) == OkColour();
}

void wndOkCancel::ResetOwnerBackground(QWidget* owner)
{
    if (!owner)
        return;
    QPalette pal = owner->palette();
    // Takes the application palette's window colour for that widget, undoing the colour done()
    // wrote.
    pal.setColor(QPalette::Window, QApplication::palette(owner).color(QPalette::Window));
    owner->setPalette(pal);
}

bool wndOkCancel::Ask(QWidget* owner, const QString& message, const QString& title, const QImage& picture)
{
    wndOkCancel box(owner, message, title, picture);
    box.exec();
    // Without an owner no colour was written, so the box's own isOK is used.
    const bool ok = owner ? OwnerSaidOk(owner) : box.isOK;
    ResetOwnerBackground(owner);
    return ok;
}
