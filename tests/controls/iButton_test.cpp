#include "TestHelpers.h"
#include "controls/ControlPaint.h"
#include "controls/iButton.h"

#include <QMenu>
#include <QPainter>

namespace {

// Five frames of 40 x 20, each a solid colour, and an opaque mask frame.
const QColor kFrame[4] = {QColor(200, 0, 0), QColor(0, 200, 0), QColor(0, 0, 200), QColor(90, 90, 90)};

QImage testStrip()
{
    QImage s(40, 100, QImage::Format_RGB32);
    QPainter p(&s);
    for (int k = 0; k < 4; ++k)
        p.fillRect(0, k * 20, 40, 20, kFrame[k]);
    p.fillRect(0, 80, 40, 20, Qt::black);
    return s;
}

QColor faceColour(const iButton& b) { return QColor(px(b.GetFace(), 20, 3)); }

void enter(iButton& b)
{
    QEnterEvent e(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(&b, &e);
}

}

class iButtonTest : public QObject {
    Q_OBJECT

    std::unique_ptr<iButton> make(bool sticky = false)
    {
        auto b = std::make_unique<iButton>();
        b->resize(40, 20);
        b->Faces = testStrip();
        b->Sticky = sticky;
        b->open();
        return b;
    }

private slots:
    void cleanup() { ControlPaint::setMenuRunner({}); }

    void fiveFaceStates()
    {
        auto b = make();
        QCOMPARE(b->xstate(), 0);
        QCOMPARE(faceColour(*b), kFrame[0]);
        enter(*b);
        QCOMPARE(faceColour(*b), kFrame[1]);
        press(b.get(), {10, 10});
        QCOMPARE(faceColour(*b), kFrame[2]);
        drag(b.get(), {60, 10});
        QCOMPARE(faceColour(*b), kFrame[0]);
        drag(b.get(), {10, 10});
        QCOMPARE(faceColour(*b), kFrame[2]);
        release(b.get(), {10, 10});
        // After the click the pointer is still over it, but the face is the normal one.
        QCOMPARE(faceColour(*b), kFrame[0]);
        b->Disable();
        QCOMPARE(faceColour(*b), kFrame[3]);
        // The mask frame is never shown; it only gives the alpha.
        QCOMPARE(qAlpha(px(b->GetFace(), 20, 3)), 255);
    }

    void clickInsideAndOutside_data()
    {
        QTest::addColumn<QPoint>("releaseAt");
        QTest::addColumn<int>("actions");
        QTest::newRow("inside") << QPoint(10, 10) << 1;
        QTest::newRow("outside") << QPoint(50, 10) << 0;
        QTest::newRow("left edge") << QPoint(0, 10) << 0;
        QTest::newRow("top edge") << QPoint(10, 0) << 0;
    }
    void clickInsideAndOutside()
    {
        QFETCH(QPoint, releaseAt);
        QFETCH(int, actions);
        auto b = make();
        QSignalSpy act(b.get(), &iButton::Action);
        press(b.get(), {10, 10});
        release(b.get(), releaseAt);
        QCOMPARE(act.count(), actions);
        QCOMPARE(b->xstate(), 0);
    }

    void realClickRaisesAction()
    {
        auto b = make();
        b->show();
        QVERIFY(QTest::qWaitForWindowExposed(b.get()));
        QSignalSpy act(b.get(), &iButton::Action);
        QTest::mouseClick(b.get(), Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(act.count(), 1);
        QTest::mouseClick(b.get(), Qt::RightButton, {}, QPoint(20, 10));
        QCOMPARE(act.count(), 1);
    }

    void stickyMode()
    {
        auto b = make(true);
        QSignalSpy quick(b.get(), &iButton::QuickPressed);
        QSignalSpy pressed(b.get(), &iButton::Pressed);
        QSignalSpy unpressed(b.get(), &iButton::Unpressed);
        press(b.get(), {10, 10});
        QCOMPARE(quick.count(), 1);     // at mouse-down
        QCOMPARE(b->Value, 1);
        QCOMPARE(faceColour(*b), kFrame[2]);
        release(b.get(), {10, 10});     // the press was not taken: nothing at release
        QCOMPARE(pressed.count(), 0);
        enter(*b);                      // sticky buttons have no hover face
        QCOMPARE(faceColour(*b), kFrame[2]);
        press(b.get(), {10, 10});
        QCOMPARE(b->Value, 0);
        release(b.get(), {10, 10});
        QCOMPARE(unpressed.count(), 1);
        QCOMPARE(faceColour(*b), kFrame[0]);

        // Released by the press, let go outside: stays released, no event.
        b->PressSticky(false);
        press(b.get(), {10, 10});
        drag(b.get(), {60, 10});
        QCOMPARE(faceColour(*b), kFrame[2]);
        release(b.get(), {60, 10});
        QCOMPARE(b->Value, 0);
        QCOMPARE(unpressed.count(), 1);
    }

    void stickyCannotUnpress()
    {
        auto b = make(true);
        b->CanUnpress = false;
        QSignalSpy quick(b.get(), &iButton::QuickPressed);
        for (int i = 0; i < 3; ++i) {
            press(b.get(), {10, 10});
            release(b.get(), {10, 10});
        }
        QCOMPARE(quick.count(), 3);
        QCOMPARE(b->Value, 1);
    }

    void disabledPressedSticky()
    {
        auto b = make(true);
        b->PressSticky(false);
        b->Disable();
        QCOMPARE(faceColour(*b), kFrame[3]);
        b->Enable();
        QCOMPARE(faceColour(*b), kFrame[2]);
        QSignalSpy enabled(b.get(), &iButton::EnabledStatusChanged);
        b->setiEnabled(true);   // unchanged: draws nothing, still reports
        QCOMPARE(enabled.count(), 1);
    }

    void dropDownMenu()
    {
        auto b = std::make_unique<iButton>();
        b->resize(120, 20);
        b->HasMenu = true;
        b->MenuEntries = QStringLiteral("Coated|Uncoated|Newspaper");
        b->open();
        QStringList seen;
        int checkedSeen = -2;
        int stateDuringMenu = -1;
        ControlPaint::setMenuRunner([&](QMenu& m) -> QAction* {
            for (QAction* a : m.actions()) {
                seen << a->text();
                if (a->isChecked())
                    checkedSeen = a->data().toInt();
            }
            stateDuringMenu = b->xmState();
            return m.actions().at(1);
        });
        int checkedDuringHandler = -2;
        connect(b.get(), &iButton::MenuChanged, this, [&] { checkedDuringHandler = b->checkedMenu(); });
        QSignalSpy menu(b.get(), &iButton::MenuChanged);
        QSignalSpy act(b.get(), &iButton::Action);
        press(b.get(), {112, 10});   // arrow hot zone: 106 < x < 119, 6 < y < 16
        QCOMPARE(seen, QStringList({"Coated", "Uncoated", "Newspaper"}));
        QCOMPARE(checkedSeen, 0);
        QCOMPARE(stateDuringMenu, 2);
        QCOMPARE(menu.count(), 1);
        QCOMPARE(menu.at(0).at(0).toString(), QStringLiteral("Uncoated"));
        QCOMPARE(menu.at(0).at(1).toInt(), 1);
        QCOMPARE(checkedDuringHandler, 0);
        QCOMPARE(b->checkedMenu(), 1);
        QCOMPARE(b->xmState(), 0);
        QCOMPARE(act.count(), 0);

        // Dismissed: empty text and -1; the check mark stays.
        ControlPaint::setMenuRunner([](QMenu&) -> QAction* { return nullptr; });
        press(b.get(), {112, 10});
        QCOMPARE(menu.count(), 2);
        QCOMPARE(menu.at(1).at(0).toString(), QString());
        QCOMPARE(menu.at(1).at(1).toInt(), -1);
        QCOMPARE(b->checkedMenu(), 1);

        // Outside the arrow the body acts as a plain button.
        press(b.get(), {50, 10});
        release(b.get(), {50, 10});
        QCOMPARE(act.count(), 1);

        // MouseMove never reaches the host of a button with a menu.
        QSignalSpy moves(b.get(), &iButton::MouseMove);
        hover(b.get(), {112, 10});
        QCOMPARE(b->xmState(), 1);
        hover(b.get(), {30, 10});
        QCOMPARE(b->xmState(), 0);
        QCOMPARE(moves.count(), 0);
    }

    void menuBoundaryStates()
    {
        auto b = std::make_unique<iButton>();
        b->resize(120, 20);
        b->HasMenu = true;
        b->open();
        int entries = -1;
        ControlPaint::setMenuRunner([&](QMenu& m) -> QAction* {
            entries = m.actions().size();
            return m.actions().value(0);
        });
        b->ShowMenu();   // empty entries: one entry with an empty text
        QCOMPARE(entries, 1);
        b->MenuEntries = QStringLiteral("A|B");
        ControlPaint::setMenuRunner([&](QMenu& m) -> QAction* { return m.actions().value(1); });
        b->ShowMenu();
        b->MenuEntries = QStringLiteral("A");   // the check mark now lies beyond the last entry
        bool anyChecked = true;
        ControlPaint::setMenuRunner([&](QMenu& m) -> QAction* {
            anyChecked = false;
            for (QAction* a : m.actions())
                anyChecked = anyChecked || a->isChecked();
            return nullptr;
        });
        b->ShowMenu();
        QVERIFY(!anyChecked);
    }

    void stickySplitButtonArrow()
    {
        auto b = std::make_unique<iButton>();
        b->resize(120, 20);
        b->Sticky = true;
        b->HasMenu = true;
        b->MenuEntries = QStringLiteral("A|B");
        b->open();
        int shown = 0;
        ControlPaint::setMenuRunner([&](QMenu&) -> QAction* { ++shown; return nullptr; });
        press(b.get(), {112, 10});   // unpressed: the arrow presses the button
        QCOMPARE(shown, 0);
        QCOMPARE(b->Value, 1);
        press(b.get(), {112, 10});
        QCOMPARE(shown, 1);
    }

    void resetFaceWithoutPicture()
    {
        auto b = make(true);
        b->PressSticky(false);
        b->ResetFace(QImage());
        QCOMPARE(b->size(), QSize(200, 24));
        QCOMPARE(b->xstate(), 0);
        QCOMPARE(b->Value, 1);
        // Rounded corners: the corner pixel is transparent, the middle opaque.
        QCOMPARE(qAlpha(px(b->GetFace(), 0, 0)), 0);
        QCOMPARE(qAlpha(px(b->GetFace(), 100, 12)), 255);
        b->PressSticky(false);
        b->RefreshTest();
        QCOMPARE(b->xstate(), 0);
    }

    void captionPlacement()
    {
        auto b = std::make_unique<iButton>();
        b->resize(158, 35);
        b->Faces = QImage();
        b->CaptionAlign = 0;
        b->TextXOffset = 5;
        b->setCaption(QStringLiteral("Farbwerte"));   // before opening: only recorded
        QVERIFY(b->GetFace().isNull());
        b->open();
        const QImage f = b->GetFace();
        int firstInk = -1;
        for (int x = 0; x < logicalSize(f).width() && firstInk < 0; ++x)
            for (int y = 5; y < 30; ++y)
                if (qGray(px(f, x, y)) < 128) {
                    firstInk = x;
                    break;
                }
        // Left-aligned after the icon square: the text starts near 35 + 5.
        QVERIFY2(firstInk >= 40 && firstInk <= 42, qPrintable(QString::number(firstInk)));

        b->setCaption(QStringLiteral("   "));   // blanks only are not drawn
        const QImage blank = b->GetFace();
        for (int x = 0; x < logicalSize(blank).width(); ++x)
            QVERIFY(qGray(px(blank, x, 17)) > 128);
    }
};

QTEST_MAIN(iButtonTest)
#include "iButton_test.moc"
