// A colour sent to a tool (Easy Matching's send-to buttons, the palette's picker) arrives in
// the tool's input panel exactly as sent, whichever section the panel shows: the panel opens its
// values with the keyboard in the sent group, so that Return there takes the values as they
// are. Real clicks and keys in activated windows under Xvfb with a window manager.
#include "PanelTyping.h"

#include "app/wndTools.h"
#include "controls/pick/registeredListBox.h"
#include "platform/shell/ToolRegistry.h"
#include "tools/difference/wndEasyMatching.h"

#include <QSignalSpy>

using namespace PanelTyping;

class InputPanelSentColourTest : public QObject {
    Q_OBJECT
    ProgramWithPalette program;

private slots:
    void initTestCase()
    {
        if (!program.start())
            QSKIP("needs real clicks under a window manager: run by the xvfb test, with xdotool and xwininfo");
    }
    void cleanupTestCase() { program.end(); }
    void init() { closeToolWindows(); }

    void sentColourArrivesExactly_data();
    void sentColourArrivesExactly();
};

void InputPanelSentColourTest::sentColourArrivesExactly_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("section");   // the section the receiving panel shows
    QTest::addColumn<double>("chroma");
    const char* targets[4] = {"Nächste Farben", "Farbharmonie", "Farbvariation", "Barrierefreie Farben"};
    const char* sections[4] = {"Werte", "Farbsystem", "Pipette", "Easy Matching"};
    for (int slot = 0; slot < 4; ++slot)
        for (int section = 0; section < 4; ++section)
            QTest::addRow("Easy Matching > %s, %s", targets[slot], sections[section])
                << QStringLiteral("Easy Matching") << slot << section << (section % 2 ? 41.0 : 17.0);
    for (int slot = 0; slot < 4; ++slot)
        QTest::addRow("picker > %s, Farbsystem", targets[slot]) << QStringLiteral("picker") << slot << 1 << 17.0;
}

// HLC 0 76 17 (or 0 76 41, which RGB cannot hold) sent by a real click: the receiving panel
// shows it in its value fields and holds it exactly, also after Return in the field that has the
// keyboard and after the keyboard moves on by Tab.
void InputPanelSentColourTest::sentColourArrivesExactly()
{
    QFETCH(QString, sender);
    QFETCH(int, slot);
    QFETCH(int, section);
    QFETCH(double, chroma);
    const ToolRow* row = ToolRegistry::BySendSlot(slot);
    QVERIFY(row && row->get && row->sendPanel);
    // Built without the loader window some tools open behind.
    QWidget* target = row->get();
    ColorInputPanel* panel = row->sendPanel();
    QVERIFY(target && panel);
    QVERIFY(placeAt(target, {0, 40}));
    TAVORIN_ACTIVATE(target);
    panel->SetUserColor(QStringLiteral("L*a*b*"), 40, -10, 20, 0, true, true);
    QVERIFY(WindowActivation::Click(panel->findChild<QWidget*>(QStringLiteral("cvx%1").arg(section))));
    QTRY_COMPARE(panel->ActivePanel(), section);
    // A colour chosen from the system, as the user does there.
    if (section == 1) {
        registeredListBox* list = panel->ColourList();
        list->scrollTo(list->model()->index(3, 0));
        QVERIFY(WindowActivation::ClickAt(list->viewport()->mapToGlobal(list->visualRect(list->model()->index(3, 0)).center())));
        QTRY_COMPARE(list->ListIndex(), 3);
    }

    QWidget* button = nullptr;
    if (sender == QLatin1String("picker")) {
        ColorInputPanel* picker = OpenToolWindows::openPalettePicker();
        QVERIFY(picker);
        picker->SetUserColor(QStringLiteral("HLC"), 0, 76, chroma, 0, true, true);
        button = picker->findChild<QWidget*>(QStringLiteral("sendColorTo%1").arg(slot));
    } else {
        // Opened anew, it comes in front of the tool, whose window covers its title bar.
        ToolsActions::ToolAction(2);
        wndEasyMatching* em = wndEasyMatching::Existing();
        QVERIFY(em);
        QVERIFY(placeAt(em, {1280 - em->width() - 300, 1024 - em->height() - 60}));
        em->swatchbook_ColorChanged(QStringLiteral("0 76 %1").arg(chroma));
        button = em->findChild<QWidget*>(QStringLiteral("sendTo%1").arg(slot));
    }
    QVERIFY(button && button->isVisible());
    QSignalSpy arrived(panel, &ColorInputPanel::ColorChanged);
    QVERIFY(WindowActivation::Click(button));
    QTRY_VERIFY_WITH_TIMEOUT(!arrived.isEmpty(), 60000);

    const auto exact = [&](const char* when) {
        const CompleteColor& c = *panel->getColor();
        QVERIFY2(near(c, 76, chroma, 0), qPrintable(QStringLiteral("%1: L*a*b* %2 %3 %4, HLC %5")
                                                       .arg(QLatin1String(when)).arg(c.L()).arg(c.a).arg(c.b)
                                                       .arg(texts(panel, 1).join(u' '))));
        QCOMPARE(panel->ActivePanel(), 0);
        QCOMPARE(texts(panel, 1), (QStringList{"0", "76", QString::number(chroma)}));
        QCOMPARE(texts(panel, 2), (QStringList{"76.00", QString::number(chroma) + QStringLiteral(".00"), ".00"}));
    };
    exact("arrived");
    if (QTest::currentTestFailed())
        return;
    if (!target->isActiveWindow())
        TAVORIN_ACTIVATE(target);
    QVERIFY(QApplication::focusWidget());
    press(Qt::Key_Return, Qt::NoModifier);
    exact("after Return");
    press(Qt::Key_Tab, Qt::NoModifier);
    press(Qt::Key_Tab, Qt::NoModifier);
    exact("after Tab, Tab");
    panel->grab().save(QStringLiteral(TEST_OUTPUT_DIR "/inputpanel_sent_%1_%2_%3.png").arg(sender).arg(slot).arg(section));
}

QTEST_MAIN(InputPanelSentColourTest)
#include "InputPanelSentColour_test.moc"
