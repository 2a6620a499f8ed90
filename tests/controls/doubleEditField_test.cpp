/*
 * Drives doubleEditField, a numeric text box, through QtTest by feeding it keys, pastes, focus
 * changes and direct assignments, then checking its text, its TextChange emissions and its report
 * timer. Each test builds a field with makeField, which opens it, sets its limits and kind, and
 * writes starting text without that text counting as typing. The locale is a process-wide default
 * that the field reads through Globals, so useLocale sets both, and init returns to "C" before
 * every test row. The data-driven tests pair a _data slot, whose columns are added in a fixed
 * order, with a slot that fetches them by name.
 */
#include "TestHelpers.h"
#include "controls/doubleEditField.h"
#include "platform/text/Globals.h"
#include "platform/text/NumberText.h"

#include <QApplication>
#include <QClipboard>
#include <QLocale>

namespace {

// Limits and kind for one field; in the rows below nType 0 gives a whole-number field and nType 1
// a decimal one.
struct FieldSetup {
    double minVal;
    double maxVal;
    int nType;
};

// The order matters: open clears ByPassTextChange, as openRaisesOpenWithTimer checks, so the flag
// is raised only after open and ResetTo. The flag keeps the starting text from starting the report
// timer and is lowered by hand afterwards. The cursor is left at the end, where typing continues.
std::unique_ptr<doubleEditField> makeField(FieldSetup s, const QString& text)
{
    auto f = std::make_unique<doubleEditField>();
    f->open();
    f->ResetTo(s.nType, s.minVal, s.maxVal);
    f->ByPassTextChange = true;
    f->setText(text);
    f->ByPassTextChange = false;
    f->setCursorPosition(text.size());
    return f;
}

// QLocale::setDefault changes the locale for the whole process, so the separator the field uses is
// captured again right after; a name such as "de_DE" gives a decimal comma.
void useLocale(const char* name)
{
    QLocale::setDefault(QLocale(QString::fromLatin1(name)));
    Globals::CaptureInternationalSeparator();
}

// One key as a user types it: its Qt key and its text.
void typeKey(QWidget* w, QChar c, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // For letters and digits the Qt key code equals the code of the uppercase character; for
    // example 'a' gives 0x41, Qt::Key_A. The minus, point and comma are mapped to their named
    // keys.
    int key = c.toUpper().unicode();
    if (c == u'-')
        key = Qt::Key_Minus;
    else if (c == u'.')
        key = Qt::Key_Period;
    else if (c == u',')
        key = Qt::Key_Comma;
    QTest::keyClick(w, static_cast<Qt::Key>(key), mods);
}

}

class doubleEditFieldTest : public QObject {
    Q_OBJECT
private slots:
    // init runs before every test function and every data row, so a German row never leaks its
    // comma into the next one.
    void init() { useLocale("C"); }
    void cleanupTestCase() { useLocale("C"); }

    // The key filter: starting text and insertion point, keys typed, resulting text.
    void keyFilter_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("minVal");
        QTest::addColumn<double>("maxVal");
        QTest::addColumn<int>("nType");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");

        // 25 with a 6 typed after it would be 256, above MaxVal 255; the field writes 255 rather
        // than refusing the key.
        QTest::newRow("clamped at once to MaxVal") << "C" << 0.0 << 255.0 << 0 << "25" << 2 << "6" << "255";
        // A zero at the front of existing digits would only add a leading zero, so it is dropped;
        // compare the row where the zero goes before a separator.
        QTest::newRow("zero in front of digits ignored") << "C" << 0.0 << 255.0 << 0 << "25" << 0 << "0" << "25";
        QTest::newRow("zero into an empty field") << "C" << 0.0 << 255.0 << 0 << "" << 0 << "0" << "0";
        QTest::newRow("minus ignored with MinVal 0") << "C" << 0.0 << 255.0 << 0 << "5" << 0 << "-" << "5";
        QTest::newRow("minus at the start") << "C" << -128.0 << 128.0 << 0 << "5" << 0 << "-" << "-5";
        QTest::newRow("second minus ignored") << "C" << -128.0 << 128.0 << 0 << "-5" << 0 << "-" << "-5";
        QTest::newRow("minus after the first character ignored") << "C" << -128.0 << 128.0 << 0 << "5" << 1 << "-" << "5";
        // The minus turns 5 into -5 and leaves the cursor after it, so the zero would make -05 and
        // is refused.
        QTest::newRow("zero right after the minus of -5 ignored") << "C" << -128.0 << 128.0 << 0 << "5" << 0 << "-0" << "-5";
        QTest::newRow("zero after a lone minus accepted") << "C" << -128.0 << 128.0 << 0 << "" << 0 << "-0" << "-0";
        QTest::newRow("letters ignored") << "C" << 0.0 << 255.0 << 0 << "1" << 1 << "a2b" << "12";
        QTest::newRow("decimal comma from the point key") << "de_DE" << 0.0 << 100.0 << 1 << "" << 0 << "1.5" << "1,5";
        QTest::newRow("second separator ignored") << "de_DE" << 0.0 << 100.0 << 1 << "" << 0 << "1.5.," << "1,5";
        // The cursor sits between 1 and 2, yet the separator is placed after the last digit,
        // giving 12 followed by the comma.
        QTest::newRow("separator goes to the end") << "de_DE" << 0.0 << 100.0 << 1 << "12" << 1 << "." << "12,";
        QTest::newRow("separator ignored in whole numbers") << "de_DE" << 0.0 << 100.0 << 0 << "12" << 2 << ".," << "12";
        QTest::newRow("decimal point in C") << "C" << 0.0 << 100.0 << 1 << "" << 0 << "2,25" << "2.25";
        // No zero is added between the minus and the comma; zeroAfterMinusBeforeComma types that
        // zero afterwards.
        QTest::newRow("zero after minus before the comma") << "de_DE" << -100.0 << 100.0 << 1 << "" << 0 << "-,5" << "-,5";
        // Unlike the row with 25, a zero in front of the separator is kept, so .5 becomes 0.5.
        QTest::newRow("zero in front of the separator") << "C" << -128.0 << 128.0 << 1 << ".5" << 0 << "0" << "0.5";
        // Cursor -1: the whole text selected with the cursor at its end, as Tab, Ctrl+A and a
        // double click leave it. The key replaces the selection.
        QTest::newRow("minus over a whole one-character text") << "C" << -128.0 << 128.0 << 0 << "5" << -1 << "-3" << "-3";
        QTest::newRow("minus over a whole text, then zeros") << "C" << -128.0 << 128.0 << 1 << "-5" << -1 << "-100" << "-100";
        QTest::newRow("zero over a whole text") << "C" << -128.0 << 128.0 << 0 << "-5" << -1 << "0" << "0";
        QTest::newRow("separator over a whole text") << "de_DE" << 0.0 << 100.0 << 1 << "5" << -1 << ".5" << ",5";
        QTest::newRow("minus over a whole text where no minus may go") << "C" << 0.0 << 100.0 << 0 << "5" << -1 << "-" << "5";
    }
    void keyFilter()
    {
        QFETCH(QString, locale);
        QFETCH(double, minVal);
        QFETCH(double, maxVal);
        QFETCH(int, nType);
        QFETCH(QString, start);
        QFETCH(int, cursor);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        useLocale(locale.toLatin1().constData());
        auto f = makeField({minVal, maxVal, nType}, start);
        // selectAll leaves the cursor at the end of the text, which is what the rows with cursor
        // -1 rely on.
        if (cursor < 0)
            f->selectAll();
        else
            f->setCursorPosition(cursor);
        for (QChar c : keys)
            typeKey(f.get(), c);
        QCOMPARE(f->text(), expected);
    }

    // A paste is taken only when the whole text is a number the field takes; anything else
    // leaves the field as it was, as typed letters are ignored.
    void pasteOnlyNumbers_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("minVal");
        QTest::addColumn<int>("nType");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");
        // Every rejected row expects the starting text 7; the field has MaxVal 255 and the same
        // limits in every row.
        QTest::newRow("hex value into R") << "C" << 0.0 << 0 << "#0C96C8" << "7";
        QTest::newRow("copied L*a*b* text") << "C" << -128.0 << 1 << "L*a*b* (55 -20 30)" << "7";
        QTest::newRow("number with letters") << "C" << 0.0 << 0 << "12abc" << "7";
        QTest::newRow("minus where no minus may go") << "C" << 0.0 << 0 << "-5" << "7";
        QTest::newRow("decimal into a whole-number field") << "C" << 0.0 << 0 << "12.5" << "7";
        QTest::newRow("whole number") << "C" << 0.0 << 0 << "128" << "128";
        QTest::newRow("negative decimal") << "C" << -128.0 << 1 << "-20.25" << "-20.25";
        // Under de_DE a pasted point is turned into the comma, while typed letters and any
        // leftover text make the whole paste fail.
        QTest::newRow("point becomes the German comma") << "de_DE" << 0.0 << 1 << "12.5" << "12,5";
        QTest::newRow("German comma kept") << "de_DE" << 0.0 << 1 << "12,5" << "12,5";
    }
    void pasteOnlyNumbers()
    {
        QFETCH(QString, locale);
        QFETCH(double, minVal);
        QFETCH(int, nType);
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        useLocale(locale.toLatin1().constData());
        // Starting from a selected 7, an accepted paste replaces all of it and a rejected one
        // leaves the 7 in place.
        auto f = makeField({minVal, 255, nType}, QStringLiteral("7"));
        f->selectAll();
        QApplication::clipboard()->setText(pasted);
        f->paste();
        QCOMPARE(f->text(), expected);
    }

    void zeroAfterMinusBeforeComma()
    {
        useLocale("de_DE");
        auto f = makeField({-100, 100, 1}, "");
        for (QChar c : QStringLiteral("-,5"))
            typeKey(f.get(), c);
        f->setCursorPosition(1);
        // Typed at position 1, right after the minus, the zero is taken here and gives -0,5.
        typeKey(f.get(), u'0');
        QCOMPARE(f->text(), QStringLiteral("-0,5"));
    }

    void minusOverSelection()
    {
        auto f = makeField({-128, 128, 0}, "12");
        f->selectAll();
        // With the whole of 12 selected, the minus replaces it and leaves a lone minus, a text the
        // field accepts while typing goes on.
        typeKey(f.get(), u'-');
        QCOMPARE(f->text(), QStringLiteral("-"));
    }

    void ctrlASelectsAll()
    {
        auto f = makeField({0, 255, 0}, "123");
        // Ctrl+A selects the whole text, matching the cursor -1 rows above.
        QTest::keyClick(f.get(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(f->selectedText(), QStringLiteral("123"));
    }

    // Arrow steps: kind, hue box, start value, modifiers, up or down, expected text.
    void arrowSteps_data()
    {
        QTest::addColumn<int>("nType");
        QTest::addColumn<bool>("hue");
        QTest::addColumn<double>("maxVal");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("mods");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("expected");
        // Modifier flags are stored as int in the rows and rebuilt into Qt::KeyboardModifiers in
        // arrowSteps. From the rows, whole steps are 1 with no modifier, 5 with Alt, 10 with Shift
        // and 20 with both.
        const int none = Qt::NoModifier, alt = Qt::AltModifier, shift = Qt::ShiftModifier, both = Qt::AltModifier | Qt::ShiftModifier;
        // The hue box wraps past 359: 350 plus 20 is 370, shown as 10, and 5 minus 10 is -5, shown
        // as 355.
        QTest::newRow("hue 359 up wraps to 0") << 0 << true << 359.0 << "359" << none << true << "0";
        QTest::newRow("hue 0 down wraps to 359") << 0 << true << 359.0 << "0" << none << false << "359";
        QTest::newRow("hue 5 shift down") << 0 << true << 359.0 << "5" << shift << false << "355";
        QTest::newRow("hue 350 shift alt up") << 0 << true << 359.0 << "350" << both << true << "10";
        QTest::newRow("hue 355 shift up") << 0 << true << 359.0 << "355" << shift << true << "5";
        // 359.50 plus 1 is 360.50 and wraps to 0.50; the decimal pattern leaves out the leading
        // zero, so the text is .50.
        QTest::newRow("decimal hue keeps the fraction") << 1 << true << 360.0 << "359.50" << none << true << ".50";
        QTest::newRow("whole up") << 0 << false << 255.0 << "10" << none << true << "11";
        QTest::newRow("whole alt up adds 5") << 0 << false << 255.0 << "10" << alt << true << "15";
        QTest::newRow("whole shift up adds 10") << 0 << false << 255.0 << "10" << shift << true << "20";
        QTest::newRow("whole shift alt up adds 20") << 0 << false << 255.0 << "10" << both << true << "30";
        QTest::newRow("whole down") << 0 << false << 255.0 << "10" << none << false << "9";
        // 99 plus the Shift step of 10 would be 109, so the value stops at MaxVal 100.
        QTest::newRow("step past the limit is clamped") << 0 << false << 100.0 << "99" << shift << true << "100";
        QTest::newRow("at MaxVal nothing steps") << 0 << false << 100.0 << "100" << none << true << "100";
        QTest::newRow("at MinVal nothing steps") << 0 << false << 100.0 << "0" << none << false << "0";
        // In decimal fields Alt steps 0.1 and Shift with Alt steps 0.01, while Shift alone still
        // steps 10.
        QTest::newRow("decimal alt up adds 0.1") << 1 << false << 100.0 << "10.00" << alt << true << "10.10";
        QTest::newRow("decimal shift alt up adds 0.01") << 1 << false << 100.0 << "10.00" << both << true << "10.01";
        QTest::newRow("decimal shift up adds 10") << 1 << false << 100.0 << "10.00" << shift << true << "20.00";
    }
    void arrowSteps()
    {
        QFETCH(int, nType);
        QFETCH(bool, hue);
        QFETCH(double, maxVal);
        QFETCH(QString, start);
        QFETCH(int, mods);
        QFETCH(bool, up);
        QFETCH(QString, expected);
        // MinVal is 0 in every row, which is what the row at MinVal counts on.
        auto f = makeField({0, maxVal, nType}, start);
        f->isHueBox = hue;
        QTest::keyClick(f.get(), up ? Qt::Key_Up : Qt::Key_Down, Qt::KeyboardModifiers(mods));
        QCOMPARE(f->text(), expected);
    }

    void reportAfterThePause()
    {
        auto f = makeField({0, 255, 0}, "");
        QSignalSpy changes(f.get(), &doubleEditField::TextChange);
        // The report timer is found by its object name; its 550 ms interval is the pause after the
        // last key before TextChange is emitted.
        QTimer* t = f->findChild<QTimer*>(QStringLiteral("mTimer"));
        QVERIFY(t);
        QCOMPARE(t->interval(), 550);
        QTest::keyClicks(f.get(), QStringLiteral("12"));
        QVERIFY(t->isActive());
        QCOMPARE(changes.count(), 0);
        // fireTimer runs the timer's timeout connection at once, so the test does not wait out the
        // 550 ms.
        QVERIFY(fireTimer(t));
        QCOMPARE(changes.count(), 1);
        // After the timer's report, xcheck holds the reported value, 12, and a Tab with nothing
        // changed since emits nothing.
        QCOMPARE(f->xcheck, 12.0);
        QVERIFY(!t->isActive());

        // Tab right after a report, with no change since: nothing.
        QTest::keyClick(f.get(), Qt::Key_Tab);
        QCOMPARE(changes.count(), 1);
    }

    void returnReportsAtOnce()
    {
        auto f = makeField({0, 255, 0}, "");
        QSignalSpy changes(f.get(), &doubleEditField::TextChange);
        QTest::keyClick(f.get(), Qt::Key_5);
        // Return emits TextChange at once and stops the pending timer.
        QTest::keyClick(f.get(), Qt::Key_Return);
        QCOMPARE(changes.count(), 1);
        QVERIFY(!f->reportTimer()->isActive());   // none later
        QTest::keyClick(f.get(), Qt::Key_Enter);    // nothing changed: still reported
        // Unlike Tab, Enter emits even when the value has not changed since the last report.
        QCOMPARE(changes.count(), 2);
        QCOMPARE(f->xcheck, 0.0);                   // only the timer's report sets it
    }

    void tabReportsAChangedValue()
    {
        auto f = makeField({0, 255, 0}, "");
        QSignalSpy changes(f.get(), &doubleEditField::TextChange);
        QTest::keyClick(f.get(), Qt::Key_7);
        QTest::keyClick(f.get(), Qt::Key_Tab);
        // Tab emits for a value typed since the last report and leaves no timer running.
        QCOMPARE(changes.count(), 1);
        QVERIFY(!f->reportTimer()->isActive());
    }

    // The host counts the value it wrote as reported; the same value typed again is the user's,
    // and Tab reports it.
    void tabReportsARetypedValue()
    {
        auto f = makeField({0, 255, 0}, "7");
        // Setting xcheck stands for the host having written 7; retyping 7 over the selection still
        // counts as typing.
        f->xcheck = 7;
        QSignalSpy changes(f.get(), &doubleEditField::TextChange);
        f->selectAll();
        QTest::keyClick(f.get(), Qt::Key_7);
        QTest::keyClick(f.get(), Qt::Key_Tab);
        QCOMPARE(changes.count(), 1);
        // Tab again, nothing typed: nothing.
        QTest::keyClick(f.get(), Qt::Key_Tab);
        QCOMPARE(changes.count(), 1);
    }

    void keyThatChangesNothingCancelsThePause()
    {
        auto f = makeField({0, 255, 0}, "");
        QSignalSpy changes(f.get(), &doubleEditField::TextChange);
        QTest::keyClick(f.get(), Qt::Key_4);
        QTest::keyClick(f.get(), Qt::Key_Left);
        // The Left key changes no text but still stops the running timer, so no report comes after
        // the pause.
        QVERIFY(!f->reportTimer()->isActive());
        QCOMPARE(changes.count(), 0);
        // Leaving the field reports the value the host has not heard yet.
        QFocusEvent out(QEvent::FocusOut);
        // Focus-out emits for the typed 4; the second focus-out finds nothing unreported and emits
        // nothing.
        QApplication::sendEvent(f.get(), &out);
        QCOMPARE(changes.count(), 1);
        QApplication::sendEvent(f.get(), &out);
        QCOMPARE(changes.count(), 1);
    }

    // Leaving the field: a value typed and not yet reported is reported at once, whatever the
    // pause since the last key; the zero the field then writes in its pattern is its own text, no
    // typing, and reports nothing later.
    void leavingTheFieldReportsWhatWasTyped_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("nType");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");   // "<" Backspace over the whole text
        QTest::addColumn<QString>("left");   // the text once left ("*": zero in the decimal pattern)
        QTest::addColumn<int>("reports");    // at the leaving
        QTest::newRow("typed, left within the pause") << "C" << 0 << "" << "4" << "4" << 1;
        QTest::newRow("decimal typed, left within the pause") << "de_DE" << 1 << "" << "1.5" << "1,5" << 1;
        // The whole text is cleared with Backspace and a zero typed, then focus-out writes zero in
        // the decimal pattern.
        QTest::newRow("zero typed, written out") << "C" << 1 << "5.00" << "<0" << "*" << 1;
        QTest::newRow("emptied, written out") << "de_DE" << 1 << "5,00" << "<" << "*" << 1;
        QTest::newRow("whole number emptied, written out") << "C" << 0 << "25" << "<" << "0" << 1;
        // With nothing typed, leaving still rewrites the text in its pattern but emits nothing.
        QTest::newRow("empty, nothing typed") << "C" << 1 << "" << "" << "*" << 0;
        QTest::newRow("empty, nothing typed, decimal comma") << "de_DE" << 1 << "" << "" << "*" << 0;
        QTest::newRow("whole number empty, nothing typed") << "C" << 0 << "" << "" << "0" << 0;
    }
    void leavingTheFieldReportsWhatWasTyped()
    {
        QFETCH(QString, locale);
        QFETCH(int, nType);
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, left);
        QFETCH(int, reports);
        useLocale(qPrintable(locale));
        // The expected zero is formatted only after useLocale, so it carries the decimal separator
        // of the row's locale.
        if (left == QLatin1String("*"))
            left = NumberText::Format(0.0, u"-###.00");
        auto f = makeField({0, 255, nType}, start);
        QSignalSpy changes(f.get(), &doubleEditField::TextChange);
        for (QChar c : keys) {
            if (c == u'<') {
                f->selectAll();
                QTest::keyClick(f.get(), Qt::Key_Backspace);
            } else {
                typeKey(f.get(), c);
            }
        }
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(f.get(), &out);
        QCOMPARE(f->text(), left);
        QCOMPARE(changes.count(), reports);
        // No report stays pending once the field is left, and the next key starts the timer again.
        QVERIFY(!f->reportTimer()->isActive());
        // Leaving again changes nothing.
        QApplication::sendEvent(f.get(), &out);
        QCOMPARE(changes.count(), reports);
        // The next key is typing again.
        typeKey(f.get(), u'7');
        QVERIFY(f->reportTimer()->isActive());
    }

    void readOnlyFieldStillCancelsTheReport()
    {
        auto f = makeField({0, 255, 0}, "");
        QTest::keyClick(f.get(), Qt::Key_3);
        QVERIFY(f->reportTimer()->isActive());
        f->setReadOnly(true);
        // The read-only field ignores the 4 and keeps its text 3, yet the key still stops the
        // pending timer.
        QTest::keyClick(f.get(), Qt::Key_4);
        QVERIFY(!f->reportTimer()->isActive());
        QCOMPARE(f->text(), QStringLiteral("3"));
    }

    void bypassedAssignments()
    {
        auto f = makeField({0, 255, 0}, "");
        f->ByPassTextChange = true;
        // With the flag raised, the assignment starts no timer and clears the flag itself, so it
        // holds for one write only.
        f->setIntValue(int32_t(50));
        QVERIFY(!f->reportTimer()->isActive());
        QVERIFY(!f->ByPassTextChange);

        // Outside the limits: the nested correction uses up the bypass.
        f->ByPassTextChange = true;
        // 300 is outside 0 to 255; the correction to 255 is a second write, it takes up the flag,
        // and the timer starts as if the user had typed.
        f->setIntValue(int32_t(300));
        QCOMPARE(f->text(), QStringLiteral("255"));
        QVERIFY(f->reportTimer()->isActive());
    }

    void assignmentsAndPatterns()
    {
        auto f = makeField({-1000, 1000, 1}, "");
        f->Precision = 3;
        // With Precision 3, 12.3456 rounds to 12.346 and the cursor goes to the end, position 6.
        f->setDoubleValue(12.3456);
        QCOMPARE(f->text(), QStringLiteral("12.346"));
        QCOMPARE(f->cursorPosition(), 6);
        f->Precision = 0;
        // With Precision 0 and then 9 the value 99 is not written and the text stays 12.346, but
        // the cursor is still moved to the end.
        f->setDoubleValue(99);
        QCOMPARE(f->text(), QStringLiteral("12.346"));
        f->Precision = 9;
        f->setCursorPosition(0);
        f->setDoubleValue(99);
        QCOMPARE(f->text(), QStringLiteral("12.346"));
        QCOMPARE(f->cursorPosition(), 6);
        // setIntValue rounds -7.5 to -8, and FormattedNumber writes that value in the given
        // pattern as -8.00.
        f->setIntValue(-7.5);
        QCOMPARE(f->text(), QStringLiteral("-8"));
        QCOMPARE(f->intValue(), -8);
        QCOMPARE(f->FormattedNumber(QStringLiteral("###.00")), QStringLiteral("-8.00"));
    }

    void unsetLimitsHoldOnlyZero()
    {
        // Opened without ResetTo, the field turns the 5 into 0, so its unset limits allow no other
        // value.
        doubleEditField f;
        f.open();
        f.setText(QStringLiteral("5"));
        QCOMPARE(f.text(), QStringLiteral("0"));
    }

    void crossedLimitsDoNotLoop()
    {
        // With MinVal 10 above MaxVal 5, 7 is set to 5 while 1 is kept as written, and neither
        // assignment hangs.
        auto f = makeField({10, 5, 0}, "");
        f->setText(QStringLiteral("7"));
        QCOMPARE(f->text(), QStringLiteral("5"));
        f->setText(QStringLiteral("1"));
        QCOMPARE(f->text(), QStringLiteral("1"));
    }

    void openRaisesOpenWithTimer()
    {
        doubleEditField f;
        bool timerAtOpen = false;
        // The Open signal is emitted from within open once the report timer exists, and open
        // clears ByPassTextChange.
        connect(&f, &doubleEditField::Open, this, [&] { timerAtOpen = f.reportTimer() != nullptr; });
        f.ByPassTextChange = true;
        f.open();
        QVERIFY(timerAtOpen);
        QVERIFY(!f.ByPassTextChange);
    }

    void targetInterface()
    {
        auto f = makeField({0, 255, 0}, "");
        // The same field is driven through its doubleEditFieldTarget base: 128.4 rounds to 128,
        // the cursor ends at 3, and the raised flag keeps the timer stopped.
        doubleEditFieldTarget* t = f.get();
        t->ByPassTextChange = true;
        t->setIntValue(128.4);
        QCOMPARE(f->text(), QStringLiteral("128"));
        QCOMPARE(f->cursorPosition(), 3);
        QVERIFY(!f->reportTimer()->isActive());
    }
};

// QTEST_MAIN builds the application object that the widget, its key events and the clipboard need;
// the moc include is needed because the test class with Q_OBJECT is declared in this file.
QTEST_MAIN(doubleEditFieldTest)
#include "doubleEditField_test.moc"
