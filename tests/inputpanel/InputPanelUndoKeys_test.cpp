// The input panel in the windows that embed it, driven by real key presses into its fields.
// Colours typed into a value group stay as typed, and the window works with them. The undo and
// redo keys, pressed while a field of the panel has the keyboard focus, run the window's own
// undo and redo, not the field's (those cases need an activated window: run under Xvfb with a
// window manager).
#include "PanelTyping.h"
#include "../designer/ui/DesignerKitForTests.h"

#include "controls/iButton.h"
#include "controls/movingBubble.h"
#include "designer/PicFiles.h"
#include "designer/ui/cvPainter.h"
#include "designer/ui/wndColourDesigner.h"
#include "platform/text/Globals.h"
#include "platform/pictures/VariationCells.h"
#include "tools/variation/ui/variationCanvas.h"
#include "tools/variation/ui/wndColourVariation.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace PanelTyping;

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
