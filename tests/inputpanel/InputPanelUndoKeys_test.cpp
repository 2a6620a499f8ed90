// The input panel in the windows that embed it, driven by real key presses into its fields.
// Colours typed into a value group stay as typed, and the window works with them. The undo and
// redo keys, pressed while a field of the panel has the keyboard focus, run the window's own
// undo and redo, not the field's (those cases need an activated window: run under Xvfb with a
// window manager).
#include "../tools/ToolsFixture.h"
#include "../designer/ui/DesignerKitForTests.h"

#include "app/ToolsActions.h"
#include "controls/doubleEditField.h"
#include "controls/iButton.h"
#include "controls/movingBubble.h"
#include "designer/PicFiles.h"
#include "designer/ui/cvPainter.h"
#include "designer/ui/wndColourDesigner.h"
#include "inputpanel/ColorInputPanel.h"
#include "nearest/ui/NextControl.h"
#include "platform/text/Globals.h"
#include "platform/text/NumberText.h"
#include "platform/pictures/VariationCells.h"
#include "tools/difference/wndColourDifference.h"
#include "tools/nearest/wndNextColours.h"
#include "tools/variation/ui/variationCanvas.h"
#include "tools/variation/ui/wndColourVariation.h"

#include "../support/WindowActivation.h"
#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A key press as the keyboard makes it, to whatever widget has the focus.
void press(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key(key), modifiers);
}

bool near(const CompleteColor& c, double L, double a, double b)
{
    return std::abs(c.L() - L) < 1e-6 && std::abs(c.a - a) < 1e-6 && std::abs(c.b - b) < 1e-6;
}

// The value groups of the panel: field names and the range of each field.
struct Group {
    const char* prefix;
    int fields;
    double lo[4], hi[4];
};
const Group groups[4] = {{"efRGB", 3, {0, 0, 0}, {255, 255, 255}}, {"efHLC", 3, {0, 0, 0}, {359, 100, 135}},
    {"efLab", 3, {0, -127, -127}, {100, 128, 128}}, {"efCMYK", 4, {0, 0, 0, 0}, {100, 100, 100, 100}}};

doubleEditField* field(ColorInputPanel* panel, int group, int i)
{
    return panel->findChild<doubleEditField*>(QLatin1String(groups[group].prefix) + QString::number(i));
}

QStringList texts(ColorInputPanel* panel, int group)
{
    QStringList t;
    for (int i = 0; i < groups[group].fields; ++i)
        t << field(panel, group, i)->text();
    return t;
}

// Fires every report timer of the panel's fields that is running, until none runs: the
// moment when the panel has heard all there is to hear.
void fireReportTimers(ColorInputPanel* panel)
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
void typeGroup(ColorInputPanel* panel, int group, const QStringList& values)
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
QString written(double value, int group, int i)
{
    const bool decimal = group == 2;
    const double shown = std::clamp(decimal ? value : std::round(value), groups[group].lo[i], groups[group].hi[i]);
    return NumberText::Format(shown, decimal ? u"-###.00" : u"###");
}

QStringList writtenGroup(const CompleteColor& c, int group)
{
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
CompleteColor colourOf(int group, const QStringList& values)
{
    double v[4] = {};
    for (int i = 0; i < values.size(); ++i)
        v[i] = values[i].toDouble();
    CompleteColor c;
    switch (group) {
    case 0: c.SetTo(ColorSetKind::RGB, std::round(v[0]), std::round(v[1]), std::round(v[2]), QString()); break;
    case 1: c.SetTo(ColorSetKind::HLC, v[0], v[1], v[2], QString()); break;
    case 2: c.SetTo(ColorSetKind::Lab, v[0], v[1], v[2], QString()); break;
    default: c.CMYKSetTo(float(v[0]), float(v[1]), float(v[2]), float(v[3]), false); break;
    }
    return c;
}

const char* const captions[4] = {"RGB", "HLC", "L*a*b*", "CMYK"};

// The panel of a tool window: the nearest colours' input colour, or the colour difference's
// first colour.
ColorInputPanel* openTool(bool nearest)
{
    if (nearest) {
        ToolsActions::ToolAction(5);
        return wndNextColours::Existing()->InputPanel();
    }
    ToolsActions::ToolAction(3);
    return wndColourDifference::Existing()->Source();
}

// Where the X server has a window's client area, in screen coordinates, as xwininfo reads it.
QRect serverGeometry(QWidget* w)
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

// Opens the tool window and activates it as the user does, by a real click on its title bar.
// The two tool windows stand side by side, the nearest colours on the left, so that each is
// there to be clicked; the click comes once the X server has them where they were put.
ColorInputPanel* openActivated(bool nearest)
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
void verifyTyped(ColorInputPanel* panel, bool nearest, int group, const QStringList& typed, const QString& when)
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

// Plays a user's actions in a value group, each to whatever has the keyboard focus: "@i" a real
// click into field i, "@@i" a double click into it, "^A" Ctrl+A, "Tab", "Back" (Backspace),
// "Left" (the left arrow), "~" a pause long enough for every report; any other entry is typed
// key by key. A click into a field is the real mouse's, as the user's is: should the window
// manager have given the front to another window since the window was activated, the click
// takes it back before a key is typed.
void play(ColorInputPanel* panel, int group, const QStringList& actions)
{
    for (const QString& a : actions) {
        if (a.startsWith(u'@')) {
            const bool twice = a.startsWith(QLatin1String("@@"));
            doubleEditField* f = field(panel, group, a.mid(twice ? 2 : 1).toInt());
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
        } else {
            for (QChar c : a)
                QTest::keyClick(static_cast<QWidget*>(nullptr), c.toLatin1());
        }
    }
}

// Real clicks need the window manager runner, xdotool to click and xwininfo to find the windows.
bool realClicks()
{
    return WindowActivation::UnderWindowManager() && !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty();
}

}

class InputPanelUndoKeysTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ToolsProgramFolder> folder;

    PicFiles::Kit kit;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        Globals::CaptureInternationalSeparator();
        folder = std::make_unique<ToolsProgramFolder>();
        ToolsActions::RegisterTools();
        writeKit(folder->root);
        const QString images = folder->root + "/Images";
        PicFiles::ScanImages(kit, images + "/Pictures", images + "/Masks", images + "/Thumbs");
        wndColourDesigner::AskUnsaved = [] { return wndColourDesigner::Answer::No; };
        wndColourDesigner::ShowMessage = [](QWidget*, const QString&) {};
    }
    void cleanupTestCase()
    {
        if (auto* w = wndColourVariation::Existing())
            delete w;
        if (auto* w = wndColourDesigner::Existing())
            delete w;
        delete wndNextColours::Existing();
        delete wndColourDifference::Existing();
        folder.reset();
    }

    void typedColourStaysAsTyped_data();
    void typedColourStaysAsTyped();
    void everyKeyThatMakesANumberIsTaken_data();
    void everyKeyThatMakesANumberIsTaken();
    void retypedShownValuesBecomeTheColour_data();
    void retypedShownValuesBecomeTheColour();

    // After an adoption the focus is in the L* field; Ctrl+Z and Ctrl+Shift+Z still undo and
    // redo the adoption.
    void variationWindow()
    {
        wndColourVariation* w = wndColourVariation::Get();
        TAVORIN_ACTIVATE(w);
        auto* panel = w->findChild<ColorInputPanel*>(QStringLiteral("inputColor"));
        auto* canvas = w->findChild<variationCanvas*>(QStringLiteral("vars"));
        auto* bubble = w->findChild<movingBubble*>(QStringLiteral("theBubble"));
        auto* lightness = panel->findChild<doubleEditField*>(QStringLiteral("efLab0"));
        QVERIFY(panel && canvas && bubble && lightness);
        auto land = [bubble] {
            QSignalSpy landed(bubble, &movingBubble::AnimationCompleted);
            for (int i = 0; i < 200 && landed.isEmpty() && bubble->moveTimer(); ++i)
                QMetaObject::invokeMethod(bubble->moveTimer(), "timeout", Qt::DirectConnection);
            return landed.size() == 1;
        };
        panel->SetUserColor(QStringLiteral("L*a*b*"), 50, 0, 0, 0, false, true);
        const QPoint cell = VariationCells::RingPoint(5, 0);   // a* + 25
        QTest::mouseMove(canvas, cell);
        QTest::mouseClick(canvas, Qt::LeftButton, {}, cell);
        QVERIFY(land());
        QVERIFY(near(*panel->getColor(), 50, 25, 0));
        QTRY_VERIFY(lightness->hasFocus());

        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(bubble->tag, -1);
        QVERIFY(land());
        QVERIFY(near(*panel->getColor(), 50, 0, 0));
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->inherits("doubleEditField"));

        press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(bubble->tag, 1);
        QVERIFY(land());
        QVERIFY(near(*panel->getColor(), 50, 25, 0));
        w->close();
    }

    // A colour typed into the panel colours the chosen region; with the focus still in the
    // field, Ctrl+Z takes the change back and Ctrl+Shift+Z brings it again.
    void designerWindow()
    {
        wndColourDesigner* w = wndColourDesigner::Get();
        w->KitScanned(kit);
        w->cvView_EditImage(0);
        TAVORIN_ACTIVATE(w);
        QCOMPARE(w->currentPage(), 2);
        w->masksList()->selectRow(0);
        auto* red = w->panel()->findChild<doubleEditField*>(QStringLiteral("efRGB0"));
        QVERIFY(red && red->isVisible());
        QTest::mouseClick(red, Qt::LeftButton);
        QTRY_VERIFY(red->hasFocus());
        red->selectAll();
        QTest::keyClicks(red, QStringLiteral("17"));
        press(Qt::Key_Tab, Qt::NoModifier);
        QTRY_VERIFY(w->masksList()->item(0, 2)->text() != QStringLiteral("Original"));
        QVERIFY(w->canvas()->model.CanUndoNow());
        QTest::mouseClick(red, Qt::LeftButton);
        QTRY_VERIFY(red->hasFocus());

        press(Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(w->masksList()->item(0, 2)->text(), QStringLiteral("Original"));
        QVERIFY(w->canvas()->model.CanRedoNow());
        QVERIFY(red->hasFocus());

        press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(w->masksList()->item(0, 2)->text() != QStringLiteral("Original"));
        QVERIFY(!w->canvas()->model.CanRedoNow());
        w->canvas()->model.isSaved = true;
        w->close();
    }
};

void InputPanelUndoKeysTest::typedColourStaysAsTyped_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("before");   // L*a*b* set before the typing
    QTest::addColumn<int>("group");
    QTest::addColumn<QStringList>("typed");
    struct Row {
        const char* name;
        QStringList before;
        int group;
        QStringList typed;
    };
    const Row rows[] = {
        // The hue rounds to 360 in the whole-number hue field, which holds 359.
        {"L*a*b*, hue near 360", {"50", "0", "0"}, 2, {"50", "40", "-0.2"}},
        // The chroma passes the chroma field's 135.
        {"L*a*b*, chroma over 135", {"50", "0", "0"}, 2, {"50", "120", "120"}},
        // Field by field from a b* just below 0: after a* the hue is near 360.
        {"L*a*b*, field by field past hue 360", {"50", "0", "-0.2"}, 2, {"55", "40", "20"}},
        {"L*a*b*, negative b* near 0", {"50", "0", "0"}, 2, {"62", "25", "-0.1"}},
        // a* of this colour passes the L*a*b* field's 128.
        {"HLC, a* over 128", {"50", "0", "0"}, 1, {"0", "50", "135"}},
        {"RGB, hue near 360", {"50", "0", "0"}, 0, {"220", "10", "120"}},
        {"CMYK, hue near 360", {"50", "0", "0"}, 3, {"20", "100", "25", "0"}},
    };
    for (const char* window : {"Nächste Farben", "Farbvergleich"})
        for (const Row& r : rows)
            QTest::addRow("%s: %s", window, r.name) << QString::fromUtf8(window) << r.before << r.group << r.typed;
}

// A colour typed key by key into a value group: once every report has come, the group shows
// the texts as typed, the panel's colour is the typed one, the other groups show that colour,
// and the window works with it (the nearest colours search it, the comparison compares it).
void InputPanelUndoKeysTest::typedColourStaysAsTyped()
{
    QFETCH(QString, window);
    QFETCH(QStringList, before);
    QFETCH(int, group);
    QFETCH(QStringList, typed);
    const bool nearest = window == QStringLiteral("Nächste Farben");
    ColorInputPanel* panel = openTool(nearest);
    QVERIFY(panel);
    panel->SetUserColor(QStringLiteral("L*a*b*"), before[0].toDouble(), before[1].toDouble(), before[2].toDouble(),
        0, true, true);
    fireReportTimers(panel);
    auto verify = [&](const char* when) { verifyTyped(panel, nearest, group, typed, QLatin1String(when)); };

    typeGroup(panel, group, typed);
    if (QTest::currentTestFailed())
        return;
    fireReportTimers(panel);
    verify("typed");
    if (QTest::currentTestFailed())
        return;

    // Passing through the fields of the other groups with Tab, typing nothing, changes nothing.
    for (int g = 0; g < 4; ++g) {
        if (g == group)
            continue;
        QTest::mouseClick(field(panel, g, 0), Qt::LeftButton);
        for (int i = 0; i < groups[g].fields; ++i)
            QTest::keyClick(field(panel, g, i), Qt::Key_Tab);
        fireReportTimers(panel);
    }
    verify("tabbed through the other groups");
    if (QTest::currentTestFailed())
        return;

    // A value typed into another group and left with Tab makes that group the source.
    const int other = group == 2 ? 0 : 2;
    doubleEditField* f = field(panel, other, 0);
    QTest::mouseClick(f, Qt::LeftButton);
    QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f, QStringLiteral("40"));
    QTest::keyClick(f, Qt::Key_Tab);
    fireReportTimers(panel);
    QCOMPARE(panel->SystemName, QString::fromLatin1(captions[other]));
    QCOMPARE(f->text(), QStringLiteral("40"));
    QCOMPARE(other == 2 ? panel->getColor()->L() : panel->getColor()->Red, 40.0);
}

void InputPanelUndoKeysTest::everyKeyThatMakesANumberIsTaken_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("group");
    QTest::addColumn<QStringList>("actions");   // see play()
    QTest::addColumn<QStringList>("shown");     // the group's texts at the end
    struct Row {
        const char* name;
        int group;
        QStringList actions;
        QStringList shown;
    };
    // Each row starts from L*a*b* 50 5 2, which the fields show as 50.00, 5.00 and 2.00.
    const Row rows[] = {
        // Values without a minus after values with one: the zeros after the first digit stay.
        {"L*a*b*, a minus typed earlier", 2,
            {"@1", "^A", "-5", "~", "@2", "^A", "-7", "~", "@0", "^A", "50", "@1", "^A", "100", "@2", "^A", "20"},
            {"50", "100", "20"}},
        {"L*a*b*, a minus taken back", 2, {"@1", "^A", "-", "Back", "10"}, {"50.00", "10", "2.00"}},
        // Tab selects a one-character text with the cursor at its end; the minus replaces it.
        {"L*a*b*, minus over texts selected by Tab", 2,
            {"@0", "^A", "50", "Tab", "5", "Tab", "2", "~", "@0", "^A", "50", "Tab", "-5", "Tab", "-7"},
            {"50", "-5", "-7"}},
        {"L*a*b*, minus over a text selected by Ctrl+A", 2, {"@1", "^A", "5", "~", "@1", "^A", "-3"},
            {"50.00", "-3", "2.00"}},
        {"L*a*b*, minus over a text selected by a double click", 2, {"@2", "^A", "7", "~", "@@2", "-4"},
            {"50.00", "5.00", "-4"}},
        {"L*a*b*, minus over a two-character text", 2, {"@1", "^A", "-5", "~", "@1", "^A", "-8"},
            {"50.00", "-8", "2.00"}},
        // The separator typed over a selection replaces it, as any other key does.
        {"L*a*b*, separator over a text selected by Tab", 2, {"@1", "^A", "5", "~", "@0", "^A", "50", "Tab", ".5"},
            {"50", ".5", "2.00"}},
        {"L*a*b*, zero in front of the separator", 2, {"@1", "^A", ".5", "Left", "Left", "0"}, {"50.00", "0.5", "2.00"}},
        // What cannot make a number, or only with a leading zero, is still refused (a refused key
        // drops the pending report: Tab reports the value).
        {"L*a*b*, zero in front of digits and after a minus", 2,
            {"@1", "^A", "25", "Left", "Left", "0", "@2", "^A", "-5", "Left", "0", "Left", "0", "Tab"},
            {"50.00", "25", "-5"}},
        {"L*a*b*, a second minus", 2, {"@1", "^A", "-5", "Left", "-", "Left", "-", "Tab"}, {"50.00", "-5", "2.00"}},
        {"CMYK, values with zeros through Tab", 3, {"@0", "^A", "100", "Tab", "0", "Tab", "50", "Tab", "5"},
            {"100", "0", "50", "5"}},
        {"CMYK, minus ignored", 3, {"@0", "^A", "-50", "Tab", "-100", "Tab", "0", "Tab", "-7"}, {"50", "100", "0", "7"}},
        {"CMYK, one-character texts selected by Tab", 3,
            {"@0", "^A", "5", "Tab", "5", "Tab", "5", "Tab", "5", "~", "@0", "^A", "10", "Tab", "0", "Tab", "20", "Tab", "0"},
            {"10", "0", "20", "0"}},
        {"CMYK, one-character text selected by a double click", 3,
            {"@0", "^A", "5", "Tab", "5", "Tab", "5", "Tab", "5", "~", "@@1", "60"}, {"5", "60", "5", "5"}},
    };
    for (const char* window : {"Nächste Farben", "Farbvergleich"})
        for (const Row& r : rows)
            QTest::addRow("%s: %s", window, r.name) << QString::fromUtf8(window) << r.group << r.actions << r.shown;
}

// Keys typed into the L*a*b* and CMYK groups of an activated window: every key that can make a
// number is taken, judged by the text it makes (whatever was typed in the field before, and with
// the selection it replaces), and the window works with the colour the texts show.
void InputPanelUndoKeysTest::everyKeyThatMakesANumberIsTaken()
{
    if (!realClicks())
        QSKIP("needs real clicks under a window manager: run by the xvfb test, with xdotool and xwininfo");
    QFETCH(QString, window);
    QFETCH(int, group);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, shown);
    const bool nearest = window == QStringLiteral("Nächste Farben");
    ColorInputPanel* panel = openActivated(nearest);
    QVERIFY2(panel, "the window was not activated by a click");
    panel->SetUserColor(QStringLiteral("L*a*b*"), 50, 5, 2, 0, true, true);
    fireReportTimers(panel);
    play(panel, group, actions);
    if (QTest::currentTestFailed())
        return;
    fireReportTimers(panel);
    verifyTyped(panel, nearest, group, shown, QStringLiteral("typed"));
}

void InputPanelUndoKeysTest::retypedShownValuesBecomeTheColour_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("tab");
    // After L*a*b* 50 120 120 the chroma field holds its limit 135, the RGB row shows the clipped
    // 255 0 0 and the CMYK row 0 85 100 0: none of them is the colour.
    for (const char* window : {"Nächste Farben", "Farbvergleich"})
        for (int group : {1, 0, 3})
            for (bool tab : {true, false})
                QTest::addRow("%s: %s, %s", window, captions[group], tab ? "Tab" : "pause")
                    << QString::fromUtf8(window) << group << tab;
}

// The values a group shows, typed again field by field (Tab from field to field): once the user
// ends with Tab or pauses, they are the colour.
void InputPanelUndoKeysTest::retypedShownValuesBecomeTheColour()
{
    if (!realClicks())
        QSKIP("needs real clicks under a window manager: run by the xvfb test, with xdotool and xwininfo");
    QFETCH(QString, window);
    QFETCH(int, group);
    QFETCH(bool, tab);
    const bool nearest = window == QStringLiteral("Nächste Farben");
    ColorInputPanel* panel = openActivated(nearest);
    QVERIFY2(panel, "the window was not activated by a click");
    panel->SetUserColor(QStringLiteral("L*a*b*"), 50, 5, 2, 0, true, true);
    fireReportTimers(panel);
    const QStringList lab = {"50", "120", "120"};
    typeGroup(panel, 2, lab);
    if (QTest::currentTestFailed())
        return;
    verifyTyped(panel, nearest, 2, lab, QStringLiteral("L*a*b* typed"));
    if (QTest::currentTestFailed())
        return;
    const QStringList shown = texts(panel, group);
    QVERIFY(!near(colourOf(group, shown), 50, 120, 120));

    QStringList actions = {"@0", "^A"};
    for (int i = 0; i < shown.size(); ++i) {
        if (i > 0)
            actions << QStringLiteral("Tab");
        actions << shown[i];
    }
    actions << QString::fromLatin1(tab ? "Tab" : "~");
    play(panel, group, actions);
    if (QTest::currentTestFailed())
        return;
    fireReportTimers(panel);
    verifyTyped(panel, nearest, group, shown, QStringLiteral("retyped"));
}

QTEST_MAIN(InputPanelUndoKeysTest)
#include "InputPanelUndoKeys_test.moc"
