/*
 * Implements a modal message box with a picture area, a message area sized by measurement, and one
 * Ok picture button. Every constructor stores its texts and calls build, which creates the widgets
 * and then DrawMessages, where MessageLayout measures the message and the box's height follows
 * from it. Only Ok closes the box: Return and the default push button press Ok, Escape is
 * swallowed and reject does nothing. The static Show overloads run a box modally over the active
 * window.
 */
#include "platform/dialogs/wndMyMsgBox.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/DialogOwner.h"
#include "platform/dialogs/PaintArea.h"
#include "platform/dialogs/PictureButton.h"
#include "platform/pictures/Pictures.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

wndMyMsgBox::wndMyMsgBox(const QString& message, int type, QWidget* parent) : QDialog(parent)
{
    strMessage = message;
    iType = type;
    build();
}

wndMyMsgBox::wndMyMsgBox(const QString& message, const QString& title, int type, QWidget* parent) : QDialog(parent)
{
    myTitle = title;
    strMessage = message;
    iType = type;
    build();
}

wndMyMsgBox::wndMyMsgBox(const QString& message, const QString& title, const QImage& picture, QWidget* parent)
    : QDialog(parent)
{
    myTitle = title;
    givenIcon = picture;
    strMessage = message;
    iType = -1;
    build();
}

QImage wndMyMsgBox::BuildIconPicture(const QImage& given, int w, int h)
{
    // The picture stays fully transparent when given is null, so a box without a picture paints an
    // empty icon area.
    QImage pic(w, h, QImage::Format_ARGB32_Premultiplied);
    pic.fill(Qt::transparent);
    if (!given.isNull()) {
        QPainter p(&pic);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(0, 0, w, h), given);   // stretched; alpha keeps the transparent parts
    }
    return pic;
}

QString wndMyMsgBox::BoxTitle(const QString& title)
{
    // An empty title shows 'Nachricht' after the application name.
    return AppRelated::ApplicationName(false, false) + QStringLiteral(" • ")
           + (title.isEmpty() ? QStringLiteral("Nachricht") : title);
}

void wndMyMsgBox::build()
{
    setObjectName(QStringLiteral("wndMyMsgBox"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // The icon picture is built on the first paint, at the area's size kept in gW and gH, and then
    // reused.
    iconBuilded = false;

    auto* icon = new PaintArea(this);
    icon->setObjectName(QStringLiteral("cvIcon"));
    icon->setGeometry(7, 12, 36, 36);
    gW = icon->width();
    gH = icon->height();
    icon->painter = [this](QPainter& p) {
        if (!iconBuilded) {
            iPic = BuildIconPicture(givenIcon, gW, gH);
            iconBuilded = true;
        }
        if (!iPic.isNull())
            p.drawImage(0, 0, iPic);
    };
    m_icon = icon;

    auto* msg = new PaintArea(this);
    msg->setObjectName(QStringLiteral("cvMessage"));
    msg->setGeometry(49, 7, 314, 110);
    // The painter draws the layout stored by DrawMessages, at the area's current width and with
    // the same 10 passed to Compute, so the drawing matches the measurement.
    msg->painter = [this](QPainter& p) { m_layout.Draw(p, m_message->width(), 10); };
    m_message = msg;

    m_default = new QPushButton(QStringLiteral("•"), this);
    m_default->setObjectName(QStringLiteral("btnDefault"));
    // The '•' button sits above the top edge, out of sight; clicking it presses Ok.
    m_default->setGeometry(170, -57, 31, 26);
    m_default->setDefault(true);
    m_default->setAutoDefault(true);

    m_ok = new PictureButton(this);
    m_ok->setObjectName(QStringLiteral("iOk"));
    m_ok->setCaption(QStringLiteral("Ok"));
    m_ok->setTextSize(10);
    m_ok->setCaptionAlign(1);
    m_ok->setFaces(Pictures::Get(QStringLiteral("emptyface24")));

    // A click on the default button goes through Push, so both paths end in a single Action and
    // accept.
    connect(m_default, &QPushButton::clicked, m_ok, &PictureButton::Push);
    connect(m_ok, &PictureButton::Action, this, &QDialog::accept);

    DrawMessages();
}

void wndMyMsgBox::DrawMessages()
{
    m_layout = MessageLayout::Compute(strMessage, m_message->width(), 10);
    // The message area takes the measured height, never negative, and keeps its width of 314.
    m_message->resize(m_message->width(), std::max(0, m_layout.messageHeight));
    const int h = m_layout.B + 45;
    // The box height is the layout's B plus 45 for the button row, at least 60: with B at 50 the
    // box is 370 by 95 and Ok sits at 308, 64.
    setFixedSize(370, std::max(h, 60));
    m_ok->setGeometry(width() - 7 - 55, height() - 7 - 24, 55, 24);
    setWindowTitle(BoxTitle(myTitle));
    m_message->update();
}

void wndMyMsgBox::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        m_ok->Push();
        e->accept();
        return;
    }
    // Escape is swallowed, so the keyboard cannot dismiss the box without Ok.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// reject does nothing, so only accept, reached through Ok, ends exec.
void wndMyMsgBox::reject() {}

void wndMyMsgBox::Show(const QString& message, int type)
{
    wndMyMsgBox box(message, type);
    // The box has no parent and is placed over the active window; exec blocks until Ok is pressed.
    StandOverActiveWindow(box);
    box.exec();
}

void wndMyMsgBox::Show(const QString& message, const QString& title, int type)
{
    wndMyMsgBox box(message, title, type);
    StandOverActiveWindow(box);
    box.exec();
}

void wndMyMsgBox::Show(const QString& message, const QString& title, const QImage& picture)
{
    wndMyMsgBox box(message, title, picture);
    StandOverActiveWindow(box);
    box.exec();
}
