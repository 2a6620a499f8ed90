/*
 * Drives the application's dialog boxes through Qt Test: the message box, the ok/cancel question
 * box, the input dialog, the full-screen colour view, the info window, the problem box, and the
 * picture buttons and rounded bar they are built from. A modal box is answered by scheduling an
 * action with a zero-delay timer just before exec(), so the action runs inside the box's own loop;
 * a ten-second safety timer closes any box still open and reports this through a shared flag. Each
 * *_data slot fills the rows that the slot of the same name fetches. The full-screen view and the
 * info window come from Get() and are closed at the end of each test that opens them.
 */
#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/PictureButton.h"
#include "platform/dialogs/ProblemBox.h"
#include "platform/dialogs/cvRoundRectangle.h"
#include "platform/dialogs/inputDialog.h"
#include "platform/dialogs/wndFullScreen.h"
#include "platform/dialogs/wndMyMsgBox.h"
#include "platform/dialogs/wndOkCancel.h"
#include "platform/dialogs/wndSystemInfo.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

namespace {
// Runs an action on the modal box once it is up.
void whenModal(std::function<void(QWidget*)> act)
{
    // A zero-delay timer fires on the next pass of an event loop; because callers run exec() right
    // after scheduling, that pass happens inside the modal loop, where the box is the active modal
    // widget.
    QTimer::singleShot(0, [act] {
        QWidget* w = QApplication::activeModalWidget();
        // QVERIFY inside a lambda returns only from the lambda, so act is never called with null.
        // The failure is still recorded against the running test.
        QVERIFY(w);
        act(w);
    });
}

// Safety: never hang the suite when a key does not close the box. The flag tells the test
// whether the box was left open until the safety net closed it. A dialog is ended, since the
// message box refuses to be closed.
std::shared_ptr<bool> closeWithTimeout(QWidget* box)
{
    // The flag is shared because the timer's lambda keeps its own copy and may run after this
    // function has returned.
    auto closedBySafety = std::make_shared<bool>(false);
    // Using the box as context object drops the timer when the box is destroyed first, so a box on
    // the stack that goes out of scope is never touched afterwards.
    QTimer::singleShot(10000, box, [box, closedBySafety] {
        // The flag is set only if the box is still visible, that is, when nothing the test did had
        // closed it.
        if (box->isVisible())
            *closedBySafety = true;
        // done() also ends a running exec(), so the test's exec call returns; widgets that are not
        // dialogs fall back to close().
        if (auto* dialog = qobject_cast<QDialog*>(box); dialog && dialog->isVisible())
            dialog->done(QDialog::Rejected);
        else
            box->close();
    });
    // Callers that ignore the flag still get the safety close.
    return closedBySafety;
}

// What assistive technology reads of a box's picture buttons, walking the box's accessible
// children as a screen reader does.
struct ButtonsRead {
    // Accessible names as a screen reader gets them, in child order.
    QStringList names;
    // Captions read from the buttons themselves, so tests can check that the names match them.
    QStringList captions;
    QList<QAccessible::Role> roles;
    // True only when the pressed button listed the press action and it was triggered.
    bool pressOffered = false;
};

// Reads every picture button of the box and presses the one named `press` through its press
// action.
ButtonsRead readButtonsAndPress(QWidget* box, const QString& press)
{
    ButtonsRead read;
    // If no interface is returned, the loop runs zero times and an empty result comes back.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
    QAccessibleInterface* pressed = nullptr;
    for (int i = 0; face && i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        // Labels, text areas and other non-picture-button children are skipped, so the lists hold
        // picture buttons only.
        const auto* button = child ? qobject_cast<PictureButton*>(child->object()) : nullptr;
        if (!button)
            continue;
        read.names << child->text(QAccessible::Name);
        read.captions << button->Caption();
        read.roles << child->role();
        // If two buttons share a name, the later one is pressed.
        if (child->text(QAccessible::Name) == press)
            pressed = child;
    }
    // The press comes after the walk, so a press that ends the box cannot cut the reading short.
    QAccessibleActionInterface* actions = pressed ? pressed->actionInterface() : nullptr;
    if (actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction())) {
        read.pressOffered = true;
        actions->doAction(QAccessibleActionInterface::pressAction());
    }
    return read;
}
}

// Qt Test runs each private slot as a test case; a slot with a _data partner runs once per row.
class DialogBoxesTest : public QObject {
    Q_OBJECT
private slots:
    void messageLayout_data();
    void messageLayout();
    void messageBox_titleAndKeys();
    void messageBox_iconStretchedKeepsTransparency();
    void questionBox_answers_data();
    void questionBox_answers();
    void questionBox_heights();
    void inputDialog_answers_data();
    void inputDialog_answers();
    void roundRectangle_everyAssignmentRedraws();
    void fullScreen_placement_data();
    void fullScreen_placement();
    void fullScreen_colours();
    void fullScreen_closesWithoutCaller();
    void systemInfo_sections_data();
    void systemInfo_sections();
    void systemInfo_pictureAndTitle();
    void problemBox_fitsTheScreenAndShowsPrintableText();
    void problemBox_wrapsLongDetails();
    void boxButtons_readAndPressedThroughAccessibility_data();
    void boxButtons_readAndPressedThroughAccessibility();
    void pictureButton_readWithoutCaption();
};

void DialogBoxesTest::messageLayout_data()
{
    // The rows use a carriage return as line separator. The first line becomes the headline, the
    // rest the body, and each kept line ends in a newline; for example "Kopf\r\rText" gives
    // headline "Kopf\n" and body "Text\n".
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("headline");
    QTest::addColumn<QString>("body");
    QTest::newRow("one line is all headline") << QStringLiteral("Nur eine Zeile") << QStringLiteral("Nur eine Zeile\n")
                                              << QString();
    QTest::newRow("empty first line: all body") << QStringLiteral("\rZweite\rDritte") << QString()
                                                << QStringLiteral("Zweite\nDritte\n");
    QTest::newRow("blank lines after headline vanish")
        << QStringLiteral("Kopf\r\rText") << QStringLiteral("Kopf\n") << QStringLiteral("Text\n");
    QTest::newRow("blank lines inside body stay")
        << QStringLiteral("Kopf\rA\r\rB") << QStringLiteral("Kopf\n") << QStringLiteral("A\n\nB\n");
    QTest::newRow("lines trimmed, LF and CRLF too")
        << QStringLiteral("  Kopf  \r\n  A \nB  ") << QStringLiteral("Kopf\n") << QStringLiteral("A\nB\n");
    QTest::newRow("empty message") << QString() << QString() << QString();
}

void DialogBoxesTest::messageLayout()
{
    QFETCH(QString, message);
    QFETCH(QString, headline);
    QFETCH(QString, body);
    // Without a body B is H1 + 15, with one it is H1 + H2 + 27, and messageHeight is always B - 9.
    // For H1 = 20 and no body: B = 35 and messageHeight = 26.
    const MessageLayout L = MessageLayout::Compute(message, 314, 10);
    QCOMPARE(L.headline, headline);
    QCOMPARE(L.body, body);
    if (body.isEmpty())
        QCOMPARE(L.B, L.H1 + 15);
    else
        QCOMPARE(L.B, L.H1 + L.H2 + 27);
    QCOMPARE(L.messageHeight, L.B - 9);

    // The box built from the same message must reproduce Compute's layout in its own geometry.
    wndMyMsgBox box(message, 0);
    // The height is B + 45 but never below 60. With H1 = 20 and no body this is 35 + 45 = 80,
    // which is also H1 + 60, the headline-only check below.
    QCOMPARE(box.height(), box.layout().B + 45 < 60 ? 60 : box.layout().B + 45);
    if (!headline.isEmpty() && body.isEmpty())
        QCOMPARE(box.height(), L.H1 + 60);
    // The width stays 370 whatever the message.
    QCOMPARE(box.width(), 370);
    QCOMPARE(box.findChild<QWidget*>("cvMessage")->height(), L.messageHeight);
}

void DialogBoxesTest::messageBox_titleAndKeys()
{
    {
        // Without a title the fixed prefix is joined to "Nachricht" by a bullet; with one, the
        // given title replaces it.
        wndMyMsgBox box(QStringLiteral("Hinweis"), 1);
        QCOMPARE(box.windowTitle(), QStringLiteral("TAVORIN • Nachricht"));
    }
    {
        wndMyMsgBox box(QStringLiteral("Hinweis"), QStringLiteral("RGB Einstellungen"), 1);
        QCOMPARE(box.windowTitle(), QStringLiteral("TAVORIN • RGB Einstellungen"));
        // The Ok button stays 7 pixels from the right and bottom edges.
        auto* ok = box.findChild<PictureButton*>("iOk");
        // x = 370 - 7 - 55 = 308 for a 55 by 24 button.
        QCOMPARE(ok->geometry(), QRect(370 - 7 - 55, box.height() - 7 - 24, 55, 24));
    }
    // Escape does not close the box; Return does.
    wndMyMsgBox box(QStringLiteral("Zeile eins\rZeile zwei"), QStringLiteral("T"), QImage());
    const auto boxTimedOut = closeWithTimeout(&box);
    bool stillOpenAfterEscape = false;
    bool closedByReturn = false;
    // keyClick delivers synchronously, so visibility read right after each key reflects that key
    // alone.
    whenModal([&](QWidget* w) {
        QTest::keyClick(w, Qt::Key_Escape);
        stillOpenAfterEscape = w->isVisible();
        QTest::keyClick(w, Qt::Key_Return);
        closedByReturn = !w->isVisible();
    });
    // Returns once Return ends the box, or after the safety timer.
    box.exec();
    QVERIFY(stillOpenAfterEscape);
    QVERIFY(closedByReturn);
    // A false flag proves that Return, not the safety net, closed the box.
    QVERIFY(!*boxTimedOut);

    // A click on Ok closes it too.
    wndMyMsgBox box2(QStringLiteral("Text"), 0);
    const auto box2TimedOut = closeWithTimeout(&box2);
    bool closedByOk = false;
    whenModal([&](QWidget* w) {
        // Push() acts as a mouse click on the picture button.
        w->findChild<PictureButton*>("iOk")->Push();
        closedByOk = !w->isVisible();
    });
    box2.exec();
    QVERIFY(closedByOk);
    QVERIFY(!*box2TimedOut);
}

void DialogBoxesTest::messageBox_iconStretchedKeepsTransparency()
{
    // A 3:1 image with a transparent left half and an opaque red right half, to be stretched onto
    // a square.
    QImage given(300, 100, QImage::Format_ARGB32);
    given.fill(Qt::transparent);
    for (int y = 0; y < 100; ++y)
        for (int x = 150; x < 300; ++x)
            given.setPixel(x, y, qRgba(255, 0, 0, 255));
    // Stretching maps icon x to source x * 300 / 36: x = 33 reads source 275 (red), and x = 2
    // reads about 17 (transparent).
    const QImage icon = wndMyMsgBox::BuildIconPicture(given, 36, 36);
    QCOMPARE(icon.size(), QSize(36, 36));
    QCOMPARE(qAlpha(icon.pixel(2, 18)), 0);           // left half stays transparent
    QCOMPARE(qRed(icon.pixel(33, 18)), 255);          // right half red, stretched over the square
    QCOMPARE(qAlpha(icon.pixel(33, 2)), 255);
    // An empty source still yields an icon of the requested size.
    QVERIFY(wndMyMsgBox::BuildIconPicture(QImage(), 36, 36).size() == QSize(36, 36));
}

void DialogBoxesTest::questionBox_answers_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("ok");
    QTest::newRow("Ok button") << "iOk" << true;
    QTest::newRow("Return") << "return" << true;
    QTest::newRow("Enter") << "enter" << true;
    QTest::newRow("Abbrechen button") << "iCancel" << false;
    QTest::newRow("Escape") << "escape" << false;
    // "close" calls close(), as the window's close control does.
    QTest::newRow("close control") << "close" << false;
}

void DialogBoxesTest::questionBox_answers()
{
    QFETCH(QString, how);
    QFETCH(bool, ok);
    // The owner is shown because the question box leaves its answer in the owner's background:
    // grey AA on Ok, black otherwise.
    QWidget owner;
    owner.show();
    // Scheduled before the box exists; the timer only fires once exec() runs.
    whenModal([how](QWidget* w) {
        if (how == "iOk" || how == "iCancel")
            w->findChild<PictureButton*>(how)->Push();
        else if (how == "return")
            QTest::keyClick(w, Qt::Key_Return);
        else if (how == "enter")
            QTest::keyClick(w, Qt::Key_Enter);
        else if (how == "escape")
            QTest::keyClick(w, Qt::Key_Escape);
        else
            w->close();
    });
    wndOkCancel box(&owner, QStringLiteral("Alle Farben vergleichen?"), QStringLiteral("Alle Farben vergleichen"), QImage());
    closeWithTimeout(&box);
    box.exec();
    QCOMPARE(box.isOK, ok);
    QCOMPARE(owner.palette().color(QPalette::Window), ok ? QColor(0xAA, 0xAA, 0xAA) : QColor(0, 0, 0));
    // The answer can still be read from the owner after the box is gone, until
    // ResetOwnerBackground restores the application palette colour.
    QCOMPARE(wndOkCancel::OwnerSaidOk(&owner), ok);
    wndOkCancel::ResetOwnerBackground(&owner);
    QCOMPARE(owner.palette().color(QPalette::Window), QApplication::palette(&owner).color(QPalette::Window));

    // The convenience form reads the answer and resets the owner itself.
    whenModal([ok](QWidget* w) { w->findChild<PictureButton*>(ok ? "iOk" : "iCancel")->Push(); });
    // Ask runs its own box, so a second action is scheduled for it.
    QCOMPARE(wndOkCancel::Ask(&owner, QStringLiteral("Frage"), QString(), QImage()), ok);
    QCOMPARE(owner.palette().color(QPalette::Window), QApplication::palette(&owner).color(QPalette::Window));
}

void DialogBoxesTest::questionBox_heights()
{
    QWidget owner;
    wndOkCancel one(&owner, QStringLiteral("Nur eine Zeile"), QString(), QImage());
    // Both heights equal B + 55 by the message layout formulas: 15 + 55 = 70 without a body, and
    // 27 + 55 = 82 with one.
    QCOMPARE(one.height(), one.layout().H1 + 70);
    QCOMPARE(one.windowTitle(), QStringLiteral("TAVORIN • Nachricht"));
    wndOkCancel two(&owner, QStringLiteral("Kopf\rText darunter"), QStringLiteral("Titel"), QImage());
    QCOMPARE(two.height(), two.layout().H1 + two.layout().H2 + 82);
    QCOMPARE(two.windowTitle(), QStringLiteral("TAVORIN • Titel"));
    // The body is one size smaller than the headline.
    QVERIFY(MessageLayout::BodyFont(9).pixelSize() < MessageLayout::HeadlineFont().pixelSize());
    // The buttons stay inside the window, below the text.
    auto* okBtn = two.findChild<PictureButton*>("iOk");
    QVERIFY(okBtn->geometry().bottom() < two.height());
    // The button may start up to 10 pixels above the bottom of the message area.
    QVERIFY(okBtn->y() >= two.findChild<QWidget*>("cvMessage")->geometry().bottom() - 10);
}

void DialogBoxesTest::inputDialog_answers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("answered");
    QTest::newRow("Ok with text") << "Meine Farben" << "iOk" << true;
    // Ok with an empty field is an answer (an empty string), which differs from a cancel (no
    // value).
    QTest::newRow("Ok with empty text gives empty, not nothing") << "" << "iOk" << true;
    // Blanks are not trimmed, and Return in the field counts as Ok.
    QTest::newRow("blanks stay") << "  Rand  " << "return" << true;
    QTest::newRow("Abbrechen") << "x" << "iCancel" << false;
    QTest::newRow("Escape") << "x" << "escape" << false;
    QTest::newRow("close control counts as cancel") << "x" << "close" << false;
}

void DialogBoxesTest::inputDialog_answers()
{
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(bool, answered);
    // An earlier answer must never come back as this dialog's answer.
    inputDialog::inputValue = QStringLiteral("früher");
    inputDialog dlg(QStringLiteral("Farbsystem Name"), QStringLiteral("Vorgabe"));
    QCOMPARE(dlg.findChild<QLineEdit*>("efValue")->text(), QStringLiteral("Vorgabe"));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Input"));
    // The dialog has a fixed size, independent of prompt and default.
    QCOMPARE(dlg.size(), QSize(378, 93));
    closeWithTimeout(&dlg);
    whenModal([typed, how](QWidget* w) {
        w->findChild<QLineEdit*>("efValue")->setText(typed);
        if (how == "iOk" || how == "iCancel")
            w->findChild<PictureButton*>(how)->Push();
        else if (how == "return")
            QTest::keyClick(w->findChild<QLineEdit*>("efValue"), Qt::Key_Return);
        else if (how == "escape")
            QTest::keyClick(w, Qt::Key_Escape);
        else
            w->close();
    });
    // ask() gives no value on cancel, otherwise the text exactly as typed.
    const std::optional<QString> answer = dlg.ask();
    QCOMPARE(answer.has_value(), answered);
    QCOMPARE(inputDialog::inputValue.has_value(), answered);
    if (answered)
        QCOMPARE(*answer, typed);
}

void DialogBoxesTest::roundRectangle_everyAssignmentRedraws()
{
    cvRoundRectangle bar;
    bar.resize(490, 5);
    bar.show();
    // Waiting for exposure ensures paint events are really delivered.
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    bar.setForeColor(QColor(0xE2, 0xE2, 0xE2));
    const int before = bar.paintCount();
    // No event loop runs between these lines, so the count rises only if the setter paints at
    // once, even for an unchanged colour.
    bar.setForeColor(QColor(0xE2, 0xE2, 0xE2));   // same value
    QVERIFY(bar.paintCount() > before);
    QCOMPARE(bar.ForeColor(), QColor(0xE2, 0xE2, 0xE2));
    bar.setCornerWidth(3);
    bar.setCornerHeight(3);
    const QImage img = bar.grab().toImage();
    // (245, 2) is the centre of the 490 by 5 bar, clear of the 3 by 3 corners.
    QCOMPARE(QColor(img.pixel(245, 2)), QColor(0xE2, 0xE2, 0xE2));
    // Width 0 paints nothing and does not fail.
    bar.resize(0, 5);
    // A zero-width bar must repaint without failing; nothing else is checked.
    bar.repaint();
}

void DialogBoxesTest::fullScreen_placement_data()
{
    QTest::addColumn<QRect>("callerFrame");
    QTest::addColumn<int>("placement");
    QTest::addColumn<QRect>("expected");
    // Rows near the right or bottom edge are computed from this rectangle.
    const QRect S = wndFullScreen::ScreenFull();
    // Placement 0: the caller's right edge is 100 + 300 = 400, so the view starts there, 240 wide.
    // Its top is 15 below the caller's (115) and it ends at the caller's bottom, so it is 500 -
    // 115 = 385 high.
    QTest::newRow("0: right of the caller") << QRect(100, 100, 300, 400) << 0 << QRect(400, 115, 240, 385);
    // The caller's right edge is S.width() - 240, leaving no room for 240 more, so the view goes
    // left: S.width() - 540 - 240 = S.width() - 780.
    QTest::newRow("0: too close to the right edge, left of it")
        << QRect(S.width() - 540, 100, 300, 400) << 0 << QRect(S.width() - 780, 115, 240, 385);
    QTest::newRow("2: left of the caller") << QRect(500, 100, 300, 400) << 2 << QRect(260, 115, 240, 385);
    // Left of a caller at x 240 would start at 0; the view goes right instead, to 240 + 300 = 540.
    QTest::newRow("2: caller at 240 goes right") << QRect(240, 100, 300, 400) << 2 << QRect(540, 115, 240, 385);
    // Placement 1 keeps the caller's x and width, starts 15 below its bottom (515), and ends 80
    // above the screen height.
    QTest::newRow("1: below, caller's width")
        << QRect(100, 100, 300, 400) << 1 << QRect(100, 515, 300, S.height() - 515 - 80);
}

void DialogBoxesTest::fullScreen_placement()
{
    QFETCH(QRect, callerFrame);
    QFETCH(int, placement);
    QFETCH(QRect, expected);
    QWidget caller;
    caller.setGeometry(callerFrame);
    caller.show();
    QVERIFY(QTest::qWaitForWindowExposed(&caller));
    // The rows give the caller's outer frame; place the caller so that its frame is there.
    const QMargins m(caller.geometry().left() - caller.frameGeometry().left(),
                     caller.geometry().top() - caller.frameGeometry().top(),
                     caller.frameGeometry().right() - caller.geometry().right(),
                     caller.frameGeometry().bottom() - caller.geometry().bottom());
    // Subtracting margins shrinks the rectangle, so the client area sits inside the wanted frame.
    caller.setGeometry(callerFrame - m);
    // Window managers apply geometry asynchronously, hence the retrying compare.
    QTRY_COMPARE(caller.frameGeometry(), callerFrame);
    wndFullScreen* fs = wndFullScreen::Get();
    // While a full-screen view is open, FullscreenOnAir reports it.
    QVERIFY(AppRelated::FullscreenOnAir());
    fs->caller = &caller;
    // The false third argument leaves contrast mode off; true sets isDIN, as a later test shows.
    fs->SetSize(240, placement, false);
    QCOMPARE(fs->geometry(), expected);
    fs->close();
    QVERIFY(!AppRelated::FullscreenOnAir());
}

void DialogBoxesTest::fullScreen_colours()
{
    QWidget caller;
    caller.setGeometry(100, 100, 300, 400);
    caller.show();
    wndFullScreen* fs = wndFullScreen::Get();
    fs->caller = &caller;
    fs->isDouble = true;
    // Width 301 makes w / 2 integer division give 150, so column 150 is already in the right half.
    fs->resize(301, 200);
    fs->UpdateTo(QStringLiteral("Links • Rechts"), QColor(Qt::red), QColor(Qt::blue));
    QCOMPARE(QColor(fs->face.pixel(10, 10)), QColor(Qt::red));
    QCOMPARE(QColor(fs->face.pixel(300, 10)), QColor(Qt::blue));
    QCOMPARE(QColor(fs->face.pixel(150, 10)), QColor(Qt::blue));   // the right half starts at w / 2
    // One colour changes only the left half.
    fs->UpdateTo(QStringLiteral("Neu"), QColor(Qt::green));
    QCOMPARE(fs->c2, QColor(Qt::blue));
    QVERIFY(fs->isDouble);
    QCOMPARE(fs->windowTitle(), QStringLiteral("Neu"));
    // Contrast mode splits the title at the bullets, keeping the blanks.
    fs->isDIN = true;
    fs->UpdateTo(QStringLiteral("Erste • Zweite"), QColor(Qt::white), QColor(Qt::black));
    QCOMPARE(fs->DIN1text, QStringLiteral("Erste "));
    QCOMPARE(fs->DIN2text, QStringLiteral(" Zweite"));
    fs->UpdateTo(QStringLiteral("Ohne"), QColor(Qt::white), QColor(Qt::black));
    QCOMPARE(fs->DIN1text, QStringLiteral("Ohne"));
    QCOMPARE(fs->DIN2text, QString());
    // Widening and narrowing returns to 240 beside the caller.
    fs->expandcollapse_Action();
    QVERIFY(fs->State);
    fs->expandcollapse_Action();
    QVERIFY(!fs->State);
    QCOMPARE(fs->width(), 240);
    fs->close();
}

void DialogBoxesTest::fullScreen_closesWithoutCaller()
{
    // Closing deletes the view, and the QPointer then turns null.
    QPointer<wndFullScreen> fs = wndFullScreen::Get();
    auto* caller = new QWidget;
    caller->show();
    fs->caller = caller;
    fs->SetSize(240, 7, true);   // unknown placement: frame unchanged, mode set
    QVERIFY(fs->isDIN);
    // With the caller still visible the close timer keeps the view open.
    fs->tmrClose_Action();
    QVERIFY(fs);
    caller->hide();
    fs->tmrClose_Action();
    // Deletion is deferred, so the test waits until the pointer clears.
    QTRY_VERIFY(fs.isNull());
    QVERIFY(!AppRelated::FullscreenOnAir());
    delete caller;
    // Without a caller SetSize changes nothing, not even the mode.
    wndFullScreen* again = wndFullScreen::Get();
    const QRect before = again->geometry();
    again->SetSize(240, 0, true);
    QCOMPARE(again->geometry(), before);
    QVERIFY(!again->isDIN);
    again->close();
}

void DialogBoxesTest::systemInfo_sections_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // Only the text between "[German]" and the next marker or the end is shown, trimmed. Without
    // any marker the whole text is trimmed, and a marker followed by blanks gives an empty string.
    QTest::newRow("German then English") << "[German]\r\nDeutscher Text\r\n[English]\r\nEnglish text"
                                         << "Deutscher Text";
    QTest::newRow("English first, German last") << "[English]\nEnglish\n[German]\nDeutsch bis zum Ende\n"
                                                << "Deutsch bis zum Ende";
    QTest::newRow("no markers: whole text, trimmed") << "  Nur Text  \n" << "Nur Text";
    QTest::newRow("German marker with nothing after it") << "Vorspann [German]   " << "";
    QTest::newRow("second German section ends the first") << "[German]A[German]B" << "A";
}

void DialogBoxesTest::systemInfo_sections()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(wndSystemInfo::GermanSection(text), shown);
}

void DialogBoxesTest::systemInfo_pictureAndTitle()
{
    QPointer<wndSystemInfo> w = wndSystemInfo::Get();
    QCOMPARE(w->windowTitle(), QStringLiteral("Info"));
    QImage big(300, 200, QImage::Format_RGB32);
    big.fill(Qt::red);
    big.setPixel(127, 127, qRgb(0, 0, 255));
    // Init shows only the German part and joins the name and "Info" with a bullet.
    w->Init(QStringLiteral("[German]Hallo[English]Hello"), big, QStringLiteral("Muster"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Muster • Info"));
    QCOMPARE(w->findChild<QPlainTextEdit*>("efInfo")->toPlainText(), QStringLiteral("Hallo"));
    // The 300 by 200 picture is cut to its top-left 128 by 128. The blue pixel at (127, 127)
    // survives only because no scaling moved it.
    QCOMPARE(w->theSysPic.size(), QSize(128, 128));
    QCOMPARE(QColor(w->theSysPic.pixel(127, 127)), QColor(0, 0, 255));   // cut, not scaled
    w->Init(QStringLiteral("x"), QImage(), QString());
    // An empty name still leaves the bullet separator in front.
    QVERIFY(w->windowTitle().startsWith(QStringLiteral(" • ")));
    // Return closes it like the OK button.
    closeWithTimeout(w);
    whenModal([](QWidget* m) { QTest::keyClick(m, Qt::Key_Return); });
    w->exec();
    // Return closes the window and deletes it, which clears the QPointer.
    QTRY_VERIFY(w.isNull());
}

// A junk file's problems: thousands of lines with raw bytes. The box stays inside the screen's
// free area, its list scrolls, and no control character reaches the screen.
void DialogBoxesTest::problemBox_fitsTheScreenAndShowsPrintableText()
{
    QStringList details;
    for (int i = 0; i < 3000; ++i)
        details << QStringLiteral("Zeile %1: Der Schlüssel „\x01\x1b[2J\u0007%2“ hat nicht neun Ziffern").arg(i + 2).arg(QString(400, u'x'));
    // The available geometry leaves out areas such as task bars.
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    std::unique_ptr<QDialog> box(ProblemBox::Build(nullptr, QStringLiteral("ColourDesigner"),
                                                   QStringLiteral("Die Bereichsliste „Junk_masks.txt“ ist fehlerhaft.\x02"), details));
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    // On failure the actual height is printed.
    QVERIFY2(box->frameGeometry().height() <= free.height(), qPrintable(QString::number(box->frameGeometry().height())));
    QVERIFY(box->frameGeometry().width() <= free.width());
    auto* list = box->findChild<QPlainTextEdit*>(QStringLiteral("details"));
    QVERIFY(list);
    QVERIFY(list->verticalScrollBar()->maximum() > 0);
    const QString shown = list->toPlainText() + box->findChild<QLabel*>(QStringLiteral("message"))->text();
    // Newlines separate lines; any other control character fails and prints its code.
    for (const QChar c : shown)
        QVERIFY2(c == u'\n' || c.category() != QChar::Other_Control, qPrintable(QString::number(c.unicode())));
    QVERIFY(shown.contains(QStringLiteral("Junk_masks.txt")));
    // The list is cut at 1000 lines plus a summary: 3000 - 1000 = 2000 more, so splitting gives at
    // most 1001 pieces.
    QVERIFY(list->toPlainText().split(u'\n').size() <= 1001);
    QVERIFY(list->toPlainText().endsWith(QStringLiteral("… und 2000 weitere")));
}

// Details longer than the box is wide (a path without blanks, a long reason) wrap inside it:
// every line shows whole, with no scroll bar, and the box keeps its width.
void DialogBoxesTest::problemBox_wrapsLongDetails()
{
    // The path has no blanks, so it can only wrap mid-word; the reason is one long sentence.
    const QStringList details{
        QStringLiteral("/home/anwender/Schreibtisch/Farbentwürfe/Hausfront_Varianten_2026/Entwurf_mit_neuen_"
                       "Fensterläden_und_Dach/Hausfront_TVR.png"),
        QStringLiteral("Die Datei kann nicht geschrieben werden, weil der Datenträger voll ist oder der Ordner "
                       "keine Schreibrechte für diesen Benutzer hat (Fehler beim Umbenennen der temporären Datei)."),
        QStringLiteral("kurz")};
    std::unique_ptr<QDialog> box(ProblemBox::Build(nullptr, QStringLiteral("ColourDesigner"),
                                                   QStringLiteral("Das Bild konnte nicht gespeichert werden:"), details));
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    auto* list = box->findChild<QPlainTextEdit*>(QStringLiteral("details"));
    QVERIFY(list);
    // Wrapping is visual only: the text holds no inserted newlines.
    QCOMPARE(list->toPlainText(), details.join(u'\n'));
    QVERIFY(box->width() <= 560);
    // With no horizontal scroll range every line wraps; with no vertical range all three details
    // fit.
    QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(list->verticalScrollBar()->maximum(), 0);
}

void DialogBoxesTest::boxButtons_readAndPressedThroughAccessibility_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("accepted");
    // The buttons column lists captions in accessible child order, joined with "|". The info
    // window's caption is "OK".
    QTest::newRow("message box") << "message" << "Ok" << "Ok" << true;
    QTest::newRow("question, Ok") << "question" << "Abbrechen|Ok" << "Ok" << true;
    QTest::newRow("question, Abbrechen") << "question" << "Abbrechen|Ok" << "Abbrechen" << false;
    QTest::newRow("input, Ok") << "input" << "Abbrechen|Ok" << "Ok" << true;
    QTest::newRow("input, Abbrechen") << "input" << "Abbrechen|Ok" << "Abbrechen" << false;
    QTest::newRow("info window") << "info" << "OK" << "OK" << true;
}

void DialogBoxesTest::boxButtons_readAndPressedThroughAccessibility()
{
    QFETCH(QString, box);
    QFETCH(QString, buttons);
    QFETCH(QString, press);
    QFETCH(bool, accepted);
    ButtonsRead read;
    // One action is scheduled; exactly one branch below runs a box for it.
    whenModal([&read, press](QWidget* w) { read = readButtonsAndPress(w, press); });
    bool answer = false;
    std::shared_ptr<bool> timedOut;
    // Each box reports its answer differently: the exec result, isOK, ask() returning the
    // untouched default, or, for the info window, just that it closed.
    if (box == "message") {
        wndMyMsgBox b(QStringLiteral("Hinweis\rDer Text darunter"), QStringLiteral("Test"), 0);
        timedOut = closeWithTimeout(&b);
        answer = b.exec() == QDialog::Accepted;
    } else if (box == "question") {
        QWidget owner;
        wndOkCancel b(&owner, QStringLiteral("Alle Farben vergleichen?"), QString(), QImage());
        timedOut = closeWithTimeout(&b);
        b.exec();
        answer = b.isOK;
    } else if (box == "input") {
        inputDialog b(QStringLiteral("Farbsystem Name"), QStringLiteral("Vorgabe"));
        timedOut = closeWithTimeout(&b);
        // A cancel gives no value, which compares unequal to the default, so it counts as not
        // accepted.
        answer = b.ask() == QStringLiteral("Vorgabe");
    } else {
        QPointer<wndSystemInfo> b = wndSystemInfo::Get();
        b->Init(QStringLiteral("[German]Hallo"), QImage(), QStringLiteral("Muster"));
        timedOut = closeWithTimeout(b);
        b->exec();
        QTRY_VERIFY(b.isNull());
        answer = true;
    }
    QCOMPARE(read.captions.join('|'), buttons);
    // The accessible name must be the caption, and every picture button must read as a button.
    QCOMPARE(read.names, read.captions);
    QCOMPARE(read.roles, QList<QAccessible::Role>(read.captions.size(), QAccessible::Button));
    QVERIFY(read.pressOffered);
    // A false flag proves the press action itself ended the box.
    QVERIFY2(!*timedOut, "the press action did not answer the box");
    QCOMPARE(answer, accepted);
}

void DialogBoxesTest::pictureButton_readWithoutCaption()
{
    // Without a caption the help tag names the button.
    PictureButton tagged;
    // A button without a caption takes its accessible name from the help tag.
    tagged.setHelpTag(QStringLiteral("Schließen"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&tagged);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Schließen"));
    QCOMPARE(face->role(), QAccessible::Button);

    // The full-screen view's only button says what a press does now, and does it.
    QPointer<wndFullScreen> fs = wndFullScreen::Get();
    // No caller is set, so only the button's own effect is exercised.
    fs->caller = nullptr;
    auto* expand = fs->findChild<PictureButton*>(QStringLiteral("expandcollapse"));
    face = QAccessible::queryAccessibleInterface(expand);
    QCOMPARE(face->role(), QAccessible::Button);
    // The name says what the next press will do and flips with State.
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Ansicht vergrößern"));
    QAccessibleActionInterface* actions = face->actionInterface();
    QVERIFY(actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(fs->State);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Ansicht verkleinern"));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!fs->State);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Ansicht vergrößern"));

    // A disabled button is read as such and takes no press.
    expand->setEnabled(false);
    QVERIFY(face->state().disabled);
    QVERIFY(!actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!fs->State);
    fs->close();
    // Closing deletes the view; the QPointer clears once deletion runs.
    QTRY_VERIFY(fs.isNull());
}

// QTEST_MAIN creates the QApplication and runs every private slot of the class as a test.
QTEST_MAIN(DialogBoxesTest)
#include "DialogBoxes_test.moc"
