/*
 * Tests the picture button iButton with Qt Test. Each private slot builds a button, gives it a
 * five-frame face strip and opens it. It then drives the button with sent events, direct calls and
 * accessibility actions, and checks the face colour, xstate, Value and the signals raised. Each
 * strip frame is a distinct solid colour, so sampling one face pixel shows which frame is
 * displayed. Menu tests swap ControlPaint's menu runner for a lambda that picks an action without
 * a popup, and cleanup restores it after every test. faceShowsTheLastChange passes each row's
 * std::function steps as an integer index into the buttonRows member.
 */
#include "TestHelpers.h"
#include "controls/ControlPaint.h"
#include "controls/iButton.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>

#include <functional>

namespace {

// Five frames of 40 x 20, each a solid colour, and an opaque mask frame.
const QColor kFrame[4] = {QColor(200, 0, 0), QColor(0, 200, 0), QColor(0, 0, 200), QColor(90, 90, 90)};

// Stacks five 20-pixel-high frames in a 40 x 100 image. Frame k covers rows k * 20 to k * 20 + 19,
// so the blue frame 2 spans rows 40..59. The last band, rows 80..99, is the mask frame, filled
// black, which as a mask means fully opaque (alpha is 255 minus grey).
QImage testStrip()
{
    // Format_RGB32 carries no alpha, so any transparency in a face can come only from the mask
    // frame.
    QImage s(40, 100, QImage::Format_RGB32);
    QPainter p(&s);
    for (int k = 0; k < 4; ++k)
        p.fillRect(0, k * 20, 40, 20, kFrame[k]);
    p.fillRect(0, 80, 40, 20, Qt::black);
    return s;
}

// The point (20, 3) lies inside a 40 x 20 face, so its colour is enough to tell which kFrame entry
// the button is showing.
QColor faceColour(const iButton& b) { return QColor(px(b.GetFace(), 20, 3)); }

void enter(iButton& b)
{
    // Local, window and global positions are all (10, 10); sendEvent delivers it synchronously, so
    // the face has changed by the time the call returns.
    QEnterEvent e(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(&b, &e);
}

}

// QTEST_MAIN runs each private slot as a test case, calling cleanup after each one.
class iButtonTest : public QObject {
    Q_OBJECT

    std::unique_ptr<iButton> make(bool sticky = false)
    {
        // Sized to exactly one strip frame so the face is the frame unscaled; Faces and Sticky are
        // set before open() because opening draws the face from them.
        auto b = std::make_unique<iButton>();
        b->resize(40, 20);
        b->Faces = testStrip();
        b->Sticky = sticky;
        b->open();
        return b;
    }

    // Rows of faceShowsTheLastChange: the changes made in turn.
    QList<QList<std::function<void(iButton&)>>> buttonRows;

private slots:
    // An empty runner restores the default, so a lambda capturing a finished test's locals by
    // reference is never invoked again.
    void cleanup() { ControlPaint::setMenuRunner({}); }

    // One plain button walks through normal (red), hover (green), pressed (blue) and disabled
    // (grey).
    void fiveFaceStates()
    {
        auto b = make();
        QCOMPARE(b->xstate(), 0);
        QCOMPARE(faceColour(*b), kFrame[0]);
        enter(*b);
        QCOMPARE(faceColour(*b), kFrame[1]);
        press(b.get(), {10, 10});
        QCOMPARE(faceColour(*b), kFrame[2]);
        // x 60 is beyond the 40-pixel width: a pressed plain button dragged outside shows its
        // normal face, and dragging back shows the pressed face again.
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

    // Every grey level of the mask frame gives its alpha to the face, through every change of
    // the face (each change draws the face anew and composes it with the mask kept since opening).
    void faceTakesEveryGreyOfItsMask()
    {
        QImage strip = testStrip();
        // Fills the mask band with a grey ramp instead of solid black, so every alpha level is
        // checked.
        for (int y = 80; y < 100; ++y)
            for (int x = 0; x < 40; ++x) {
                // Numbers the 800 mask pixels 0..799 row by row and spreads them over 0..255. For
                // example, (0, 80) gives 0, (39, 99) gives 255, and (0, 90) gives 400 * 255 / 799
                // = 127 by integer division.
                const int grey = ((y - 80) * 40 + x) * 255 / 799;   // 0 (opaque) .. 255 (transparent)
                strip.setPixel(x, y, qRgb(grey, grey, grey));
            }
        iButton b;
        b.resize(40, 20);
        b.Faces = strip;
        // Sticky so PressSticky can switch the face to frame 2 without any mouse events.
        b.Sticky = true;
        b.open();
        const auto check = [&](int frame) {
            const QImage face = b.GetFace();
            QCOMPARE(face.format(), QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 40; ++x) {
                    const QRgb c = kFrame[frame].rgb();
                    // Frame colour with alpha 255 minus the mask grey (red equals grey here),
                    // premultiplied to match the face format. For example, grey 127 over red 200
                    // gives alpha 128 and a stored red of about 100.
                    const QRgb expected = qPremultiply(qRgba(qRed(c), qGreen(c), qBlue(c), 255 - qRed(strip.pixel(x, 80 + y))));
                    // QFAIL ends the test at the first mismatch and names the frame and pixel.
                    if (face.pixel(x, y) != expected)
                        QFAIL(qPrintable(QStringLiteral("frame %1 at %2, %3").arg(frame).arg(x).arg(y)));
                }
        };
        check(0);
        b.PressSticky(false);
        check(2);
        b.Disable();
        check(3);
        b.Enable();
        // Hiding and showing redraws the face. It must still use the mask kept since opening and
        // the pressed frame, since Value was never reset.
        b.ChangeVisibilityTo(false, true);
        b.ChangeVisibilityTo(true, true);
        check(2);
    }

    // A button's mask is its strip's mask frame drawn to the button's size on white: taken as it
    // stands where the frame is the button's size, it is the same, for opaque and translucent
    // strips, at the frame's size and scaled.
    void maskAsDrawnFromItsFrame()
    {
        // No alpha, straight alpha and premultiplied alpha, so the mask is read the same whatever
        // the strip's format.
        const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32,
                                          QImage::Format_ARGB32_Premultiplied};
        // The frame's own size, wider, smaller in both directions, and taller, so the mask is
        // checked both as it stands and scaled.
        const QSize sizes[] = {{40, 20}, {60, 20}, {30, 14}, {40, 24}};
        for (const QImage::Format format : formats)
            for (const QSize& size : sizes) {
                QImage strip = testStrip().convertToFormat(format);
                for (int y = 80; y < 100; ++y)
                    for (int x = 0; x < 40; ++x) {
                        // A wrapping pattern in 0..255 so neighbouring pixels differ and any
                        // offset or scaling error shows.
                        const int grey = (x * 7 + y * 13) % 256;
                        // For the alpha formats the mask pixels also fade, from alpha 255 at x 0
                        // to 255 - 39 * 3 = 138 at x 39.
                        strip.setPixelColor(x, y, QColor(grey, grey, grey, format == QImage::Format_RGB32 ? 255 : 255 - x * 3));
                    }
                // The reference mask is drawn with a painter onto white at the button's size, so
                // translucent mask pixels blend toward white before their grey is taken.
                QImage drawn(size, QImage::Format_RGB32);
                drawn.fill(Qt::white);
                QPainter(&drawn).drawImage(QRect(QPoint(0, 0), size), strip, QRect(0, 80, 40, 20));
                iButton b;
                b.resize(size);
                b.Faces = strip;
                b.open();
                const QImage face = b.GetFace();
                QCOMPARE(face.size(), size);
                for (int y = 0; y < size.height(); ++y)
                    for (int x = 0; x < size.width(); ++x)
                        if (qAlpha(face.pixel(x, y)) != 255 - qGray(drawn.pixel(x, y)))
                            QFAIL(qPrintable(QStringLiteral("format %1, %2 x %3: at %4, %5")
                                                 .arg(int(format)).arg(size.width()).arg(size.height()).arg(x).arg(y)));
            }
    }

    // Only the press point is fixed at (10, 10); each row releases elsewhere.
    void clickInsideAndOutside_data()
    {
        QTest::addColumn<QPoint>("releaseAt");
        QTest::addColumn<int>("actions");
        QTest::newRow("inside") << QPoint(10, 10) << 1;
        // x 50 is past the 40-pixel width; the rows at x 0 and y 0 record that releasing on the
        // left or top edge also gives no Action.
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
        // Wherever the release happens, the button ends in state 0.
        QCOMPARE(b->xstate(), 0);
    }

    // Goes through a shown window and QTest::mouseClick instead of sent events; only the left
    // button raises Action.
    void realClickRaisesAction()
    {
        auto b = make();
        b->show();
        // Waits until the window is exposed, so the clicks reach a mapped widget.
        QVERIFY(QTest::qWaitForWindowExposed(b.get()));
        QSignalSpy act(b.get(), &iButton::Action);
        QTest::mouseClick(b.get(), Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(act.count(), 1);
        QTest::mouseClick(b.get(), Qt::RightButton, {}, QPoint(20, 10));
        QCOMPARE(act.count(), 1);
    }

    // A sticky button reports QuickPressed at mouse-down and sets Value 1 then. A second press
    // clears Value, and its release emits Unpressed.
    void stickyMode()
    {
        auto b = make(true);
        QSignalSpy quick(b.get(), &iButton::QuickPressed);
        QSignalSpy pressed(b.get(), &iButton::Pressed);
        QSignalSpy unpressed(b.get(), &iButton::Unpressed);
        press(b.get(), {10, 10});
        // QuickPressed is raised at mouse-down, not at release.
        QCOMPARE(quick.count(), 1);     // at mouse-down
        QCOMPARE(b->Value, 1);
        QCOMPARE(faceColour(*b), kFrame[2]);
        release(b.get(), {10, 10});     // the press was not taken: nothing at release
        QCOMPARE(pressed.count(), 0);
        // A sticky button has no hover face, so it keeps showing the pressed frame.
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
        // Unlike a plain button, a sticky one keeps the pressed face while dragged outside.
        QCOMPARE(faceColour(*b), kFrame[2]);
        release(b.get(), {60, 10});
        QCOMPARE(b->Value, 0);
        QCOMPARE(unpressed.count(), 1);
    }

    // With CanUnpress false, every press reports QuickPressed again, yet Value stays 1 after three
    // clicks.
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

    // A pressed sticky button shows grey while disabled and returns to the pressed frame 2 when
    // enabled.
    void disabledPressedSticky()
    {
        auto b = make(true);
        b->PressSticky(false);
        b->Disable();
        QCOMPARE(faceColour(*b), kFrame[3]);
        b->Enable();
        QCOMPARE(faceColour(*b), kFrame[2]);
        QSignalSpy enabled(b.get(), &iButton::EnabledStatusChanged);
        // Even when the enabled state does not change, EnabledStatusChanged is emitted once.
        b->setiEnabled(true);   // unchanged: draws nothing, still reports
        QCOMPARE(enabled.count(), 1);
    }

    void dropDownMenu()
    {
        auto b = std::make_unique<iButton>();
        b->resize(120, 20);
        b->HasMenu = true;
        // Entries are separated by "|", giving three menu actions.
        b->MenuEntries = QStringLiteral("Coated|Uncoated|Newspaper");
        b->open();
        QStringList seen;
        // -2 and -1 are values no run can produce, so a wrong value shows whether the lambda ran
        // at all.
        int checkedSeen = -2;
        int stateDuringMenu = -1;
        // The runner records each action's text, the index stored in the checked action's data,
        // and xmState while the menu is open. It then picks the second action.
        ControlPaint::setMenuRunner([&](QMenu& m) -> QAction* {
            for (QAction* a : m.actions()) {
                seen << a->text();
                if (a->isChecked())
                    checkedSeen = a->data().toInt();
            }
            // The menu runs synchronously inside the press, so the captured button is still alive
            // here.
            stateDuringMenu = b->xmState();
            return m.actions().at(1);
        });
        int checkedDuringHandler = -2;
        // Connected before the spy. The handler sees checkedMenu still at 0, so the check mark
        // moves only after MenuChanged has been emitted.
        connect(b.get(), &iButton::MenuChanged, this, [&] { checkedDuringHandler = b->checkedMenu(); });
        QSignalSpy menu(b.get(), &iButton::MenuChanged);
        QSignalSpy act(b.get(), &iButton::Action);
        press(b.get(), {112, 10});   // arrow hot zone: 106 < x < 119, 6 < y < 16
        QCOMPARE(seen, QStringList({"Coated", "Uncoated", "Newspaper"}));
        QCOMPARE(checkedSeen, 0);
        // xmState is 2 while the menu is open, 0 once it has closed, and 1 while the arrow is
        // hovered.
        QCOMPARE(stateDuringMenu, 2);
        QCOMPARE(menu.count(), 1);
        // MenuChanged carries the chosen text first and its index second.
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
        // Only this body click counts; the two arrow presses raised no Action.
        QCOMPARE(act.count(), 1);

        // MouseMove never reaches the host of a button with a menu.
        QSignalSpy moves(b.get(), &iButton::MouseMove);
        // The arrow zone is the same one that opens the menu on a press.
        hover(b.get(), {112, 10});
        QCOMPARE(b->xmState(), 1);
        hover(b.get(), {30, 10});
        QCOMPARE(b->xmState(), 0);
        QCOMPARE(moves.count(), 0);
    }

    // Calls ShowMenu directly to check the entry list at its boundaries.
    void menuBoundaryStates()
    {
        auto b = std::make_unique<iButton>();
        b->resize(120, 20);
        b->HasMenu = true;
        b->open();
        int entries = -1;
        ControlPaint::setMenuRunner([&](QMenu& m) -> QAction* {
            entries = m.actions().size();
            // QList::value returns nullptr for an index out of range instead of asserting.
            return m.actions().value(0);
        });
        // Empty MenuEntries still gives one action, with empty text.
        b->ShowMenu();   // empty entries: one entry with an empty text
        QCOMPARE(entries, 1);
        b->MenuEntries = QStringLiteral("A|B");
        ControlPaint::setMenuRunner([&](QMenu& m) -> QAction* { return m.actions().value(1); });
        // Picking B puts the check mark on index 1.
        b->ShowMenu();
        b->MenuEntries = QStringLiteral("A");   // the check mark now lies beyond the last entry
        bool anyChecked = true;
        ControlPaint::setMenuRunner([&](QMenu& m) -> QAction* {
            anyChecked = false;
            for (QAction* a : m.actions())
                anyChecked = anyChecked || a->isChecked();
            return nullptr;
        });
        // After shrinking to one entry, index 1 no longer exists, so no action is shown checked.
        b->ShowMenu();
        QVERIFY(!anyChecked);
    }

    // A sticky split button: while unpressed, the arrow zone presses the button without opening
    // the menu; once pressed, the same zone opens the menu.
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
        // A null image makes the button draw its own rounded face at 200 x 24. Value stays 1, but
        // xstate returns to 0.
        b->ResetFace(QImage());
        QCOMPARE(b->size(), QSize(200, 24));
        QCOMPARE(b->xstate(), 0);
        QCOMPARE(b->Value, 1);
        // Rounded corners: the corner pixel is transparent, the middle opaque.
        QCOMPARE(qAlpha(px(b->GetFace(), 0, 0)), 0);
        QCOMPARE(qAlpha(px(b->GetFace(), 100, 12)), 255);
        b->PressSticky(false);
        // Even after pressing again and refreshing, the pictureless face stays in state 0.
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
        // Before open() the caption is only stored, so there is no face yet.
        b->setCaption(QStringLiteral("Farbwerte"));   // before opening: only recorded
        QVERIFY(b->GetFace().isNull());
        b->open();
        const QImage f = b->GetFace();
        int firstInk = -1;
        // Scans columns left to right over rows 5..29 for the first pixel darker than mid-grey.
        // The break leaves only the inner loop; the outer condition firstInk < 0 then stops the
        // scan.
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
        // Row 17 is mid-height of the 35-pixel face; all pixels lighter than 128 means no text was
        // drawn.
        for (int x = 0; x < logicalSize(blank).width(); ++x)
            QVERIFY(qGray(px(blank, x, 17)) > 128);
    }

    // A face changed several times between two paints shows as the last change left it,
    // whether the window painted after each change or only at the end; a button opened while
    // enabled, disabled or for a second time looks as one opened once in its final state.
    void faceShowsTheLastChange_data()
    {
        // The only column is an index into buttonRows, where each row's list of steps is kept.
        QTest::addColumn<int>("row");
        using Step = std::function<void(iButton&)>;
        const Step caption = [](iButton& b) { b.setCaption(QStringLiteral("Farbsystem wählen")); };
        const Step bold = [](iButton& b) { b.setBold(true); };
        const Step red = [](iButton& b) { b.setCaptionColor(QColor(0xA0, 0, 0)); };
        const Step off = [](iButton& b) { b.Disable(); };
        const Step on = [](iButton& b) { b.Enable(); };
        const Step press = [](iButton& b) { b.PressSticky(false); };
        const Step unpress = [](iButton& b) { b.Unpress(false); };
        const Step reopen = [](iButton& b) { b.open(); };
        const Step noStrip = [](iButton& b) { b.ResetFace(QImage()); };
        const Step strip = [](iButton& b) { b.ResetFace(testStrip()); };
        const Step refresh = [](iButton& b) { b.RefreshTest(); };
        // Sets the border flag and then refreshes, so the caption step that follows draws on a
        // bordered face.
        const Step border = [](iButton& b) { b.borderRight = true; b.RefreshTest(); };
        const Step hiddenAndShown = [](iButton& b) {
            b.ChangeVisibilityTo(false, true);
            b.ChangeVisibilityTo(true, true);
        };
        struct Row { const char* name; QList<Step> steps; };
        const QList<Row> rows = {
            {"captions and styles", {caption, bold, red}},
            {"disabled", {caption, off}},
            {"disabled and enabled", {caption, off, on}},
            {"sticky pressed and let go", {press, unpress, press}},
            {"opened again", {caption, off, reopen}},
            {"face strip dropped and given back", {caption, noStrip, strip}},
            {"border after a refresh", {border, caption}},
            {"refreshed while disabled", {off, refresh}},
            {"hidden and shown again", {caption, hiddenAndShown, hiddenAndShown}},
        };
        // Cleared first so each row's index is its position in buttonRows.
        buttonRows.clear();
        for (const Row& r : rows) {
            QTest::newRow(r.name) << int(buttonRows.size());
            buttonRows.append(r.steps);
        }
    }
    void faceShowsTheLastChange()
    {
        QFETCH(int, row);
        // Shows the button's window and renders it with grab(), converted so grabs of both buttons
        // compare pixel for pixel.
        const auto shown = [](iButton& b) {
            b.window()->show();
            return b.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        };
        // Runs each row twice: once opened enabled, once opened with the widget disabled.
        for (const bool disabledAtOpening : {false, true}) {
            QWidget paintedWindow, quietWindow;
            // Each button has its own parent window, so painting one never repaints the other.
            iButton painted(&paintedWindow), quiet(&quietWindow);
            for (iButton* b : {&painted, &quiet}) {
                b->resize(60, 20);
                b->Faces = testStrip();
                b->Sticky = true;
                b->FitCaption = true;
                b->setEnabled(!disabledAtOpening);
                b->open();
            }
            // painted is painted before any step, and again after each step; quiet is only painted
            // at the end.
            shown(painted);
            for (const auto& step : buttonRows[row]) {
                step(painted);
                shown(painted);
                step(quiet);
            }
            const QImage expected = shown(painted);
            QCOMPARE(shown(quiet), expected);
            // Besides the window images, the stored faces and the states must agree.
            QCOMPARE(quiet.GetFace(), painted.GetFace());
            QCOMPARE(painted.xstate(), quiet.xstate());
        }
    }

    // Opening draws the face of the state the button ends in (enabled; its frame from Sticky and
    // Value, or from Value alone for one enabled before), the same face a redraw in that state
    // gives, and tells Open and its enabled state once.
    void openingDrawsTheFaceOfItsState()
    {
        // All 32 combinations of the five flags.
        for (const bool sticky : {false, true})
            for (const int value : {0, 1})
                for (const bool widgetDisabled : {false, true})
                    for (const bool enabledBefore : {false, true})
                        for (const bool captioned : {false, true}) {
                            iButton b;
                            b.resize(60, 20);
                            b.Faces = testStrip();
                            b.Sticky = sticky;
                            b.Value = value;
                            b.HasMenu = captioned;
                            b.FitCaption = captioned;
                            if (captioned)
                                b.setCaption(QStringLiteral("Farbentwicklung"));
                            // setEnabled is QWidget's own flag; opening must end enabled even when
                            // it was false.
                            b.setEnabled(!widgetDisabled);
                            if (enabledBefore)
                                b.Enable();
                            QSignalSpy opened(&b, &iButton::Open), enabled(&b, &iButton::EnabledStatusChanged);
                            b.open();
                            const QString name = QStringLiteral("sticky %1, value %2, widget disabled %3, enabled before %4, caption %5")
                                                     .arg(sticky).arg(value).arg(widgetDisabled).arg(enabledBefore).arg(captioned);
                            // For example: sticky false, value 1, not enabled before gives frame
                            // 0; sticky true, value 1 gives frame 2; enabled before with value 1
                            // also gives frame 2.
                            const int frame = enabledBefore || sticky ? value * 2 : 0;
                            QVERIFY2(b.xstate() == frame, qPrintable(name));
                            QVERIFY2(b.iEnabled() && b.isEnabled(), qPrintable(name));
                            // Open and EnabledStatusChanged are each emitted exactly once by
                            // opening.
                            QVERIFY2(opened.count() == 1 && enabled.count() == 1, qPrintable(name));
                            const QImage face = b.GetFace();
                            QVERIFY2(faceColour(b) == kFrame[frame], qPrintable(name));
                            // Setting the same colour again forces a redraw without changing
                            // state, so the face must come out identical.
                            b.setCaptionColor(b.CaptionColor());   // drawn again in the same state
                            QVERIFY2(b.GetFace() == face, qPrintable(name));
                        }
    }

    // A caption too wide for its room is narrowed just enough, with the same answer
    // whether it is asked for the first time or again.
    void captionNarrowedToItsRoom()
    {
        // Two passes over the rooms check that a repeated request gives the same font as the
        // first. Narrowed and NarrowedInFewSteps must agree on every room.
        const QFont f = ControlPaint::font(QStringLiteral("System"), 10, true);
        const QString text = QStringLiteral("Berechnung harmonischer Ergänzungen");
        const double wide = QFontMetricsF(f).horizontalAdvance(text);
        // Rooms run from more than enough down to none. wide + 10 and wide need no narrowing; 0
        // and -3 are treated as no room and leave the font unchanged.
        const double rooms[] = {wide + 10, wide, wide * 0.95, wide * 0.9, wide * 0.85, wide * 0.5, 0, -3};
        QList<QFont> first;
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < int(std::size(rooms)); ++i) {
                const double room = rooms[i];
                const QFont n = ControlPaint::Narrowed(f, text, room);
                QCOMPARE(ControlPaint::NarrowedInFewSteps(f, text, room), n);
                if (pass == 0)
                    first.append(n);
                else
                    QCOMPARE(n, first[i]);
                const double narrowed = QFontMetricsF(n).horizontalAdvance(text);
                // A stretch above 80 must fit the room; otherwise the stretch must sit at its
                // floor of 80.
                if (room <= 0 || wide <= room)
                    QCOMPARE(n, f);   // nothing to narrow
                else if (n.stretch() > 80)
                    QVERIFY2(narrowed <= room, qPrintable(QString::number(room)));
                else
                    QCOMPARE(n.stretch(), 80);   // as narrow as it gets
                // Another text in the same room has an answer of its own.
                QCOMPARE(ControlPaint::Narrowed(f, QStringLiteral("Farbe"), room), f);
            }
        }
        // A room 5% short needs some narrowing, but not down to the floor.
        QVERIFY(first[2].stretch() > 80 && first[2].stretch() < 100);
    }
    // Assistive technology reads a picture button as a button named by its caption, else by
    // its tooltip (a name the host gives wins); a sticky one is checkable with its state, a
    // split one offers its menu; the press action is a click, and a disabled button offers none.
    void readAndPressedThroughAccessibility_data()
    {
        // Each row gives caption, tooltip, host-set name and the sticky and menu flags, then the
        // expected name and description.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("ownName");
        QTest::addColumn<bool>("sticky");
        QTest::addColumn<bool>("menu");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("caption") << "Ok" << "" << "" << false << false << "Ok" << "";
        QTest::newRow("caption and tip") << "Farbwerte" << "Alle Werte einer Farbe" << "" << false << false
                                         << "Farbwerte" << "Alle Werte einer Farbe";
        QTest::newRow("tip only") << "" << "Rückgängig" << "" << false << false << "Rückgängig" << "";
        // A caption of blanks counts as none, so the tooltip names the button.
        QTest::newRow("blank caption") << "  " << "Als PDF speichern..." << "" << false << false
                                       << "Als PDF speichern..." << "";
        // An accessible name set by the host wins, and the tooltip becomes the description.
        QTest::newRow("host's name") << "" << "Sperren" << "Schloss" << false << false << "Schloss" << "Sperren";
        QTest::newRow("sticky") << "" << "Schrittweite in a und b gleichzeitig ändern" << "" << true << false
                                << "Schrittweite in a und b gleichzeitig ändern" << "";
        QTest::newRow("split") << "Coated" << "" << "" << false << true << "Coated" << "";
    }
    void readAndPressedThroughAccessibility()
    {
        QFETCH(QString, caption);
        QFETCH(QString, tip);
        QFETCH(QString, ownName);
        QFETCH(bool, sticky);
        QFETCH(bool, menu);
        QFETCH(QString, name);
        QFETCH(QString, description);
        auto b = std::make_unique<iButton>();
        b->resize(120, 20);
        b->Faces = testStrip();
        b->Sticky = sticky;
        b->HasMenu = menu;
        b->MenuEntries = QStringLiteral("A|B");
        b->setCaption(caption);
        b->setToolTip(tip);
        if (!ownName.isEmpty())
            b->setAccessibleName(ownName);
        b->open();
        // The interface is read again after each change below, so its answers follow the button's
        // live state.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(b.get());
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Name), name);
        QCOMPARE(face->text(QAccessible::Description), description);
        QCOMPARE(face->role(), QAccessible::Button);
        QCOMPARE(bool(face->state().checkable), sticky);
        QCOMPARE(bool(face->state().checked), false);
        QCOMPARE(bool(face->state().hasPopup), menu);
        QAccessibleActionInterface* actions = face->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QCOMPARE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()), sticky);
        QCOMPARE(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()), menu);

        QSignalSpy act(b.get(), &iButton::Action);
        QSignalSpy quick(b.get(), &iButton::QuickPressed);
        QSignalSpy unpressed(b.get(), &iButton::Unpressed);
        // For a plain button the press action is a full click; for a sticky one it presses and
        // reports QuickPressed.
        actions->doAction(QAccessibleActionInterface::pressAction());
        if (!sticky) {
            QCOMPARE(act.count(), 1);
            QCOMPARE(b->xstate(), 0);
        } else {
            // As a click: pressed at once, then released by the next press.
            QCOMPARE(act.count(), 0);
            QCOMPARE(quick.count(), 1);
            QCOMPARE(b->Value, 1);
            QCOMPARE(b->xstate(), 2);
            QVERIFY(face->state().checked);
            // The toggle action releases the pressed sticky button and reports Unpressed.
            actions->doAction(QAccessibleActionInterface::toggleAction());
            QCOMPARE(b->Value, 0);
            QCOMPARE(unpressed.count(), 1);
            QVERIFY(!face->state().checked);
            // A press made in code is also read back as checked.
            b->PressSticky(false);
            QVERIFY(face->state().checked);
        }
        if (menu) {
            int shown = 0;
            // Shown through the show-menu action, the runner picks the second entry.
            ControlPaint::setMenuRunner([&](QMenu& m) -> QAction* { ++shown; return m.actions().value(1); });
            QSignalSpy chosen(b.get(), &iButton::MenuChanged);
            actions->doAction(QAccessibleActionInterface::showMenuAction());
            QCOMPARE(shown, 1);
            QCOMPARE(chosen.count(), 1);
            QCOMPARE(b->checkedMenu(), 1);
        }

        // A new caption is the new name; a disabled button is read as such and cannot be pressed.
        if (ownName.isEmpty() && !caption.trimmed().isEmpty()) {
            // Only when the name came from a non-blank caption, since a host name or tooltip would
            // otherwise stay the name.
            b->setCaption(QStringLiteral("Neu"));
            QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Neu"));
        }
        b->Disable();
        QVERIFY(face->state().disabled);
        QVERIFY(!actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // Counts every click signal so far, so any signal from the disabled press shows up as a
        // difference.
        const int clicks = act.count() + quick.count() + unpressed.count();
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(act.count() + quick.count() + unpressed.count(), clicks);
    }
};

// Creates the application and runs every slot. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(iButtonTest)
#include "iButton_test.moc"
