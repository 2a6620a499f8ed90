#pragma once
// Typing into the value fields of the input panel in the tool windows that embed it, as a user
// does: real clicks into the fields, the keys to whatever has the keyboard focus, the report
// timers fired by name. For the tests that run under Xvfb with a window manager.
#include "../app/OpenToolWindows.h"
#include "../tools/ToolsFixture.h"

#include "app/ToolsActions.h"
#include "app/wndTools.h"
#include "controls/doubleEditField.h"
#include "inputpanel/ColorInputPanel.h"
#include "nearest/ui/NextControl.h"
#include "platform/text/Globals.h"
#include "platform/text/NumberText.h"
#include "tools/difference/wndColourDifference.h"
#include "tools/nearest/wndNextColours.h"

#include "../support/WindowActivation.h"
#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace PanelTyping {


// A key press as the keyboard makes it, to whatever widget has the focus.
inline void press(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key(key), modifiers);
}

inline bool near(const CompleteColor& c, double L, double a, double b)
{
    return std::abs(c.L() - L) < 1e-6 && std::abs(c.a - a) < 1e-6 && std::abs(c.b - b) < 1e-6;
}

// The value groups of the panel: field names and the range of each field.
struct Group {
    const char* prefix;
    int fields;
    double lo[4], hi[4];
};
inline const Group groups[4] = {{"efRGB", 3, {0, 0, 0}, {255, 255, 255}}, {"efHLC", 3, {0, 0, 0}, {359, 100, 135}},
    {"efLab", 3, {0, -127, -127}, {100, 128, 128}}, {"efCMYK", 4, {0, 0, 0, 0}, {100, 100, 100, 100}}};

inline doubleEditField* field(ColorInputPanel* panel, int group, int i)
{
    return panel->findChild<doubleEditField*>(QLatin1String(groups[group].prefix) + QString::number(i));
}

inline QStringList texts(ColorInputPanel* panel, int group)
{
    QStringList t;
    for (int i = 0; i < groups[group].fields; ++i)
        t << field(panel, group, i)->text();
    return t;
}

// Fires every report timer of the panel's fields that is running, until none runs: the
// moment when the panel has heard all there is to hear.
inline void fireReportTimers(ColorInputPanel* panel)
{
    for (int round = 0; round < 20; ++round) {
        bool fired = false;
        for (auto* f : panel->findChildren<doubleEditField*>()) {
            auto* timer = f->findChild<QTimer*>(QStringLiteral("mTimer"));
            if (timer && timer->isActive()) {
                QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
                fired = true;
            }
        }
        if (!fired)
            return;
    }
    QFAIL("the report timers keep running");
}

// Types values into a group as a user does: a click into each field, Ctrl+A, the keys of the
// value, then a pause long enough for the report of that field (and whatever follows it).
inline void typeGroup(ColorInputPanel* panel, int group, const QStringList& values)
{
    for (int i = 0; i < values.size(); ++i) {
        doubleEditField* f = field(panel, group, i);
        QTest::mouseClick(f, Qt::LeftButton);
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f, values[i]);
        QCOMPARE(f->text(), values[i]);
        fireReportTimers(panel);
    }
}

// What a field shows for a value the colour engine writes: rounded by its pattern and held
// inside its range.
inline QString written(double value, int group, int i)
{
    const bool decimal = group == 2;
    const double shown = std::clamp(decimal ? value : std::round(value), groups[group].lo[i], groups[group].hi[i]);
    return NumberText::Format(shown, decimal ? u"-###.00" : u"###");
}

inline QStringList writtenGroup(CompleteColor c, int group)
{
    c.updateCMYKs();   // the panel writes the CMYK row as the table gives it for the colour
    double v[4] = {};
    switch (group) {
    case 0: v[0] = c.Red; v[1] = c.Green; v[2] = c.Blue; break;
    case 1: v[0] = c.H; v[1] = c.L(); v[2] = c.C; break;
    case 2: v[0] = c.L(); v[1] = c.a; v[2] = c.b; break;
    default: v[0] = c.Cyan; v[1] = c.Magenta; v[2] = c.Yellow; v[3] = c.Black; break;
    }
    QStringList t;
    for (int i = 0; i < groups[group].fields; ++i)
        t << written(v[i], group, i);
    return t;
}

// The colour a group's values make, as the panel takes them.
inline CompleteColor colourOf(int group, const QStringList& values)
{
    const QChar sep = Globals::InternationalSeparator.isEmpty() ? QChar(u'.') : Globals::InternationalSeparator.at(0);
    double v[4] = {};
    for (int i = 0; i < values.size(); ++i)
        v[i] = NumberText::ValWithSeparator(values[i], sep);
    CompleteColor c;
    switch (group) {
    case 0: c.SetTo(ColorSetKind::RGB, std::round(v[0]), std::round(v[1]), std::round(v[2]), QString()); break;
    case 1: c.SetTo(ColorSetKind::HLC, v[0], v[1], v[2], QString()); break;
    case 2: c.SetTo(ColorSetKind::Lab, v[0], v[1], v[2], QString()); break;
    default: c.CMYKSetTo(float(v[0]), float(v[1]), float(v[2]), float(v[3]), false); break;
    }
    return c;
}

inline const char* const captions[4] = {"RGB", "HLC", "L*a*b*", "CMYK"};

// The panel of a tool window: the nearest colours' input colour, or the colour difference's
// first colour.
inline ColorInputPanel* openTool(bool nearest)
{
    if (nearest) {
        ToolsActions::ToolAction(5);
        return wndNextColours::Existing()->InputPanel();
    }
    ToolsActions::ToolAction(3);
    return wndColourDifference::Existing()->Source();
}

// Where the X server has a window's client area, in screen coordinates, as xwininfo reads it.
inline QRect serverGeometry(QWidget* w)
{
    QProcess p;
    p.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(qulonglong(w->winId()))});
    p.waitForFinished();
    QRect r;
    for (const QString& line : QString::fromLatin1(p.readAllStandardOutput()).split(u'\n')) {
        const QString name = line.section(u':', 0, 0).trimmed();
        const int v = line.section(u':', 1).trimmed().toInt();
        if (name == QLatin1String("Absolute upper-left X"))
            r.moveLeft(v);
        else if (name == QLatin1String("Absolute upper-left Y"))
            r.moveTop(v);
        else if (name == QLatin1String("Width"))
            r.setWidth(v);
        else if (name == QLatin1String("Height"))
            r.setHeight(v);
    }
    return r;
}

// Shows the window with its frame at a point of the screen; true once the X server has it there,
// so that a click computed from its place lands where it is meant to.
inline bool placeAt(QWidget* w, QPoint at)
{
    if (!w->isVisible())
        w->show();
    if (!QTest::qWaitForWindowExposed(w))
        return false;
    w->move(at);
    return QTest::qWaitFor(
        [&] { return w->frameGeometry().topLeft() == at && serverGeometry(w).topLeft() == w->geometry().topLeft(); },
        60000);
}

// Opens the tool window and activates it as the user does, by a real click on its title bar.
// The two tool windows stand side by side, the nearest colours on the left, so that each is
// there to be clicked; the click comes once the X server has them where they were put.
inline ColorInputPanel* openActivated(bool nearest)
{
    ColorInputPanel* panel = openTool(nearest);
    QWidget* window = panel->window();
    QWidget* other = nearest ? static_cast<QWidget*>(wndColourDifference::Existing())
                             : static_cast<QWidget*>(wndNextColours::Existing());
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    const int split = 640;
    window->move(nearest ? 0 : split, 0);
    if (other)
        other->move(nearest ? split : 0, 0);
    const bool placed = QTest::qWaitFor(
        [&] {
            const QRect where = serverGeometry(window);
            const QRect away = other ? serverGeometry(other) : QRect();
            return (nearest ? where.right() < split : where.left() >= split) && !where.intersects(away);
        },
        60000);
    return placed && WindowActivation::Activate(window) ? panel : nullptr;
}

// Once every report has come: the group shows the texts as typed, the panel's colour is the one
// they make, the other groups show that colour, and the window works with it (the nearest colours
// search it, the comparison compares it).
inline void verifyTyped(ColorInputPanel* panel, bool nearest, int group, const QStringList& typed, const QString& when)
{
    const CompleteColor want = colourOf(group, typed);
    const QString description =
        QString::fromLatin1(captions[group]) + QStringLiteral(" (") + typed.join(QStringLiteral("  ")) + u')';
    auto show = [](const QStringList& t) { return t.join(QStringLiteral(" / ")); };
    QVERIFY2(texts(panel, group) == typed,
        qPrintable(QStringLiteral("%1: the typed group shows %2").arg(when, show(texts(panel, group)))));
    QVERIFY2(panel->SystemName == QLatin1String(captions[group]),
        qPrintable(QStringLiteral("%1: the source is %2").arg(when, panel->SystemName)));
    const CompleteColor& got = *panel->getColor();
    QVERIFY2(near(got, want.L(), want.a, want.b),
        qPrintable(QStringLiteral("%1: the colour is %2 %3 %4").arg(when).arg(got.L()).arg(got.a).arg(got.b)));
    for (int g = 0; g < 4; ++g)
        if (g != group)
            QVERIFY2(texts(panel, g) == writtenGroup(got, g),
                qPrintable(QStringLiteral("%1: %2 shows %3, not %4")
                               .arg(when, QLatin1String(captions[g]), show(texts(panel, g)), show(writtenGroup(got, g)))));
    if (nearest) {
        const NextControl* searched = wndNextColours::Existing()->findChild<NextControl*>(QStringLiteral("NextCenter"));
        QVERIFY(searched && searched->theColor);
        QVERIFY2(near(*searched->theColor, want.L(), want.a, want.b),
            qPrintable(QStringLiteral("%1: the search is for %2").arg(when, searched->theColor->LabString())));
    } else {
        wndColourDifference* w = wndColourDifference::Existing();
        QVERIFY2(w->name1() == description, qPrintable(QStringLiteral("%1: colour 1 is %2").arg(when, w->name1())));
        QCOMPARE(w->ValueTexts().at(2), NumberText::Format(want.DeltaECIE2000(*w->Target()->getColor()), u"##.0000"));
    }
}

// The report timers of every value field there is, kept from firing by the clock: each fires
// only where a test fires it by name, at the moment the sequence it plays says the delay has
// passed. So a test types at a typist's pace and knows which report is still pending at each
// step, however busy the machine. Fields made later are held by calling hold() again.
class HeldReports : public QObject {
public:
    HeldReports() { hold(); }
    void hold()
    {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* f = qobject_cast<doubleEditField*>(w))
                if (QTimer* t = f->reportTimer(); t && !held.contains(t)) {
                    t->installEventFilter(this);
                    held << t;
                }
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::Timer; }

private:
    QList<QPointer<QTimer>> held;
};

// The report delay passes for every field of the panel but the one the user is typing in: the
// report of a field left within the delay comes now, while the user goes on in another.
inline void expireLeftFields(ColorInputPanel* panel)
{
    for (auto* f : panel->findChildren<doubleEditField*>())
        if (f != QApplication::focusWidget() && f->reportTimer() && f->reportTimer()->isActive())
            QMetaObject::invokeMethod(f->reportTimer(), "timeout", Qt::DirectConnection);
}

// Plays a user's actions in a value group, each to whatever has the keyboard focus: "@i" a real
// click into field i, "@@i" a double click into it ("@efRGB0": a field of any group, by name),
// "^A" Ctrl+A, "Tab", "Back" (Backspace), "Left" (the left arrow), "~" a pause long enough for
// every report, "!" a pause long enough only for the reports of the fields the user has left
// (see expireLeftFields); any other entry is typed key by key, pace milliseconds apart. A click
// into a field is the real mouse's, as the user's is: should the window manager have given the
// front to another window since the window was activated, the click takes it back before a key
// is typed.
inline void play(ColorInputPanel* panel, int group, const QStringList& actions, int pace = 0)
{
    for (const QString& a : actions) {
        if (a.startsWith(u'@')) {
            const bool twice = a.startsWith(QLatin1String("@@"));
            const QString which = a.mid(twice ? 2 : 1);
            doubleEditField* f = which.startsWith(QLatin1String("ef")) ? panel->findChild<doubleEditField*>(which)
                                                                       : field(panel, group, which.toInt());
            QVERIFY2(f, qPrintable(a));
            QVERIFY2(WindowActivation::ClickInto(f), qPrintable(QStringLiteral("the click into %1 gave it no focus").arg(a)));
            if (twice)
                QTest::mouseDClick(f, Qt::LeftButton);
        } else if (a == QLatin1String("^A")) {
            press(Qt::Key_A, Qt::ControlModifier);
        } else if (a == QLatin1String("Tab")) {
            press(Qt::Key_Tab, Qt::NoModifier);
        } else if (a == QLatin1String("Back")) {
            press(Qt::Key_Backspace, Qt::NoModifier);
        } else if (a == QLatin1String("Left")) {
            press(Qt::Key_Left, Qt::NoModifier);
        } else if (a == QLatin1String("~")) {
            fireReportTimers(panel);
        } else if (a == QLatin1String("!")) {
            expireLeftFields(panel);
        } else {
            // The pace is the typist's rhythm, not a verdict: the tests check the panel once
            // every report timer has been fired by name, which holds however late the keys run.
            for (QChar c : a) {
                QTest::keyClick(static_cast<QWidget*>(nullptr), c.toLatin1());
                if (pace > 0)
                    QTest::qWait(pace);
            }
        }
        if (pace > 0)
            QTest::qWait(pace);
    }
}

// Real clicks need the window manager runner, xdotool to click and xwininfo to find the windows.
inline bool realClicks()
{
    return WindowActivation::UnderWindowManager() && !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty();
}

// The program with its palette, in the C locale, for the tests by real clicks: start() is false
// where they cannot run. The palette stands at the top right, out of the way of the tool
// windows, which the tests place at the top left.
struct ProgramWithPalette : OpenToolWindows::Program {
    QStringList messages;
    bool start()
    {
        if (!realClicks())
            return false;
        QLocale::setDefault(QLocale::c());
        Globals::CaptureInternationalSeparator();
        OpenToolWindows::Program::start(messages);
        wndTools::Get()->move(1000, 0);
        return true;
    }
};

// Every tool window closed but the palette.
inline void closeToolWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != wndTools::Get() && w->isVisible())
            w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}
