// Open windows following the library while the user works in them, by clicks and keys under a
// window manager. A system read again after another window replaced it is not the user's choice:
// a window keeps its chosen colour by its name, a panel takes the new colour of its row only
// where its colour is that row's, and nothing acts as if a row had been clicked. A colour that
// leaves its row leaves it unhighlighted, so that a click chooses it again. Windows keep their
// systems by file when a system of the same name (added with "Neu hinzufügen") takes or gives
// back the name.
#include "../support/WindowActivation.h"
#include "OpenToolWindows.h"
#include "app/ToolsActions.h"
#include "colour/ColorKinds.h"
#include "colour/CompleteColor.h"
#include "controls/doubleEditField.h"
#include "controls/iButton.h"
#include "controls/movingBubble.h"
#include "controls/pick/colorSampleCanvas.h"
#include "controls/pick/cvSPipette.h"
#include "controls/pick/registeredListBox.h"
#include "harmony/ui/wndColourHarmony.h"
#include "inputpanel/ColorInputPanel.h"
#include "platform/pictures/VariationCells.h"
#include "platform/text/NumberText.h"
#include "space3d/ui/wnd3DColourSpace.h"
#include "systems/GroupsManager.h"
#include "systems/ListToLibrary.h"
#include "systems/SystemsLibrary.h"
#include "systems/SystemsPrompts.h"
#include "tools/barrierfree/ui/wndBarrierfreeColours.h"
#include "tools/difference/wndColourDifference.h"
#include "tools/nearest/wndNextColours.h"
#include "tools/values/wndColourValues.h"
#include "tools/variation/ui/variationCanvas.h"
#include "tools/variation/ui/wndColourVariation.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace OpenToolWindows;

namespace {

struct Lab {
    double L = 0, a = 0, b = 0;
};

Lab labOf(const CompleteColor& c) { return {c.L(), c.a, c.b}; }

bool same(const Lab& x, const Lab& y) { return std::abs(x.L - y.L) < 0.006 && std::abs(x.a - y.a) < 0.006 && std::abs(x.b - y.b) < 0.006; }

QString text(const Lab& c) { return QStringLiteral("%1 / %2 / %3").arg(c.L).arg(c.a).arg(c.b); }

// Brings a colour into the panel another way than by a click on its list, as the user does:
// values typed, the pipette, the palette's picker handing over values or a row of a system
// (row 2 of systemFile; to the colour variation's panel), the variation field's colour adopted
// (in the colour variation window), easy matching (a drag on the sample).
void takeColourBy(const QString& way, ColorInputPanel* panel, const QString& systemFile = {})
{
    QWidget* window = panel->window();
    const Lab was = labOf(*panel->getColor());
    if (way == QLatin1String("typing")) {
        auto* lightness = child<doubleEditField>(panel, QStringLiteral("efLab0"));
        click(child<QWidget>(panel, QStringLiteral("cvx0")));
        QTest::mouseClick(lightness, Qt::LeftButton);
        QTest::keyClick(lightness, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(lightness, QStringLiteral("60"));
        QTest::keyClick(lightness, Qt::Key_Tab);
        QTRY_COMPARE(panel->getColor()->L(), 60.0);
    } else if (way == QLatin1String("pipette")) {
        click(child<QWidget>(panel, QStringLiteral("cvx2")));
        auto* catcher = child<QTimer>(panel, QStringLiteral("tmrCatcher"));
        QVERIFY(catcher->isActive());
        catcher->stop();
        // What the pipette read from the screen, then ENTER takes it.
        emit child<cvSPipette>(panel, QStringLiteral("cvGrid"))->ColorChanged(QColor(30, 160, 60));
        QTest::keyClick(window, Qt::Key_Return);
        panel->tmrCatcher_Action();
        QCOMPARE(panel->getColor()->getRGBColor(), QColor(30, 160, 60));
    } else if (way.startsWith(QLatin1String("hand-over"))) {
        ColorInputPanel* palette = openPalettePicker();
        QVERIFY(palette);
        if (way.endsWith(QLatin1String("row"))) {
            palette->SetActivePanel(1);
            QVERIFY(palette->ShowSystemColour(systemFile, 2));
        } else {
            palette->SetUserColor(QStringLiteral("L*a*b*"), 70, -20, 10, 0, true, true);
        }
        click(child<QWidget>(palette, QStringLiteral("sendColorTo2")));
        QTRY_VERIFY(same(labOf(*panel->getColor()), labOf(*palette->getColor())));
    } else if (way == QLatin1String("adoption")) {
        auto* field = child<variationCanvas>(window, QStringLiteral("vars"));
        const QPoint p = VariationCells::RingPoint(5, 0);
        QTest::mouseMove(field, p);
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, p);
        auto* bubble = child<movingBubble>(window, QStringLiteral("theBubble"));
        QSignalSpy landed(bubble, &movingBubble::AnimationCompleted);
        for (int i = 0; i < 200 && landed.isEmpty(); ++i)
            QMetaObject::invokeMethod(bubble->moveTimer(), "timeout", Qt::DirectConnection);
        QCOMPARE(landed.size(), 1);
    } else if (way == QLatin1String("easy matching")) {
        auto* sample = child<colorSampleCanvas>(panel, QStringLiteral("theSample"));
        QTest::mousePress(sample, Qt::LeftButton, {}, {100, 100});
        QTest::mouseMove(sample, {100, 70});
        QTest::mouseRelease(sample, Qt::LeftButton, {}, {100, 70});
    }
    QVERIFY2(!same(labOf(*panel->getColor()), was), qPrintable(way + QStringLiteral(" left the colour at ") + text(was)));
}

// A list exported into the library as another window does, the duplicate question (if it
// comes) answered as given.
void exportList(const QString& name, const QStringList& lines, SystemsPrompts::DuplicateAnswer answer,
                int* asked = nullptr)
{
    int questions = 0;
    SystemsPrompts::Get().askDuplicate = [&questions, answer](const QString&, const QString&, const QString&) {
        ++questions;
        return answer;
    };
    const auto r = CSFiles::AddListToLibrary(name, lines);
    SystemsPrompts::Get().askDuplicate = {};
    if (asked)
        *asked = questions;
    if (!r.ok)
        qWarning("export of %s: %s", qPrintable(name), qPrintable(r.error));
}

// Takes every system of these names out of the library, enabled or not.
void removeSystems(const QStringList& names)
{
    std::vector<int32_t> positions;
    const auto& library = GroupsManager::xgroups().front().elements;
    for (size_t i = 0; i < library.size(); ++i)
        if (names.contains(library[i].name))
            positions.push_back(int32_t(i));
    QVERIFY(GroupsManager::RemoveSystems(positions).isEmpty());
}

// The library position of a system's file; of a disabled system by its name.
int positionOf(const QString& file, const QString& disabledName = {})
{
    const auto& library = GroupsManager::xgroups().front().elements;
    for (size_t i = 0; i < library.size(); ++i)
        if (disabledName.isEmpty() ? QFileInfo(library[i].bcspath).absoluteFilePath() == QFileInfo(file).absoluteFilePath()
                                   : !library[i].enabled && library[i].name == disabledName)
            return int(i);
    return -1;
}

}

class LibraryFollowTest : public QObject {
    Q_OBJECT
    Program program;
    QStringList messages;

    // Two systems of one name, the second added with "Neu hinzufügen": "name" and "name (2)".
    static std::pair<QString, QString> twins(const QString& name)
    {
        exportList(name, {QStringLiteral("Rot\t50\t60\t40"), QStringLiteral("Grün\t60\t-50\t30")},
                   SystemsPrompts::DuplicateAnswer::Cancel);
        const QString first = CSFiles::ColourSystems()->value(name);
        int asked = 0;
        exportList(name, {QStringLiteral("Hell\t90\t0\t0"), QStringLiteral("Dunkel\t20\t0\t0"), QStringLiteral("Blau\t30\t10\t-50")},
                   SystemsPrompts::DuplicateAnswer::AddNew, &asked);
        const QString second = CSFiles::ColourSystems()->value(name + QStringLiteral(" (2)"));
        if (asked != 1 || first.isEmpty() || second.isEmpty())
            qWarning("no twins of %s", qPrintable(name));
        return {first, second};
    }

private slots:
    void initTestCase() { program.start(messages); }
    void cleanupTestCase() { program.end(); }
    void init() { messages.clear(); }

    // The colour variation's panel on row 1 of a system; then the colour comes another way (or
    // not), and another window exports the system again (the same names, other values),
    // answered "Ersetzen". The panel lists the new colours; only a colour still the row's
    // becomes the row's new colour, and the variation field follows it. The reload clicks
    // nothing: no system or row is chosen.
    void reloadChangesOnlyTheRowsColour_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("followedRow");   // the row whose new colour the panel takes, -1 none
        QTest::newRow("list click") << "list click" << 1;
        QTest::newRow("typing") << "typing" << -1;
        QTest::newRow("pipette") << "pipette" << -1;
        QTest::newRow("hand-over of values") << "hand-over of values" << -1;
        QTest::newRow("hand-over of a row") << "hand-over of a row" << 2;
        QTest::newRow("adoption") << "adoption" << -1;
        QTest::newRow("easy matching") << "easy matching" << -1;
    }
    void reloadChangesOnlyTheRowsColour()
    {
        QFETCH(QString, way);
        QFETCH(int, followedRow);
        const QString name = QStringLiteral("Aa5 ") + way;
        exportList(name, {QStringLiteral("Alt 1\t92\t0\t0"), QStringLiteral("Alt 2\t50\t20\t20"), QStringLiteral("Alt 3\t12\t0\t0")},
                   SystemsPrompts::DuplicateAnswer::Cancel);
        const QString file = CSFiles::ColourSystems()->value(name);
        QVERIFY(!file.isEmpty());
        // Opened anew, so that the window manager activates it: the keys go to its panel.
        closeTool<wndColourVariation>();
        ToolsActions::ToolAction(1);
        auto* variation = wndColourVariation::Existing();
        QVERIFY(variation);
        TAVORIN_ACTIVATE(variation);
        ColorInputPanel* panel = variation->InputPanel();
        auto* field = child<variationCanvas>(variation, QStringLiteral("vars"));
        click(child<QWidget>(panel, QStringLiteral("cvx1")));
        QCOMPARE(panel->ActivePanel(), 1);
        choose(panel, name);
        clickRow(panel->ColourList(), 1);
        QCOMPARE(panel->ColourList()->Text(), QStringLiteral("Alt 2"));

        if (way != QLatin1String("list click"))
            takeColourBy(way, panel, file);
        if (QTest::currentTestFailed())
            return;
        const Lab before = labOf(*panel->getColor());
        QVERIFY(same({field->Labs(0), field->Labs(1), field->Labs(2)}, before));

        QSignalSpy colours(panel, &ColorInputPanel::ColorChanged);
        QSignalSpy systemChosen(panel, &ColorInputPanel::SystemChanged);
        QSignalSpy rowChosen(panel, &ColorInputPanel::SystemcolorSelected);
        const QList<Lab> fresh{{70, 0, 0}, {40, -10, -30}, {20, 10, 10}};
        int asked = 0;
        exportList(name, {QStringLiteral("Alt 1\t70\t0\t0"), QStringLiteral("Alt 2\t40\t-10\t-30"), QStringLiteral("Alt 3\t20\t10\t10")},
                   SystemsPrompts::DuplicateAnswer::Replace, &asked);
        QCOMPARE(asked, 1);
        QCOMPARE(CSFiles::ColourSystems()->value(name), file);

        QCOMPARE(colourNames(panel->ColourList()), (QStringList{"Alt 1", "Alt 2", "Alt 3"}));
        const Lab now = labOf(*panel->getColor());
        const Lab wanted = followedRow >= 0 ? fresh[followedRow] : before;
        QVERIFY2(same(now, wanted), qPrintable(QStringLiteral("panel holds %1, not %2").arg(text(now), text(wanted))));
        QVERIFY2(same({field->Labs(0), field->Labs(1), field->Labs(2)}, wanted),
                 qPrintable(QStringLiteral("variation centre %1").arg(text({field->Labs(0), field->Labs(1), field->Labs(2)}))));
        QCOMPARE(colours.size(), followedRow >= 0 ? 1 : 0);
        QCOMPARE(systemChosen.size(), 0);
        QCOMPARE(rowChosen.size(), 0);
        removeSystems({name});
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
    }

    // The 3D window on a colour chosen by a click, with the harmonies of it shown: another
    // window replaces the system. The list, the scene's selection and the values show the
    // row's new colour, and the harmonies stay on, as no row was clicked.
    void reloadIn3DClicksNothing()
    {
        const QString name = QStringLiteral("Aa9 Raum");
        exportList(name, {QStringLiteral("Alt 1\t92\t0\t0"), QStringLiteral("Alt 2\t50\t20\t20"), QStringLiteral("Alt 3\t12\t0\t0")},
                   SystemsPrompts::DuplicateAnswer::Cancel);
        ToolsActions::ToolAction(7);
        auto* space = wnd3DColourSpace::Existing();
        QVERIFY(space);
        choose(space, name);
        auto* list = child<registeredListBox>(space, QStringLiteral("lstColors"));
        clickRow(list, 1);
        auto* harmonies = child<iButton>(space, QStringLiteral("showhides2"));
        QCOMPARE(harmonies->Value, 0);
        click(harmonies);
        QVERIFY(harmonies->Value != 0);

        exportList(name, {QStringLiteral("Alt 1\t70\t0\t0"), QStringLiteral("Alt 2\t40\t-10\t-30"), QStringLiteral("Alt 3\t20\t10\t10")},
                   SystemsPrompts::DuplicateAnswer::Replace);
        QCOMPARE(colourNames(list), (QStringList{"Alt 1", "Alt 2", "Alt 3"}));
        QCOMPARE(list->ListIndex(), 1);
        QCOMPARE(space->Scene().attributes._3D_System->Index, 1);
        const QString values = child<QLabel>(space, QStringLiteral("lblValues"))->text();
        QVERIFY2(values.startsWith(QStringLiteral("L*a*b*: 40.00  -10.00  -30.00")), qPrintable(values));
        QVERIFY2(harmonies->Value != 0, "the harmonies were switched off");
        closeTool<wndColourHarmony>();
        closeTool<wnd3DColourSpace>();
        removeSystems({name});
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
    }

    // A system of seventeen colours, "Ton 14" (row 13) chosen by a click in a window that shows
    // the system's colours; another window replaces the system ("Ersetzen"). The window follows
    // the chosen colour by its name: where the new colours have one of that name, it shows that
    // row with its new values; where they have none, it highlights no row and its colour stays
    // as it was (the colour values window, which shows only a system's colours, shows none, as
    // when its system goes). Nothing acts as if a row had been clicked.
    void reloadFollowsTheChosenColourByName_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("replacement");
        for (const char* window : {"harmony", "barrier-free", "nearest", "palette", "3D", "values"})
            for (const char* replacement : {"shortened, colour gone", "shortened, colour kept", "colour moved"})
                QTest::newRow(qPrintable(QLatin1String(window) + QStringLiteral(", ") + QLatin1String(replacement)))
                    << QString::fromLatin1(window) << QString::fromLatin1(replacement);
    }
    void reloadFollowsTheChosenColourByName()
    {
        QFETCH(QString, window);
        QFETCH(QString, replacement);
        // Tone i (0 to 16) is "Ton <i+1>", before and after the replacement with other values.
        const auto tone = [](int i, bool replaced) {
            const Lab c = replaced ? Lab{90.0 - 5 * i, 16.0 - 2 * i, i - 10.0} : Lab{10.0 + 5 * i, 2.0 * i - 16, 10.0 - i};
            return QStringLiteral("Ton %1\t%2\t%3\t%4").arg(i + 1, 2, 10, QLatin1Char('0')).arg(c.L).arg(c.a).arg(c.b);
        };
        QStringList lines, fresh;
        for (int i = 0; i < 17; ++i)
            lines << tone(i, false);
        int row = -1;   // "Ton 14"'s row in the new colours
        if (replacement == QLatin1String("shortened, colour gone")) {
            for (int i = 1; i <= 5; ++i)
                fresh << QStringLiteral("Neu %1\t%2\t0\t0").arg(i).arg(15 * i);
        } else if (replacement == QLatin1String("shortened, colour kept")) {
            for (int i = 6; i < 17; ++i)
                fresh << tone(i, true);
            row = 7;
        } else {
            // The same tones the other way round: row 13 holds "Ton 04" now.
            for (int i = 16; i >= 0; --i)
                fresh << tone(i, true);
            row = 3;
        }
        const QString name = QStringLiteral("Ab1 ") + QLatin1String(QTest::currentDataTag());
        exportList(name, lines, SystemsPrompts::DuplicateAnswer::Cancel);
        QVERIFY(CSFiles::ColourSystems()->contains(name));

        ColorInputPanel* panel = nullptr;
        QWidget* shown = nullptr;
        if (window == QLatin1String("harmony")) {
            ToolsActions::ToolAction(9);
            shown = wndColourHarmony::Existing();
            panel = wndColourHarmony::Existing()->InputPanel();
        } else if (window == QLatin1String("barrier-free")) {
            ToolsActions::ToolAction(4);
            shown = wndBarrierfreeColours::Existing();
            panel = wndBarrierfreeColours::Existing()->InputPanel();
        } else if (window == QLatin1String("nearest")) {
            ToolsActions::ToolAction(5);
            shown = wndNextColours::Existing();
            panel = wndNextColours::Existing()->InputPanel();
        } else if (window == QLatin1String("palette")) {
            panel = openPalettePicker();
            shown = panel;
        } else if (window == QLatin1String("3D")) {
            ToolsActions::ToolAction(7);
            shown = wnd3DColourSpace::Existing();
        } else {
            ToolsActions::ToolAction(0);
            shown = wndColourValues::Existing();
        }
        QVERIFY(shown);
        registeredListBox* list = nullptr;
        if (panel) {
            click(child<QWidget>(panel, QStringLiteral("cvx1")));
            QCOMPARE(panel->ActivePanel(), 1);
            choose(panel, name);
            list = panel->ColourList();
        } else {
            choose(shown, name);
            list = child<registeredListBox>(shown, QStringLiteral("lstColors"));
        }
        clickRow(list, 13);
        QCOMPARE(list->Text(), QStringLiteral("Ton 14"));
        // The values a window shows: its panel's colour, or the L*a*b* line of its values.
        const auto labLine = [](const Lab& c) {
            return QStringLiteral("L*a*b*: ") + NumberText::Format(c.L, u"###.00") + QStringLiteral("  ")
                   + NumberText::Format(c.a, u"-###.00") + QStringLiteral("  ") + NumberText::Format(c.b, u"-###.00");
        };
        QLabel* values = panel ? nullptr
                                : child<QLabel>(shown, QLatin1String(window == QLatin1String("3D") ? "lblValues" : "lblFieldValues0"));
        const Lab before{75, 10, -3};
        if (panel)
            QVERIFY2(same(labOf(*panel->getColor()), before), qPrintable(text(labOf(*panel->getColor()))));
        else
            QVERIFY2(values->text().startsWith(labLine(before)), qPrintable(values->text()));

        QSignalSpy listChanges(list, &registeredListBox::Change);
        std::unique_ptr<QSignalSpy> colours, systemChosen, rowChosen;
        if (panel) {
            colours = std::make_unique<QSignalSpy>(panel, &ColorInputPanel::ColorChanged);
            systemChosen = std::make_unique<QSignalSpy>(panel, &ColorInputPanel::SystemChanged);
            rowChosen = std::make_unique<QSignalSpy>(panel, &ColorInputPanel::SystemcolorSelected);
        }
        int asked = 0;
        exportList(name, fresh, SystemsPrompts::DuplicateAnswer::Replace, &asked);
        QCOMPARE(asked, 1);

        QStringList names;
        for (const QString& line : std::as_const(fresh))
            names << line.section(u'\t', 0, 0);
        QCOMPARE(colourNames(list), names);
        const Lab wanted = row >= 0 ? Lab{25, -10, 3} : before;
        if (panel) {
            const Lab now = labOf(*panel->getColor());
            QVERIFY2(same(now, wanted), qPrintable(QStringLiteral("the panel holds %1, not %2 (row %3 highlighted)")
                                                       .arg(text(now), text(wanted)).arg(list->ListIndex())));
            QCOMPARE(list->ListIndex(), row);
            QCOMPARE(colours->size(), row >= 0 ? 1 : 0);
            // No system is chosen: a colour left as its values is named by their group only.
            QCOMPARE(systemChosen->size(), row >= 0 ? 0 : 1);
            if (row < 0)
                QCOMPARE(systemChosen->first().value(0).toString(), QStringLiteral("L*a*b*"));
            QCOMPARE(rowChosen->size(), 0);
            // The window's own colour is the panel's.
            if (auto* harmony = qobject_cast<wndColourHarmony*>(shown))
                QVERIFY2(same(labOf(*harmony->session.initColor), wanted), qPrintable(text(labOf(*harmony->session.initColor))));
            if (auto* barrier = qobject_cast<wndBarrierfreeColours*>(shown))
                QVERIFY2(same(labOf(*barrier->theColor), wanted), qPrintable(text(labOf(*barrier->theColor))));
        } else {
            // The colour values window shows no colour where its colour went.
            const bool noColour = row < 0 && window == QLatin1String("values");
            QVERIFY2(noColour ? values->text().isEmpty() : values->text().startsWith(labLine(wanted)),
                     qPrintable(QStringLiteral("%1 (row %2 highlighted)").arg(values->text()).arg(list->ListIndex())));
            QCOMPARE(list->ListIndex(), row);
            if (auto* space = qobject_cast<wnd3DColourSpace*>(shown))
                QCOMPARE(space->Scene().attributes._3D_System->Index, row);
        }
        QCOMPARE(listChanges.size(), 0);
        if (window != QLatin1String("palette"))
            shown->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        removeSystems({name});
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
    }

    // A colour that leaves its list row another way than by typing (the pipette, easy matching,
    // a colour handed over or adopted) takes the row's highlight with it, as typed values do: a
    // real click on that row then makes it the panel's colour again. In both panels of the
    // colour comparison, and in the colour variation's, which takes hand-overs and adoptions.
    void aRowLeftByItsColourIsChosenAgainByAClick_data()
    {
        QTest::addColumn<QString>("panelOf");
        QTest::addColumn<QString>("way");
        for (const char* panel : {"Farbvergleich links", "Farbvergleich rechts"})
            for (const char* way : {"pipette", "easy matching"})
                QTest::newRow(qPrintable(QLatin1String(panel) + QStringLiteral(", ") + QLatin1String(way)))
                    << QString::fromLatin1(panel) << QString::fromLatin1(way);
        for (const char* way : {"hand-over of values", "adoption"})
            QTest::newRow(qPrintable(QStringLiteral("Farbvariation, ") + QLatin1String(way))) << "Farbvariation" << QString::fromLatin1(way);
    }
    void aRowLeftByItsColourIsChosenAgainByAClick()
    {
        QFETCH(QString, panelOf);
        QFETCH(QString, way);
        const QString name = QStringLiteral("Ab2 ") + QLatin1String(QTest::currentDataTag());
        exportList(name, {QStringLiteral("Alt 1\t92\t0\t0"), QStringLiteral("Alt 2\t50\t20\t20"), QStringLiteral("Alt 3\t12\t0\t0")},
                   SystemsPrompts::DuplicateAnswer::Cancel);
        QVERIFY(CSFiles::ColourSystems()->contains(name));
        // The window alone beside the palette, so that no other window lies over it where it is clicked.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != wndTools::Existing())
                top->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ColorInputPanel* panel = nullptr;
        if (panelOf.startsWith(QLatin1String("Farbvergleich"))) {
            ToolsActions::ToolAction(3);
            auto* difference = wndColourDifference::Existing();
            QVERIFY(difference);
            panel = panelOf.endsWith(QLatin1String("links")) ? difference->Source() : difference->Target();
        } else {
            ToolsActions::ToolAction(1);
            QVERIFY(wndColourVariation::Existing());
            panel = wndColourVariation::Existing()->InputPanel();
        }
        TAVORIN_ACTIVATE(panel->window());
        click(child<QWidget>(panel, QStringLiteral("cvx1")));
        choose(panel, name);
        registeredListBox* list = panel->ColourList();
        clickRow(list, 1);
        QCOMPARE(list->Text(), QStringLiteral("Alt 2"));

        takeColourBy(way, panel);
        if (QTest::currentTestFailed())
            return;
        const int highlighted = list->ListIndex();
        // Back to the list, and a click on the row the colour came from.
        click(child<QWidget>(panel, QStringLiteral("cvx1")));
        QCOMPARE(panel->ActivePanel(), 1);
        QSignalSpy colours(panel, &ColorInputPanel::ColorChanged);
        TAVORIN_ACTIVATE(panel->window());
        const QModelIndex row = list->model()->index(1, 0);
        list->scrollTo(row);
        QVERIFY(WindowActivation::ClickAt(list->viewport()->mapToGlobal(list->visualRect(row).center())));
        const Lab rows{50, 20, 20};
        QTRY_VERIFY2_WITH_TIMEOUT(same(labOf(*panel->getColor()), rows),
                                  qPrintable(QStringLiteral("a click on row 1 left the colour at %1 (row %2 was still highlighted)")
                                                 .arg(text(labOf(*panel->getColor()))).arg(highlighted)),
                                  20000);
        QCOMPARE(highlighted, -1);
        QCOMPARE(list->ListIndex(), 1);
        QCOMPARE(colours.size(), 1);
        removeSystems({name});
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
    }

    // Barrier-free colours with its source colour on a row of one system and another system
    // chosen for comparison: a replacement of the source's system brings the row's new colour,
    // and the comparison system stays the one the user chose, in the results and the report.
    void barrierFreeComparisonStaysWhenTheSourceIsReplaced()
    {
        const QString name = QStringLiteral("Aa6 Alt");
        exportList(name, {QStringLiteral("Alt 1\t92\t0\t0"), QStringLiteral("Alt 2\t50\t20\t20")},
                   SystemsPrompts::DuplicateAnswer::Cancel);
        const QString file = CSFiles::ColourSystems()->value(name);
        ToolsActions::ToolAction(4);
        auto* barrier = wndBarrierfreeColours::Existing();
        QVERIFY(barrier);
        ColorInputPanel* source = barrier->InputPanel();
        click(child<QWidget>(source, QStringLiteral("cvx1")));
        choose(source, name);
        clickRow(source->ColourList(), 1);
        auto* systems = child<registeredListBox>(barrier, QStringLiteral("lstSystems"));
        QCOMPARE(barrier->LoadedSystem(), name);   // the source's system, as it was picked
        const QString atlas = QStringLiteral("CIELAB Atlas");
        clickRow(systems, colourNames(systems).indexOf(atlas));
        QCOMPARE(barrier->LoadedSystem(), atlas);

        exportList(name, {QStringLiteral("Alt 1\t70\t0\t0"), QStringLiteral("Alt 2\t40\t-10\t-30")},
                   SystemsPrompts::DuplicateAnswer::Replace);
        QVERIFY(same(labOf(*barrier->theColor), {40, -10, -30}));
        QCOMPARE(barrier->LoadedSystem(), atlas);
        QCOMPARE(systems->Text(), atlas);
        auto* results = child<registeredListBox>(barrier, QStringLiteral("lstResults"));
        QVERIFY(results->rowCount() > 0);
        const double ys = barrier->theColor->getContrast();
        for (int r = 0; r < results->rowCount(); r += 7) {
            CompleteColor t;
            t.SetTo(ColorSetKind::Lab, NumberText::Val(results->Cell(r, 3)), NumberText::Val(results->Cell(r, 4)),
                    NumberText::Val(results->Cell(r, 5)), QString());
            QCOMPARE(results->Cell(r, 1), NumberText::Format(t.DINContrast(ys), u"0.0"));
        }
        const QStringList report = barrier->ReportData().lines;
        QVERIFY2(report.contains(QStringLiteral("Vergleichs-Farbsystem: ") + atlas), qPrintable(report.join(u'\n')));
        QVERIFY2(report.contains(QStringLiteral("Farbe: Alt 2")), qPrintable(report.join(u'\n')));
        removeSystems({name});
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
    }

    // Two systems of one name; the barrier-free window compares with one of them, chosen by a
    // click, and the palette's picker shows a colour of it. When that system is removed or
    // switched off, its twin takes the name, but neither window takes the twin for it: both
    // show no system. When it comes back ("Aktiviert") while they show the twin, the twin
    // is "(2)" again and they stay on it; a colour the picker sends on is the twin's.
    void twinsKeepWindowsOnTheirFiles_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("remove") << "remove";
        QTest::newRow("disable") << "disable";
        QTest::newRow("enable") << "enable";
    }
    void twinsKeepWindowsOnTheirFiles()
    {
        QFETCH(QString, change);
        const QString name = QStringLiteral("Aa7 Doppel ") + change;
        const auto [first, second] = twins(name);
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        if (change == QLatin1String("enable")) {
            QVERIFY(GroupsManager::EnableSystems({positionOf(first)}, false).isEmpty());
            QCOMPARE(CSFiles::ColourSystems()->value(name), second);
        }
        // The windows show the system that is "name" now (the twin, when the first is off).
        const QString shown = CSFiles::ColourSystems()->value(name);
        ToolsActions::ToolAction(4);
        auto* barrier = wndBarrierfreeColours::Existing();
        QVERIFY(barrier);
        auto* systems = child<registeredListBox>(barrier, QStringLiteral("lstSystems"));
        clickRow(systems, colourNames(systems).indexOf(name));
        QCOMPARE(barrier->LoadedSystem(), name);
        const int results = child<registeredListBox>(barrier, QStringLiteral("lstResults"))->rowCount();
        ColorInputPanel* palette = openPalettePicker();
        QVERIFY(palette);
        click(child<QWidget>(palette, QStringLiteral("cvx1")));
        choose(palette, name);
        clickRow(palette->ColourList(), 0);
        QCOMPARE(palette->SystemFile(), shown);
        const QStringList listed = colourNames(palette->ColourList());

        if (change == QLatin1String("remove"))
            QVERIFY(GroupsManager::RemoveSystems({positionOf(first)}).isEmpty());
        else if (change == QLatin1String("disable"))
            QVERIFY(GroupsManager::EnableSystems({positionOf(first)}, false).isEmpty());
        else
            QVERIFY(GroupsManager::EnableSystems({positionOf(first, name)}, true).isEmpty());

        if (change == QLatin1String("enable")) {
            // The twin under its name again, in both windows, with its colours.
            const QString twin = name + QStringLiteral(" (2)");
            QCOMPARE(CSFiles::ColourSystems()->value(twin), second);
            QCOMPARE(barrier->LoadedSystem(), twin);
            QCOMPARE(systems->Text(), twin);
            QCOMPARE(child<registeredListBox>(barrier, QStringLiteral("lstResults"))->rowCount(), results);
            QCOMPARE(palette->SystemFile(), second);
            QCOMPARE(popup(palette)->currentText(), twin);
            QCOMPARE(colourNames(palette->ColourList()), listed);
            QCOMPARE(palette->SystemName, twin);
            // A colour of it sent on is a colour of the twin.
            ToolsActions::ToolAction(9);
            auto* harmony = wndColourHarmony::Existing();
            QVERIFY(harmony);
            clickRow(palette->ColourList(), 2);
            click(child<QWidget>(palette, QStringLiteral("sendColorTo1")));
            QTRY_COMPARE(harmony->InputPanel()->SystemFile(), second);
            QCOMPARE(harmony->InputPanel()->ColourRow(), 2);
            QCOMPARE(colourNames(harmony->InputPanel()->ColourList()), listed);
            closeTool<wndColourHarmony>();
        } else {
            // The twin is "name" now; the windows show no system rather than it.
            QCOMPARE(CSFiles::ColourSystems()->value(name), second);
            QCOMPARE(barrier->LoadedSystem(), QString());
            QCOMPARE(systems->ListIndex(), -1);
            QCOMPARE(child<registeredListBox>(barrier, QStringLiteral("lstResults"))->rowCount(), 0);
            QCOMPARE(palette->SystemFile(), QString());
            QCOMPARE(popup(palette)->currentIndex(), -1);
            QCOMPARE(palette->ColourList()->rowCount(), 0);
        }
        closeTool<wndBarrierfreeColours>();
        removeSystems({name});
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
    }

    // A list exported under the name a system of a shared name is shown by ("Name (2)") meets
    // that system: the user is asked. "Ersetzen" puts the new colours in its place, so the
    // windows showing it show them; "Neu hinzufügen" adds another system and the windows stay
    // on theirs, under the name it has now; "Abbrechen" changes nothing.
    void exportUnderATwinsShownName_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Ersetzen") << int(SystemsPrompts::DuplicateAnswer::Replace);
        QTest::newRow("Neu hinzufügen") << int(SystemsPrompts::DuplicateAnswer::AddNew);
        QTest::newRow("Abbrechen") << int(SystemsPrompts::DuplicateAnswer::Cancel);
    }
    void exportUnderATwinsShownName()
    {
        QFETCH(int, answer);
        const QString name = QStringLiteral("Aa8 Tafel %1").arg(answer);
        const QString twin = name + QStringLiteral(" (2)");
        const auto [first, second] = twins(name);
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        ToolsActions::ToolAction(0);
        ToolsActions::ToolAction(4);
        ToolsActions::ToolAction(5);
        auto* values = wndColourValues::Existing();
        auto* barrier = wndBarrierfreeColours::Existing();
        auto* nearest = wndNextColours::Existing();
        QVERIFY(values && barrier && nearest);
        choose(values, twin);
        auto* valuesList = child<registeredListBox>(values, QStringLiteral("lstColors"));
        clickRow(valuesList, 2);
        auto* systems = child<registeredListBox>(barrier, QStringLiteral("lstSystems"));
        clickRow(systems, colourNames(systems).indexOf(twin));
        QCOMPARE(barrier->LoadedSystem(), twin);
        auto* input = child<ColorInputPanel>(nearest, QStringLiteral("inputColor"));
        input->SetActivePanel(1);
        QVERIFY(input->ShowSystemColour(second, 2));

        int asked = 0;
        const auto a = SystemsPrompts::DuplicateAnswer(answer);
        exportList(twin, {QStringLiteral("Neu 1\t70\t0\t0"), QStringLiteral("Neu 2\t40\t-10\t-30")}, a, &asked);
        QCOMPARE(asked, 1);
        const bool replaced = a == SystemsPrompts::DuplicateAnswer::Replace;
        const bool added = a == SystemsPrompts::DuplicateAnswer::AddNew;
        // The first twin keeps its name, and the second twin its file.
        QCOMPARE(CSFiles::ColourSystems()->value(name), first);
        const QString nowCalled = added ? name + QStringLiteral(" (3)") : twin;
        QCOMPARE(CSFiles::ColourSystems()->value(nowCalled), second);
        if (added)
            QVERIFY(!CSFiles::ColourSystems()->value(twin).isEmpty());
        const QStringList colours = replaced ? QStringList{"Neu 1", "Neu 2"} : QStringList{"Hell", "Dunkel", "Blau"};
        const int row = replaced ? -1 : 2;   // "Blau" is not among the new colours
        QCOMPARE(popup(values)->currentText(), nowCalled);
        QCOMPARE(colourNames(valuesList), colours);
        QCOMPARE(valuesList->ListIndex(), row);
        QCOMPARE(barrier->LoadedSystem(), nowCalled);
        QCOMPARE(systems->Text(), nowCalled);
        QCOMPARE(input->SystemFile(), second);
        QCOMPARE(popup(input)->currentText(), nowCalled);
        QCOMPARE(colourNames(input->ColourList()), colours);
        QCOMPARE(input->ColourRow(), row);
        removeSystems({name, twin});
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
    }
};

QTEST_MAIN(LibraryFollowTest)
#include "LibraryFollow_test.moc"
