// A value typed into the input panel at a typist's pace and, within the fields' report delay,
// values typed into another group: the group typed in last is the colour. Real clicks and keys
// in activated windows under Xvfb with a window manager; the report timers fire where the
// sequence says the delay has passed, never by the clock.
#include "PanelTyping.h"

#include <QScopeGuard>

#include <memory>

using namespace PanelTyping;

namespace {

void useLocale(const QString& name)
{
    QLocale::setDefault(QLocale(name));
    Globals::CaptureInternationalSeparator();
}

// The texts a group shows after a colour, with some of them typed over.
QStringList shownAfter(const CompleteColor& c, int group, const QMap<int, QString>& typed)
{
    QStringList t = writtenGroup(c, group);
    for (auto it = typed.begin(); it != typed.end(); ++it)
        t[it.key()] = it.value();
    return t;
}

}

class InputPanelReportDelayTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ToolsProgramFolder> folder;

private slots:
    void initTestCase()
    {
        useLocale(QStringLiteral("C"));
        folder = std::make_unique<ToolsProgramFolder>();
        ToolsActions::RegisterTools();
    }
    void cleanupTestCase()
    {
        delete wndNextColours::Existing();
        delete wndColourDifference::Existing();
        folder.reset();
        useLocale(QStringLiteral("C"));
    }

    void typedGroupWinsOverAnEarlierReport_data();
    void typedGroupWinsOverAnEarlierReport();
};

void InputPanelReportDelayTest::typedGroupWinsOverAnEarlierReport_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("actions");   // see play()
    QTest::addColumn<int>("first");             // the group typed in first ...
    QTest::addColumn<QVariantMap>("firstTyped");  // ... its fields typed (index: text as it then reads)
    QTest::addColumn<int>("last");              // the group typed in last ...
    QTest::addColumn<QVariantMap>("lastTyped");   // ... and its fields typed
    struct Row {
        const char* name;
        QStringList actions;
        int first;
        QVariantMap firstTyped;
        int last;
        QVariantMap lastTyped;
        bool german;   // also in the German locale: where the texts carry the separator
    };
    // Each row starts from L*a*b* 50 -5 2. "!" is where the report delay of the field left last
    // passes: after the user has begun to type in the next field.
    const Row rows[] = {
        {"L* then R", {"@efLab0", "^A", "40", "@efRGB0", "^A", "2", "!", "00"}, 2, {{"0", "40"}}, 0, {{"0", "200"}}, true},
        {"L* then G", {"@efLab0", "^A", "40", "@efRGB1", "^A", "5", "!", "0"}, 2, {{"0", "40"}}, 0, {{"1", "50"}}, false},
        {"b* then B", {"@efLab2", "^A", "30", "@efRGB2", "^A", "1", "!", "50"}, 2, {{"2", "30"}}, 0, {{"2", "150"}}, false},
        {"a* then R", {"@efLab1", "^A", "12", "@efRGB0", "^A", "200", "!"}, 2, {{"1", "12"}}, 0, {{"0", "200"}}, false},
        // Tab reports at once; leaving the field writes its zero in the field's pattern.
        {"b* zero, Tab, then C", {"@efLab2", "^A", "0", "Tab", "5", "!", "0"}, 2, {{"2", "0"}}, 3, {{"0", "50"}}, true},
        {"B emptied, Tab, then the hue", {"@efRGB2", "^A", "Back", "Tab", "2", "!", "00"}, 0, {{"2", ""}}, 1,
            {{"0", "200"}}, false},
        {"a* with a decimal, then R", {"@efLab1", "^A", "12.5", "@efRGB0", "^A", "2", "!", "00"}, 2, {{"1", "12.5"}}, 0,
            {{"0", "200"}}, true},
    };
    for (const char* locale : {"C", "de_DE"})
        for (const char* window : {"Nächste Farben", "Farbvergleich"})
            for (const Row& r : rows)
                if (locale == QLatin1String("C") || r.german)
                    QTest::addRow("%s, %s: %s", locale, window, r.name)
                        << QString::fromLatin1(locale) << QString::fromUtf8(window) << r.actions << r.first
                        << r.firstTyped << r.last << r.lastTyped;
}

// Values typed into one group, then at once (the first field's report still pending) into
// another group: the first group's values are taken when the user leaves it, and the group
// typed in last keeps what the user typed there and is the colour.
void InputPanelReportDelayTest::typedGroupWinsOverAnEarlierReport()
{
    QFETCH(QString, locale);
    QFETCH(QString, window);
    QFETCH(QStringList, actions);
    QFETCH(int, first);
    QFETCH(QVariantMap, firstTyped);
    QFETCH(int, last);
    QFETCH(QVariantMap, lastTyped);
    if (!realClicks())
        QSKIP("needs real clicks under a window manager: run by the xvfb test, with xdotool and xwininfo");
    useLocale(locale);
    const auto cleanup = qScopeGuard([] { useLocale(QStringLiteral("C")); });
    const bool nearest = window == QStringLiteral("Nächste Farben");
    ColorInputPanel* panel = openActivated(nearest);
    QVERIFY2(panel, "the window was not activated by a click");
    panel->SetUserColor(QStringLiteral("L*a*b*"), 50, -5, 2, 0, true, true);
    fireReportTimers(panel);
    HeldReports held;

    // What the first group reads once typed, and the colour it makes; the decimal key gives the
    // locale's separator.
    QStringList firstTexts = texts(panel, first);
    for (auto it = firstTyped.begin(); it != firstTyped.end(); ++it)
        firstTexts[it.key().toInt()] = it.value().toString().replace(u'.', Globals::InternationalSeparator);
    const CompleteColor between = colourOf(first, firstTexts);
    QMap<int, QString> typed;
    for (auto it = lastTyped.begin(); it != lastTyped.end(); ++it)
        typed[it.key().toInt()] = it.value().toString();

    play(panel, first, actions, 150);   // a typist's pace: 150 ms after each key and action
    if (QTest::currentTestFailed())
        return;
    fireReportTimers(panel);
    verifyTyped(panel, nearest, last, shownAfter(between, last, typed), QStringLiteral("typed"));
}

QTEST_MAIN(InputPanelReportDelayTest)
#include "InputPanelReportDelay_test.moc"
