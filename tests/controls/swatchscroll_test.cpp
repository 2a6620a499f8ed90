/*
 * Drives the swatchscroll colour strip with synthetic mouse, key, hover and context-menu events,
 * then checks its scroll offset, current index, emitted signals and painted backdrop. makeStrip
 * builds an opened strip whose swatches carry distinct hues and the values "i 60 40", so a signal
 * payload names the swatch it came from. The expected numbers treat each swatch as 20 pixels wide:
 * 10 swatches fill x 0-199, and 50 swatches on 800 pixels scroll between -200 and 0. pick installs
 * a menu runner through ControlPaint, so a context menu is answered at once instead of being
 * shown. cleanup clears that runner and the test clock offset after every test function.
 */
#include "TestHelpers.h"
#include "controls/ControlPaint.h"
#include "controls/swatchscroll.h"

#include <QMenu>
#include <QPainter>
#include <QtMath>

namespace {

// The hue step of 37 modulo 360 keeps neighbouring swatches visibly different, and the value
// string embeds the index i so tests can match ColorChanged, SendTo and OverColor payloads to a
// swatch.
std::unique_ptr<swatchscroll> makeStrip(int count, int width = 800)
{
    auto s = std::make_unique<swatchscroll>();
    s->resize(width, 20);
    s->open();
    for (int i = 0; i < count; ++i)
        s->AddColor(QColor::fromHsv((i * 37) % 360, 200, 220), QStringLiteral("%1 60 40").arg(i), true);
    return s;
}

// One row of a menu snapshot. A separator is stored as "-" so an expected list can spell
// separators out among the texts.
struct MenuEntry {
    QString text;
    bool enabled;
};

// Lists only the top-level actions of the menu. Submenus show up as their own entry and are not
// expanded.
QList<MenuEntry> entries(QMenu& m)
{
    QList<MenuEntry> out;
    for (QAction* a : m.actions())
        out.append({a->isSeparator() ? QStringLiteral("-") : a->text(), a->isEnabled()});
    return out;
}

// Sends a mouse-reason context menu event at (x, 10), which is inside the 20-pixel-high strip. The
// global point comes from mapToGlobal, so it matches the local one.
void contextClick(swatchscroll* s, int x)
{
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(x, 10), s->mapToGlobal(QPoint(x, 10)));
    QApplication::sendEvent(s, &e);
}

// Answers the next context menu with the entry of that text (searching submenus too).
void pick(const QString& text, QList<MenuEntry>* seen = nullptr)
{
    // The runner takes the snapshot before searching, so seen holds the menu even when no entry
    // matches text and the runner returns nullptr.
    ControlPaint::setMenuRunner([text, seen](QMenu& m) -> QAction* {
        if (seen)
            *seen = entries(m);
        // Declared as a std::function so the lambda can call itself for submenus. The search is
        // depth-first and the first match wins, which is how "Farbharmonie" is found inside the
        // "Sende Farbton an..." entry.
        std::function<QAction*(QMenu&)> find = [&](QMenu& menu) -> QAction* {
            for (QAction* a : menu.actions()) {
                if (a->text() == text)
                    return a;
                if (a->menu())
                    if (QAction* inner = find(*a->menu()))
                        return inner;
            }
            return nullptr;
        };
        return find(m);
    });
}

}

class swatchscrollTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function. It resets the menu runner so a pick cannot answer a later
    // test's menu, and it resets the clock offset set to 1.6 s in clickVersusDrag.
    void cleanup()
    {
        ControlPaint::setMenuRunner({});
        swatchscroll::setClockOffsetForTest(0);
    }

    // The grey profile is made from a narrow piece; it must be the profile drawn line by line
    // across the whole strip, at every pixel ratio and size.
    void profileAsDrawnAcrossTheStrip_data()
    {
        // 5 ratios times 5 sizes give 25 rows, including a 1x1 strip and fractional ratios where
        // the device size rounds up, e.g. 401 x 1.25 = 501.25 becomes 502 pixels.
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        for (const qreal dpr : {1.0, 1.25, 1.5, 2.0, 3.0})
            for (const QSize size : {QSize(1, 1), QSize(3, 20), QSize(401, 20), QSize(800, 7), QSize(237, 31)})
                QTest::addRow("%gx %dx%d", dpr, size.width(), size.height()) << dpr << size.width() << size.height();
    }
    void profileAsDrawnAcrossTheStrip()
    {
        QFETCH(qreal, dpr);
        QFETCH(int, w);
        QFETCH(int, h);
        swatchscroll s;
        s.open();
        // The reference is RGB32 filled black, so rows past the 20th or past the end of grays stay
        // black, and Profile must leave them black too.
        QImage drawn(qCeil(w * dpr), qCeil(h * dpr), QImage::Format_RGB32);
        drawn.setDevicePixelRatio(dpr);
        drawn.fill(Qt::black);
        {
            QPainter p(&drawn);
            // Draws one logical row per grey, at most 20, from x 0 to w. The painter scales these
            // to device pixels by dpr, and the narrow-piece profile must reproduce exactly this.
            for (int i = 0; i < 20 && i < s.grays.size(); ++i) {
                p.setPen(s.grays[i]);
                p.drawLine(0, i, w, i);
            }
        }
        // The image must match the reference in pixel ratio, format and every pixel, not just in
        // look.
        const QImage made = swatchscroll::Profile(dpr, w, h, s.grays);
        QCOMPARE(made.devicePixelRatio(), dpr);
        QCOMPARE(made.format(), drawn.format());
        QCOMPARE(made, drawn);
    }

    // 10 swatches take 200 of the 800 pixels, so neither a drag of 80 pixels nor an arrow key may
    // move the offset from 0.
    void shortStripDoesNotScroll()
    {
        auto s = makeStrip(10);
        QCOMPARE(s->scrollIndex(), 0);
        press(s.get(), {100, 10});
        drag(s.get(), {20, 10});
        release(s.get(), {20, 10});
        QCOMPARE(s->scrollIndex(), 0);
        s->setColorIndex(0);
        QTest::keyClick(s.get(), Qt::Key_Right);
        QCOMPARE(s->scrollIndex(), 0);
        // Right of the last swatch: the grey profile, divided every 20 pixels.
        const QImage b = s->backdrop();
        // x 245 and x 255 lie in the same 20-pixel cell (240-259) of the profile and must share a
        // grey, while x 260 starts the next cell and shows the divider grey.
        QCOMPARE(QColor(px(b, 255, 10)).red(), QColor(px(b, 245, 10)).red());
        QCOMPARE(QColor(px(b, 260, 10)), QColor(0x5A, 0x5A, 0x5A));
    }

    // 50 swatches are 1000 pixels on an 800-pixel strip, so offsets run from -200 to 0. Key_Down
    // lands on swatch 49 with its right edge on the border (800 - 1000 = -200); a further drag
    // left stays clamped there, and a 399-pixel drag right is clamped at 0.
    void longStripStaysInRange()
    {
        auto s = makeStrip(50);
        QTest::keyClick(s.get(), Qt::Key_Down);
        QCOMPARE(s->scrollIndex(), -200);
        QCOMPARE(s->ColorIndex(), 49);
        press(s.get(), {400, 10});
        drag(s.get(), {300, 10});
        QCOMPARE(s->scrollIndex(), -200);
        drag(s.get(), {799, 10});
        QCOMPARE(s->scrollIndex(), 0);
        release(s.get(), {799, 10});
    }

    void releaseSelects_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("selected");
        // Swatch 9 covers x 180-199, so 195 picks it and 200 is the first pixel past the strip.
        // There the current index stays 3 and no signal is sent.
        QTest::newRow("right half of the last swatch") << 195 << 9;
        QTest::newRow("one pixel right of the last swatch") << 200 << -1;
        QTest::newRow("first pixel") << 0 << 0;
    }
    void releaseSelects()
    {
        QFETCH(int, x);
        QFETCH(int, selected);
        auto s = makeStrip(10);
        s->setColorIndex(3);
        QSignalSpy changed(s.get(), &swatchscroll::ColorChanged);
        press(s.get(), {x, 10});
        release(s.get(), {x, 10});
        // A negative selected means the release hit nothing: the index stays at the earlier 3 and
        // ColorChanged fires zero times.
        QCOMPARE(s->ColorIndex(), selected < 0 ? 3 : selected);
        QCOMPARE(changed.count(), selected < 0 ? 0 : 1);
        if (selected >= 0)
            QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("%1 60 40").arg(selected));
    }

    void clickVersusDrag()
    {
        auto s = makeStrip(50);
        s->setColorIndex(0);
        // After Key_Up the offset is 0, which the first drag check relies on.
        QTest::keyClick(s.get(), Qt::Key_Up);
        // Four pixels within half a second: no scroll, the release point selects.
        press(s.get(), {50, 10});
        drag(s.get(), {54, 10});
        QCOMPARE(s->scrollIndex(), 0);
        release(s.get(), {54, 10});
        // A release at x 54 selects 54 / 20 = swatch 2, although the press was on the same swatch.
        QCOMPARE(s->ColorIndex(), 2);
        // Six pixels to the left: the strip follows, the release selects nothing.
        QSignalSpy changed(s.get(), &swatchscroll::ColorChanged);
        press(s.get(), {400, 10});
        drag(s.get(), {394, 10});
        QCOMPARE(s->scrollIndex(), -6);
        QCOMPARE(s->cursor().shape(), Qt::ClosedHandCursor);
        release(s.get(), {394, 10});
        QCOMPARE(changed.count(), 0);
        QCOMPARE(s->cursor().shape(), Qt::ArrowCursor);
        // After 1.5 s every step scrolls.
        press(s.get(), {400, 10});
        // Moves the test clock past the 1.5 s threshold between press and drag, so a 2-pixel step
        // now scrolls: -6 from the previous drag becomes -8.
        swatchscroll::setClockOffsetForTest(1.6);
        drag(s.get(), {398, 10});
        QCOMPARE(s->scrollIndex(), -8);
        release(s.get(), {398, 10});
    }

    // Releasing on the already current swatch 0 still emits each time, and Key_Up emits as well,
    // which makes three signals.
    void sameSwatchAgainRaisesAgain()
    {
        auto s = makeStrip(5);
        s->setColorIndex(0);
        QSignalSpy changed(s.get(), &swatchscroll::ColorChanged);
        press(s.get(), {5, 10});
        release(s.get(), {5, 10});
        press(s.get(), {5, 10});
        release(s.get(), {5, 10});
        QTest::keyClick(s.get(), Qt::Key_Up);
        QCOMPARE(changed.count(), 3);
    }

    // 60 swatches are 1200 pixels, so the offset range is -400 to 0. Key_Down reaches -400, and
    // the 200-pixel drag right brings it to -200 with swatch 30 at x 400.
    void addColor()
    {
        auto s = makeStrip(60);
        s->setColorIndex(30);
        // Bring the offset to -200 with the arrow keys' own scrolling.
        QTest::keyClick(s.get(), Qt::Key_Down);
        QCOMPARE(s->scrollIndex(), -400);
        s->setColorIndex(30);
        press(s.get(), {400, 10});
        drag(s.get(), {600, 10});
        release(s.get(), {600, 10});
        QCOMPARE(s->scrollIndex(), -200);
        QCOMPARE(s->ColorIndex(), 30);
        s->AddColor(Qt::white, QStringLiteral("new"), true);
        QCOMPARE(s->ColorIndex(), 31);
        // Inserting after swatch 30 makes the new swatch 31 current and shifts the offset by one
        // swatch width, from -200 to -220, so 31 * 20 - 220 = 400 keeps the current swatch under
        // the same spot.
        QCOMPARE(s->scrollIndex(), -220);
        QCOMPARE(31 * 20 + s->scrollIndex(), 400);   // where swatch 30 stood
        QCOMPARE(s->Values.size(), 61);

        // Replace keeps the length.
        s->setColorIndex(1);
        s->AddColor(Qt::black, QStringLiteral("replaced"), false);
        QCOMPARE(s->Values.size(), 61);
        QCOMPARE(s->Values[1], QStringLiteral("replaced"));

        // Appended at the end when the last or none is current; right edge on the border.
        s->setColorIndex(-1);
        s->AddColor(Qt::red, QStringLiteral("last"), true);
        QCOMPARE(s->ColorIndex(), 61);
        // 62 swatches are 1240 pixels, so putting the new last swatch's right edge on the border
        // gives 800 - 1240 = -440.
        QCOMPARE(s->scrollIndex(), 800 - 62 * 20);

        // Replacing with none current stores nothing and scrolls back to the start.
        s->setColorIndex(-1);
        s->AddColor(Qt::red, QStringLiteral("nothing"), false);
        QCOMPARE(s->Values.size(), 62);
        QCOMPARE(s->scrollIndex(), 0);
    }

    void deleteKeys_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<int>("newCount");
        QTest::addColumn<int>("newCurrent");
        QTest::addColumn<int>("events");
        // Columns: initial count, current index, key, modifiers, expected count, expected current,
        // and ColorChanged count. Backspace makes the left neighbour current (swatch 0 when swatch
        // 0 was removed); Delete keeps the index so the right neighbour slides in, falling back to
        // the left one at the end. Emptying the strip sends no signal.
        QTest::newRow("backspace on swatch 0 of three") << 3 << 0 << int(Qt::Key_Backspace) << 0 << 2 << 0 << 1;
        QTest::newRow("backspace in the middle") << 3 << 1 << int(Qt::Key_Backspace) << 0 << 2 << 0 << 1;
        QTest::newRow("delete on the last of three") << 3 << 2 << int(Qt::Key_Delete) << 0 << 2 << 1 << 1;
        QTest::newRow("delete in the middle") << 3 << 1 << int(Qt::Key_Delete) << 0 << 2 << 1 << 1;
        QTest::newRow("backspace on the only swatch") << 1 << 0 << int(Qt::Key_Backspace) << 0 << 0 << -1 << 0;
        QTest::newRow("delete on the only swatch") << 1 << 0 << int(Qt::Key_Delete) << 0 << 0 << -1 << 0;
        QTest::newRow("ctrl backspace empties") << 3 << 1 << int(Qt::Key_Backspace) << int(Qt::ControlModifier) << 0 << -1 << 0;
        QTest::newRow("no current swatch: nothing removed") << 3 << -1 << int(Qt::Key_Backspace) << 0 << 3 << -1 << 0;
    }
    void deleteKeys()
    {
        QFETCH(int, count);
        QFETCH(int, current);
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(int, newCount);
        QFETCH(int, newCurrent);
        QFETCH(int, events);
        auto s = makeStrip(count);
        s->setColorIndex(current);
        // Captured before the key press, so the row that removes swatch 0 of three can check that
        // the former swatch 1 now sits at index 0.
        const QString formerNext = current + 1 < count ? s->Values.value(current + 1) : QString();
        QSignalSpy changed(s.get(), &swatchscroll::ColorChanged);
        QTest::keyClick(s.get(), Qt::Key(key), Qt::KeyboardModifiers(mods));
        QCOMPARE(s->Colors.size(), newCount);
        QCOMPARE(s->Values.size(), newCount);
        QCOMPARE(s->ColorIndex(), newCurrent);
        QCOMPARE(changed.count(), events);
        // Only the "backspace on swatch 0 of three" row meets this condition.
        if (count == 3 && current == 0 && newCount == 2)
            QCOMPARE(s->Values[0], formerNext);
    }

    // Left on the first swatch and Right on the last move nothing and emit nothing, while Left
    // from swatch 2 still steps to 1.
    void arrowsStopAtTheEnds()
    {
        auto s = makeStrip(3);
        s->setColorIndex(0);
        QSignalSpy changed(s.get(), &swatchscroll::ColorChanged);
        QTest::keyClick(s.get(), Qt::Key_Left);
        QCOMPARE(changed.count(), 0);
        s->setColorIndex(2);
        QTest::keyClick(s.get(), Qt::Key_Right);
        QCOMPARE(changed.count(), 0);
        QTest::keyClick(s.get(), Qt::Key_Left);
        QCOMPARE(s->ColorIndex(), 1);
    }

    // On an empty strip, Backspace is left unaccepted, so it can travel on to a parent. No context
    // menu runs, and hovering emits OverColor once with an empty string.
    void emptyStrip()
    {
        auto s = makeStrip(0);
        QKeyEvent k(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(s.get(), &k);
        QVERIFY(!k.isAccepted());
        bool shown = false;
        ControlPaint::setMenuRunner([&](QMenu&) -> QAction* { shown = true; return nullptr; });
        contextClick(s.get(), 10);
        QVERIFY(!shown);
        QSignalSpy over(s.get(), &swatchscroll::OverColor);
        hover(s.get(), {10, 10});
        QCOMPARE(over.count(), 1);
        QCOMPARE(over.at(0).at(0).toString(), QString());
        QCOMPARE(s->swatchAt(0), -1);
        s->setColorIndex(5);   // out of range from a host: no mark, no crash
        QVERIFY(!s->backdrop().isNull());
    }

    // x 45 is inside swatch 2 (40-59), and x 300 is past the 60 pixels of three swatches, which
    // reports an empty value.
    void hoverReportsTheSwatch()
    {
        auto s = makeStrip(3);
        QSignalSpy over(s.get(), &swatchscroll::OverColor);
        hover(s.get(), {45, 10});
        QCOMPARE(over.last().at(0).toString(), QStringLiteral("2 60 40"));
        hover(s.get(), {300, 10});
        QCOMPARE(over.last().at(0).toString(), QString());
    }

    void contextMenuEntries()
    {
        auto s = makeStrip(5);
        s->setColorIndex(3);
        QList<MenuEntry> seen;
        pick(QString(), &seen);
        contextClick(s.get(), 5);   // on swatch 0
        // An immediately invoked lambda turns the snapshot into plain texts for a single list
        // comparison.
        const QStringList texts = [&] {
            QStringList t;
            for (const auto& e : seen)
                t << e.text;
            return t;
        }();
        QCOMPARE(texts, QStringList({"Farbe auswählen", "Farbe entfernen", "Sende Farbton an...", "-", "Zur ersten Farbe",
                                     "Zur letzten Farbe", "-", "Alle Farben entfernen"}));
        QVERIFY(seen[0].enabled);    // swatch 0 is not current
        QVERIFY(!seen[4].enabled);   // "Zur ersten Farbe": the click lies on swatch 0
        QVERIFY(seen[5].enabled);

        // Right of the last swatch of a short strip: both jumps, always enabled.
        s->setColorIndex(4);
        pick(QString(), &seen);
        // x 300 is past the 100 pixels of five swatches, so the menu has just four entries, led by
        // the two jump entries.
        contextClick(s.get(), 300);
        QCOMPARE(seen.size(), 4);
        QCOMPARE(seen[0].text, QStringLiteral("Zur ersten Farbe"));
        QVERIFY(seen[0].enabled && seen[1].enabled);
    }

    // Each pick answers exactly the next context click. SendTo carries the clicked swatch's index
    // and value and leaves the current index alone.
    void contextMenuActions()
    {
        auto s = makeStrip(5);
        s->setColorIndex(3);
        QSignalSpy changed(s.get(), &swatchscroll::ColorChanged);
        QSignalSpy send(s.get(), &swatchscroll::SendTo);

        pick(QStringLiteral("Farbharmonie"));
        contextClick(s.get(), 25);   // swatch 1
        QCOMPARE(send.count(), 1);
        QCOMPARE(send.at(0).at(0).toInt(), 1);
        QCOMPARE(send.at(0).at(1).toString(), QStringLiteral("1 60 40"));
        QCOMPARE(s->ColorIndex(), 3);

        // Removing a swatch left of the current one keeps the same colour current.
        const QString current = s->Values[3];
        pick(QStringLiteral("Farbe entfernen"));
        contextClick(s.get(), 25);
        // Removing swatch 1 shifts the current colour from index 3 to 2 without a ColorChanged,
        // because the colour itself stays the same.
        QCOMPARE(s->ColorIndex(), 2);
        QCOMPARE(s->Values[2], current);
        QCOMPARE(changed.count(), 0);

        pick(QStringLiteral("Farbe auswählen"));
        contextClick(s.get(), 5);
        QCOMPARE(s->ColorIndex(), 0);
        QCOMPARE(changed.count(), 1);

        // Removing the current swatch 0: the new swatch 0 becomes current.
        pick(QStringLiteral("Farbe entfernen"));
        contextClick(s.get(), 5);
        QCOMPARE(s->ColorIndex(), 0);
        QCOMPARE(changed.count(), 2);

        pick(QStringLiteral("Zur letzten Farbe"));
        contextClick(s.get(), 5);
        // Two removals leave three swatches, so the last one is index 2.
        QCOMPARE(s->ColorIndex(), 2);

        pick(QStringLiteral("Alle Farben entfernen"));
        contextClick(s.get(), 5);
        QCOMPARE(s->Colors.size(), 0);
        QCOMPARE(s->ColorIndex(), -1);
        QCOMPARE(changed.count(), 3);
    }
};

// QTEST_MAIN generates main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(swatchscrollTest)
#include "swatchscroll_test.moc"
