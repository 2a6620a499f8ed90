/*
 * Tests the search field control by driving it with key clicks, pointer events and a scripted
 * options menu. Assertions go through its public accessors, its child timer and the spies on
 * SearchFirst, SearchNext and SearchCleared. Each test builds a fresh opened field with make().
 * answerMenu swaps the popup loop for a function that records the menu's entries and returns a
 * chosen action. cleanup removes that function after every test so that no runner carries over.
 */
#include "TestHelpers.h"
#include "controls/ControlPaint.h"
#include "controls/SearchField.h"

#include <QLineEdit>
#include <QMenu>

namespace {

// What the scripted menu last offered, refilled each time the runner is called so that only the
// most recent menu is kept.
struct MenuPick {
    QStringList items;       // texts, "-" for separators
    int checked = -1;        // position of the checked entry
};

// Answers the next options menu with the entry at `pick` (or dismisses it with -1)
// and records what it offered.
void answerMenu(MenuPick& seen, int pick)
{
    // The lambda holds `seen` by reference, so the MenuPick must outlive the next ShowMenu or menu
    // press; cleanup clears the runner after each test.
    ControlPaint::setMenuRunner([&seen, pick](QMenu& m) -> QAction* {
        seen = {};
        const auto actions = m.actions();
        for (int i = 0; i < actions.size(); ++i) {
            seen.items << (actions[i]->isSeparator() ? QStringLiteral("-") : actions[i]->text());
            if (actions[i]->isChecked())
                seen.checked = i;
        }
        // QList::value returns a null pointer for an index past the end, so a pick beyond the
        // offered entries behaves like a dismissal.
        return pick >= 0 ? actions.value(pick) : nullptr;
    });
}

}

class SearchFieldTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SearchField> make()
    {
        // Every test starts from a 276 by 20 field that open() has already prepared; tests that
        // need real window events call show() themselves.
        auto s = std::make_unique<SearchField>();
        s->resize(276, 20);
        s->open();
        return s;
    }

private slots:
    // Runs after every test slot, so a runner set by answerMenu never answers a menu in the next
    // test.
    void cleanup() { ControlPaint::setMenuRunner({}); }

    void geometry()
    {
        auto s = make();
        // The edit keeps 24 pixels free on each side: 24 + 228 + 24 = 276, leaving room for the
        // options area on the left and the clear button on the right.
        QCOMPARE(s->efSearch()->geometry(), QRect(24, 3, 228, 14));
        s->resize(305, 20);
        s->show();
        // After the widget is widened to 305 the edit grows to 305 - 48 = 257 and keeps its left
        // edge at 24.
        QCOMPARE(s->efSearch()->geometry(), QRect(24, 3, 257, 14));
    }

    void pauseStartsANewSearch()
    {
        auto s = make();
        QSignalSpy first(s.get(), &SearchField::SearchFirst);
        QTimer* t = s->findChild<QTimer*>(QStringLiteral("tmrAction"));
        QVERIFY(t);
        // Typing only arms the 550 ms timer; the search starts when the pause ends, which
        // fireTimer simulates without waiting.
        QCOMPARE(t->interval(), 550);
        QTest::keyClicks(s->efSearch(), QStringLiteral("rot"));
        QCOMPARE(first.count(), 0);
        QVERIFY(fireTimer(t));
        QCOMPARE(first.count(), 1);
        QCOMPARE(first.at(0).at(0).toString(), QStringLiteral("rot"));
        // A search started by the timer also adds its text to the recent list.
        QCOMPARE(s->RecentSrc(), QStringList({"rot"}));
    }

    void returnThenNextMatch()
    {
        auto s = make();
        QSignalSpy first(s.get(), &SearchField::SearchFirst);
        QSignalSpy next(s.get(), &SearchField::SearchNext);
        QTest::keyClicks(s->efSearch(), QStringLiteral("blau"));
        // Return starts the search at once and stops the pending pause timer, so the search is not
        // sent a second time.
        QTest::keyClick(s->efSearch(), Qt::Key_Return);
        QCOMPARE(first.count(), 1);
        QVERIFY(!s->tmrAction()->isActive());   // nothing when the pause would have ended
        // A second Return with the same text continues the search and sends SearchNext with that
        // text instead of a new SearchFirst.
        QTest::keyClick(s->efSearch(), Qt::Key_Return);
        QCOMPARE(next.count(), 1);
        QCOMPARE(next.at(0).at(0).toString(), QStringLiteral("blau"));
        // Alt+Return forces a new search with the same text, and the recent list still holds that
        // text only once.
        QTest::keyClick(s->efSearch(), Qt::Key_Return, Qt::AltModifier);
        QCOMPARE(first.count(), 2);
        QCOMPARE(s->RecentSrc().size(), 1);
        // Enter on the keypad does not search.
        QTest::keyClick(s->efSearch(), Qt::Key_Enter);
        // Two SearchFirst and one SearchNext so far: the keypad Enter key added nothing.
        QCOMPARE(first.count() + next.count(), 3);
    }

    void txt2src_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // Tab (9), line feed (10) and return (13) are removed; the other characters keep their
        // order.
        QTest::newRow("tab, line feed, return") << "a\tb\nc\rd" << "abcd";
        QTest::newRow("umlauts and sharp s stay") << "Grün ß" << "Grün ß";
        QTest::newRow("beyond Latin-1") << "x€y" << "xy";
        // The filter keeps code 14 and removes code 13, so at least these two control codes are
        // treated differently.
        QTest::newRow("code 14 stays, 13 goes") << QString("a") + QChar(14) + QChar(13) << QString("a") + QChar(14);
        QTest::newRow("code 255 stays, 256 goes") << QString(QChar(255)) + QChar(256) << QString(QChar(255));
    }
    void txt2src()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(SearchField::Txt2SRC(in), out);
    }

    void characterBeyondLatin1IsRefused()
    {
        auto s = make();
        QTest::keyClicks(s->efSearch(), QStringLiteral("ab"));
        // Typing has armed the pause timer before the refused key arrives.
        QVERIFY(s->tmrAction()->isActive());
        QKeyEvent euro(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("€"));
        QApplication::sendEvent(s->efSearch(), &euro);
        QCOMPARE(s->efSearch()->text(), QStringLiteral("ab"));
        // The refused character does not reach the text and also stops the pending search.
        QVERIFY(!s->tmrAction()->isActive());
    }

    void pastedLineBreaksAreFiltered()
    {
        auto s = make();
        QSignalSpy first(s.get(), &SearchField::SearchFirst);
        s->efSearch()->setText(QStringLiteral("ro\tt"));
        QTest::keyClick(s->efSearch(), Qt::Key_Return);
        // Return sends the text through Txt2SRC, so the tab inside "ro\tt" is gone.
        QCOMPARE(first.at(0).at(0).toString(), QStringLiteral("rot"));
        MenuPick seen;
        answerMenu(seen, 0);   // "Finden" passes the text unfiltered
        s->ShowMenu();
        // The menu entry at position 0 sends the raw text, tab included.
        QCOMPARE(first.at(1).at(0).toString(), QStringLiteral("ro\tt"));
    }

    void keyboardDeletionRaisesNothing()
    {
        auto s = make();
        QSignalSpy first(s.get(), &SearchField::SearchFirst);
        QSignalSpy cleared(s.get(), &SearchField::SearchCleared);
        QTest::keyClicks(s->efSearch(), QStringLiteral("x"));
        // Removing the only character by keyboard leaves the field empty without starting a pause
        // and without sending SearchCleared.
        QTest::keyClick(s->efSearch(), Qt::Key_Backspace);
        QVERIFY(!s->tmrAction()->isActive());
        QCOMPARE(cleared.count(), 0);
        QTest::keyClick(s->efSearch(), Qt::Key_Return);
        QCOMPARE(first.count(), 1);
        // Return on an empty field still searches, with an empty string, and records that empty
        // string as a recent entry.
        QCOMPARE(first.at(0).at(0).toString(), QString());
        QCOMPARE(s->RecentSrc(), QStringList({""}));
    }

    void clearButton()
    {
        auto s = make();
        s->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.get()));
        QSignalSpy cleared(s.get(), &SearchField::SearchCleared);
        s->efSearch()->setText(QStringLiteral("grün"));
        // The clear button sits right of the edit, which ends at x 252; (265, 10) lies inside it.
        const QPoint button(265, 10);
        // A press before the pointer was seen over the button does nothing.
        press(s.get(), button);
        release(s.get(), button);
        QCOMPARE(cleared.count(), 0);
        hover(s.get(), button);
        // The button state follows the pointer: 1 while hovered, 2 while pressed over it, 0 once a
        // pressed pointer leaves it.
        QCOMPARE(s->xState(), 1);
        QCOMPARE(s->toolTip(), QStringLiteral("Aktuelle Suche entfernen"));
        // Press, drag off, release outside: the text stays.
        press(s.get(), button);
        // The earlier press did nothing because no hover had come before it; this press follows
        // the hover.
        QCOMPARE(s->xState(), 2);
        drag(s.get(), {200, 10});
        QCOMPARE(s->xState(), 0);
        release(s.get(), {200, 10});
        QCOMPARE(s->efSearch()->text(), QStringLiteral("grün"));
        // Dragging back before the release clears.
        hover(s.get(), button);
        press(s.get(), button);
        drag(s.get(), {200, 10});
        drag(s.get(), button);
        release(s.get(), button);
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(s->efSearch()->text(), QString());
        // After the clear the pointer is still over the button, so the state is back to hovered
        // rather than idle.
        QCOMPARE(s->xState(), 1);
        hover(s.get(), {10, 10});
        QCOMPARE(s->toolTip(), QStringLiteral("Optionen"));
    }

    void optionsMenu()
    {
        auto s = make();
        QSignalSpy first(s.get(), &SearchField::SearchFirst);
        QSignalSpy next(s.get(), &SearchField::SearchNext);
        QSignalSpy cleared(s.get(), &SearchField::SearchCleared);
        MenuPick seen;

        answerMenu(seen, -1);
        // The options area is the 24 pixel strip left of the edit; a press there opens the same
        // menu that ShowMenu opens.
        press(s.get(), {10, 10});   // the options area opens the menu
        QCOMPARE(seen.items, QStringList({"Finden", "Nächste finden", "-", "Suche löschen"}));

        for (const char* word : {"rot", "blau"}) {
            s->efSearch()->setText(QString::fromLatin1(word));
            QTest::keyClick(s->efSearch(), Qt::Key_Return);
        }
        s->efSearch()->setText(QStringLiteral("rot"));
        // Searching for a text already in the list keeps the list order and only marks that entry
        // as checked.
        QTest::keyClick(s->efSearch(), Qt::Key_Return);   // already listed: list unchanged, checked
        QCOMPARE(s->RecentSrc(), QStringList({"rot", "blau"}));
        answerMenu(seen, -1);
        s->ShowMenu();
        QCOMPARE(seen.items, QStringList({"Finden", "Nächste finden", "-", "Suche löschen", "-", "rot", "blau", "-",
                                          "Suchliste entfernen"}));
        // Entry 5 is "rot": the four fixed entries, then a separator, then the recent texts in
        // list order.
        QCOMPARE(seen.checked, 5);

        // Picking a recent entry: text replaced, insertion point at its end, one SearchFirst.
        const int before = first.count();
        // Position 6 is the second recent entry, "blau".
        answerMenu(seen, 6);
        s->ShowMenu();
        QCOMPARE(s->efSearch()->text(), QStringLiteral("blau"));
        QCOMPARE(s->efSearch()->cursorPosition(), 4);
        QCOMPARE(first.count(), before + 1);
        // lastRecent holds the picked entry's index within the recent list (1), not its position
        // in the menu (6).
        QCOMPARE(s->lastRecent(), 1);
        if (s->tmrAction()->isActive())
            QVERIFY(fireTimer(s->tmrAction()));
        // Any pause timer left running by the replaced text starts no second search.
        QCOMPARE(first.count(), before + 1);

        // "Nächste finden" from the menu: no entry checked afterwards.
        answerMenu(seen, 1);
        s->ShowMenu();
        QCOMPARE(next.count(), 1);
        answerMenu(seen, -1);
        s->ShowMenu();
        QCOMPARE(seen.checked, -1);

        // Blank text: the alert, no event.
        s->efSearch()->setText(QStringLiteral("   "));
        answerMenu(seen, 0);
        const int firsts = first.count();
        s->ShowMenu();
        // The menu's "Finden" on blank text sends no SearchFirst.
        QCOMPARE(first.count(), firsts);

        answerMenu(seen, 3);   // "Suche löschen"
        s->ShowMenu();
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(s->efSearch()->text(), QString());

        answerMenu(seen, 8);   // "Suchliste entfernen"
        s->ShowMenu();
        QVERIFY(s->RecentSrc().isEmpty());
        answerMenu(seen, -1);
        s->ShowMenu();
        // With the list removed, the menu drops back to its four fixed entries, separators
        // included.
        QCOMPARE(seen.items.size(), 4);
    }

    void resetKeepsTheList()
    {
        auto s = make();
        QSignalSpy cleared(s.get(), &SearchField::SearchCleared);
        QTest::keyClicks(s->efSearch(), QStringLiteral("rot"));
        QTest::keyClick(s->efSearch(), Qt::Key_Return);
        // Reset empties the text and returns to a new search without sending SearchCleared and
        // without touching the recent list.
        s->Reset();
        QCOMPARE(s->efSearch()->text(), QString());
        QCOMPARE(cleared.count(), 0);
        QCOMPARE(s->RecentSrc().size(), 1);
        QVERIFY(s->isNewSearch());
        QCOMPARE(s->lastRecent(), -1);
    }
};

QTEST_MAIN(SearchFieldTest)
#include "SearchField_test.moc"
