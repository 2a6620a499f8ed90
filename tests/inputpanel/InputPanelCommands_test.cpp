// A value typed into the input panel at a typist's pace and, within the fields' report delay,
// a command that reads the panel's colour: a report by its shortcut or button, a copy, a send-to,
// saving a harmony, adding to a mood set. Real clicks and keys in activated windows under Xvfb
// with a window manager; the report timers fire where the test says the delay has passed.
#include "PanelTyping.h"
#include "../platform/pdf/PdfToolsForTests.h"

#include "app/wndTools.h"
#include "harmony/ui/wndColourHarmony.h"
#include "mood/DeviviViriSet.h"
#include "mood/ui/wndColourMood.h"

#include <QClipboard>
#include <QFile>
#include <QSignalSpy>

#include <memory>

using namespace PanelTyping;

class InputPanelCommandsTest : public QObject {
    Q_OBJECT
    ProgramWithPalette program;

private slots:
    void initTestCase()
    {
        if (!program.start())
            QSKIP("needs real clicks under a window manager: run by the xvfb test, with xdotool and xwininfo");
        wndColourMood::AskToSave() = [] { return wndColourMood::SaveAnswer::DontSave; };
    }
    void cleanupTestCase() { program.end(); }
    void init() { closeToolWindows(); }

    void commandTakesTheTypedValue_data();
    void commandTakesTheTypedValue();
};

void InputPanelCommandsTest::commandTakesTheTypedValue_data()
{
    QTest::addColumn<QString>("command");
    for (const char* c : {"Farbvergleich: Ctrl+S", "Farbvergleich: copy", "Nächste Farben: Ctrl+Shift+S",
             "Nächste Farben: report button", "picker: copy", "picker: send to Nächste Farben",
             "Farbharmonie: Ctrl+S", "Stimmungen: +"})
        QTest::newRow(c) << QString::fromUtf8(c);
}

// A value typed at a typist's pace and, with its report still pending, at once a command that
// reads the panel's colour (by its shortcut or a real click): the command gives what it gives
// once the typed value has been reported.
void InputPanelCommandsTest::commandTakesTheTypedValue()
{
    QFETCH(QString, command);
    const QString tool = command.section(u':', 0, 0);
    const QString what = command.section(QStringLiteral(": "), 1);
    const QStringList& saved = program.folder->savedReports;

    constexpr int kPace = 150;   // a typist's pace: the pause after each key and action
    ColorInputPanel* panel = nullptr;
    if (tool == QLatin1String("Farbvergleich")) {
        ToolsActions::ToolAction(3);
        panel = wndColourDifference::Existing()->Source();
        wndColourDifference::Existing()->Target()->SetUserColor(QStringLiteral("L*a*b*"), 60, 10, 10, 0, true, true);
    } else if (tool == QStringLiteral("Nächste Farben")) {
        panel = openTool(true);
    } else if (tool == QLatin1String("picker")) {
        panel = OpenToolWindows::openPalettePicker();
        ToolsActions::ToolAction(5);
        QVERIFY(placeAt(wndNextColours::Existing(), {0, 40}));
    } else if (tool == QLatin1String("Farbharmonie")) {
        ToolsActions::ToolAction(9);
        panel = wndColourHarmony::Existing()->InputPanel();
    } else {
        ToolsActions::ToolAction(6);
        panel = wndColourMood::Existing()->findChild<ColorInputPanel*>(QStringLiteral("inputColor"));
    }
    QVERIFY(panel);
    // The palette has no title bar: the real click into the field below activates it.
    QWidget* window = panel->window();
    const bool framed = window != wndTools::Get();
    if (framed) {
        QVERIFY(placeAt(window, {0, 40}));
        TAVORIN_ACTIVATE(window);
    }
    panel->SetUserColor(QStringLiteral("L*a*b*"), 50, -5, 2, 0, true, true);
    panel->CopyMark = 7;
    fireReportTimers(panel);
    const QString harmonyFile = program.folder->root + QStringLiteral("/Harmonie.har");
    wndColourHarmony::SetFileChooser([&](bool, const QString&, const QString&) { return harmonyFile; });
    const auto cleanup = qScopeGuard([] { wndColourHarmony::SetFileChooser({}); });

    // The command, and what it gives.
    auto run = [&]() -> QString {
        const qsizetype reports = saved.size();
        if (what == QLatin1String("Ctrl+S")) {
            press(Qt::Key_S, Qt::ControlModifier);
        } else if (what == QLatin1String("Ctrl+Shift+S")) {
            press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        } else {
            const char* button = what == QLatin1String("copy") ? "tChip"
                : what == QLatin1String("report button")       ? "savepdf"
                : what == QLatin1String("+")                   ? "addColor"
                                                               : "sendColorTo0";
            // The copy notice hides the send-to buttons while it shows.
            QWidget* b = window->findChild<QWidget*>(QString::fromLatin1(button));
            if (!b || !QTest::qWaitFor([b] { return b->isVisible(); }, 60000))
                return QStringLiteral("no button %1").arg(QString::fromLatin1(button));
            QApplication::clipboard()->clear();
            const int added = wndColourMood::Existing() ? int(wndColourMood::Existing()->Set()->GetPdfData().size()) : 0;
            const bool send = what == QStringLiteral("send to Nächste Farben");
            std::unique_ptr<QSignalSpy> sent;
            if (send)
                sent = std::make_unique<QSignalSpy>(wndNextColours::Existing()->InputPanel(), &ColorInputPanel::ColorChanged);
            if (!WindowActivation::Click(b))
                return QStringLiteral("no click");
            // The button acts on the release, which comes through the event loop.
            const bool acted = QTest::qWaitFor(
                [&] {
                    return saved.size() > reports || !QApplication::clipboard()->text().isEmpty()
                        || (wndColourMood::Existing() && wndColourMood::Existing()->Set()->GetPdfData().size() > added)
                        || (send && !sent->isEmpty());
                },
                60000);
            if (!acted)
                return QStringLiteral("no effect of the click on %1").arg(QString::fromLatin1(button));
        }
        if (what == QLatin1String("copy"))
            return QApplication::clipboard()->text();
        if (what == QLatin1String("+"))
            return wndColourMood::Existing()->Set()->GetPdfData().trimmed().section(u'\n', -1);
        if (what == QStringLiteral("send to Nächste Farben"))
            return wndNextColours::Existing()->InputPanel()->getColor()->LabString();
        if (tool == QLatin1String("Farbharmonie")) {
            QFile f(harmonyFile);
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("no file");
        }
        if (saved.size() == reports)
            return QStringLiteral("no report");
        if (!PdfTools::Have(QStringLiteral("pdftotext")))
            return QStringLiteral("pdftotext missing");
        return PdfTools::Text(saved.last()).simplified();
    };

    // 200 typed into R (or into the hue, where the colour came as RGB values): a group other than
    // the one whose fields a command may read as they stand.
    const int group = panel->colorType == TransferKind::RGB ? 1 : 0;
    HeldReports held;
    play(panel, group, {"@0", "^A", "200"}, kPace);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(field(panel, group, 0)->reportTimer()->isActive(), "the typed value was reported before the command");
    const QString atOnce = run();

    // The same command once the typed value has been reported.
    fireReportTimers(panel);
    QCOMPARE(group == 0 ? panel->getColor()->Red : panel->getColor()->H, 200.0);
    if (framed && QApplication::activeWindow() != window)
        TAVORIN_ACTIVATE(window);
    const QString afterTheDelay = run();
    if (afterTheDelay == QLatin1String("pdftotext missing"))
        QSKIP("pdftotext missing: the report's text cannot be read");
    QVERIFY2(!afterTheDelay.isEmpty() && !afterTheDelay.startsWith(QLatin1String("no ")), qPrintable(afterTheDelay));
    QCOMPARE(atOnce, afterTheDelay);
}

QTEST_MAIN(InputPanelCommandsTest)
#include "InputPanelCommands_test.moc"
