// Hand-overs between open tool windows after the library changed under them: a system that
// sorts first is added and another removed while the receiving windows are open, and then
// each hand-over is done by a click. The receiver must show the sender's system (by its file)
// and colour, and its popup must list the library as it is now.
#include "OpenToolWindows.h"
#include "../support/WindowActivation.h"
#include "app/ToolsActions.h"
#include "app/wndTools.h"
#include "colour/ColorKinds.h"
#include "colour/CompleteColor.h"
#include "controls/doubleEditField.h"
#include "controls/iButton.h"
#include "controls/pick/registeredListBox.h"
#include "harmony/ui/wndColourHarmony.h"
#include "inputpanel/ColorInputPanel.h"
#include "nearest/ui/NextControl.h"
#include "platform/shell/ToolRegistry.h"
#include "platform/text/NumberText.h"
#include "space3d/ui/wnd3DColourSpace.h"
#include "systems/BcsFile.h"
#include "systems/GroupsManager.h"
#include "systems/ListToLibrary.h"
#include "systems/SystemsLibrary.h"
#include "systems/SystemsPrompts.h"
#include "tools/barrierfree/ui/wndBarrierfreeColours.h"
#include "tools/difference/wndColourDifference.h"
#include "tools/nearest/wndNextColours.h"
#include "tools/range/RangeListModel.h"
#include "tools/range/ui/wndColourRange.h"
#include "tools/values/wndColourValues.h"
#include "tools/variation/ui/wndColourVariation.h"

#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace OpenToolWindows;

namespace {

const QString A24 = QStringLiteral("Referenztafel A24");
const QString D24 = QStringLiteral("Referenztafel D24");

void doubleClickRow(QAbstractItemView* list, int row)
{
    const QRect r = list->visualRect(list->model()->index(row, 0));
    list->scrollTo(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    Q_UNUSED(r);
}

// The colour a tool should open with: a row of a system file, or (row -1) these L*a*b* values
// in the value fields.
struct Chosen {
    QString file;
    int row = -1;
    double L = 0, a = 0, b = 0;
};

// The panel shows the chosen colour: its system and row in the colour-system section, or its
// values in the value fields; the colour it holds is the one its fields show, and the system it
// names (in the reports) is the colour's: the system of its row, else "L*a*b*".
void showsChosen(ColorInputPanel* panel, const Chosen& c, const char* what)
{
    QVERIFY2(panel, what);
    const QString system = c.row >= 0 ? SystemsLibrary::NameOfFile(c.file) : QStringLiteral("L*a*b*");
    QVERIFY2(panel->SystemName == system, qPrintable(QString::fromLatin1(what) + QStringLiteral(" names ") + panel->SystemName));
    if (c.row >= 0) {
        QVERIFY2(panel->ActivePanel() == 1, what);
        QVERIFY2(panel->SystemFile() == c.file, qPrintable(QString::fromLatin1(what) + u' ' + panel->CLFName()));
        QVERIFY2(panel->ColourRow() == c.row, qPrintable(QString::fromLatin1(what) + QStringLiteral(" row %1").arg(panel->ColourRow())));
    } else {
        QVERIFY2(panel->ActivePanel() == 0, qPrintable(QString::fromLatin1(what) + QStringLiteral(" section %1, row %2 of %3")
                                                             .arg(panel->ActivePanel()).arg(panel->ColourRow()).arg(panel->CLFName())));
        const double want[3] = {c.L, c.a, c.b};
        for (int i = 0; i < 3; ++i) {
            auto* field = child<doubleEditField>(panel, QStringLiteral("efLab%1").arg(i));
            QVERIFY2(std::abs(field->doubleValue() - want[i]) < 0.006,
                     qPrintable(QString::fromLatin1(what) + QStringLiteral(": field %1 shows %2").arg(i).arg(field->text())));
        }
    }
    const CompleteColor* colour = panel->getColor();
    const double held[3] = {colour->L(), colour->a, colour->b};
    for (int i = 0; i < 3; ++i) {
        auto* field = child<doubleEditField>(panel, QStringLiteral("efLab%1").arg(i));
        QVERIFY2(std::abs(field->doubleValue() - held[i]) < 0.006,
                 qPrintable(QString::fromLatin1(what) + QStringLiteral(": holds %1, field %2 shows %3").arg(held[i]).arg(i).arg(field->text())));
    }
}

}

class HandOverTest : public QObject {
    Q_OBJECT
    Program program;
    QStringList messages;
    int exports = 0;
    QString removable = QStringLiteral("CSS Farbnamen");

    // The library changes under the open windows: a system that sorts first comes in, and
    // the one added last time (or a shipped one) goes.
    void changeLibrary()
    {
        const QString name = QStringLiteral("Aaa Übergabe %1").arg(++exports);
        const auto r = CSFiles::AddListToLibrary(name, {QStringLiteral("Rot\t50\t60\t40"), QStringLiteral("Blau\t30\t10\t-50")});
        QVERIFY2(r.ok, qPrintable(r.error));
        const auto& lib = GroupsManager::xgroups().front().elements;
        int position = -1;
        for (size_t i = 0; i < lib.size(); ++i)
            if (lib[i].name == removable)
                position = int(i);
        QVERIFY2(position >= 0, qPrintable(removable));
        QVERIFY(GroupsManager::RemoveSystems({position}).isEmpty());
        removable = name;
        QVERIFY(CSFiles::ColourSystems()->contains(name));
    }
    // Every open window's popup lists the library as it is now.
    void checkPopupsFollow()
    {
        QStringList names = CSFiles::ColourSystems()->keys();
        std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        for (QWidget* w : {static_cast<QWidget*>(wnd3DColourSpace::Existing()),
                           static_cast<QWidget*>(wndColourValues::Existing()),
                           static_cast<QWidget*>(wndColourRange::Existing())}) {
            if (!w)
                continue;
            QStringList shown;
            for (int i = 0; i < popup(w)->count(); ++i)
                shown << popup(w)->itemText(i);
            QCOMPARE(shown, names);
        }
    }
    // Takes the named systems out of the library (enabled or not).
    static void removeSystems(const QStringList& names)
    {
        std::vector<int32_t> positions;
        const auto& library = GroupsManager::xgroups().front().elements;
        for (size_t i = 0; i < library.size(); ++i)
            if (names.contains(library[i].name))
                positions.push_back(int32_t(i));
        QCOMPARE(int(positions.size()), names.size());
        QVERIFY(GroupsManager::RemoveSystems(positions).isEmpty());
    }
    static void openReceivers()
    {
        for (int tool : {7, 0, 8, 9})
            ToolsActions::ToolAction(tool);
        QVERIFY(wnd3DColourSpace::Existing() && wndColourValues::Existing() && wndColourRange::Existing()
                && wndColourHarmony::Existing());
    }
    static void shows(QWidget* w, const QString& system, int row, const char* what)
    {
        QVERIFY2(w, what);
        QTRY_COMPARE(popup(w)->currentText(), system);
        auto* list = child<registeredListBox>(w, QStringLiteral("lstColors"));
        QVERIFY2(list, what);
        QCOMPARE(list->ListIndex(), row);
    }

private slots:
    void initTestCase() { program.start(messages); }
    void cleanupTestCase() { program.end(); }
    void init()
    {
        messages.clear();
        openReceivers();
    }

    void handOver_data()
    {
        QTest::addColumn<QString>("path");
        for (const char* p : {"range > 3D", "range > values", "values > 3D", "3D > values", "3D > harmony", "3D > range",
                              "harmony > 3D", "harmony > 3D follow-up"})
            QTest::newRow(p) << QString::fromLatin1(p);
    }
    void handOver()
    {
        QFETCH(QString, path);
        auto* space = wnd3DColourSpace::Existing();
        auto* values = wndColourValues::Existing();
        auto* range = wndColourRange::Existing();
        auto* harmony = wndColourHarmony::Existing();
        // The senders show their system before the library changes.
        choose(range, A24);
        choose(values, A24);
        choose(space, A24);
        harmony->InputPanel()->ShowSystemColour(CSFiles::ColourSystems()->value(A24), 2);
        // The receivers show another system, so that taking the sender's is seen.
        if (path.endsWith(QLatin1String("> 3D")) || path.endsWith(QLatin1String("follow-up")))
            choose(space, D24);
        if (path.endsWith(QLatin1String("> values")))
            choose(values, D24);
        if (path.endsWith(QLatin1String("> range")))
            choose(range, D24);
        changeLibrary();
        checkPopupsFollow();
        if (path == QLatin1String("range > 3D")) {
            click(child<iButton>(range, QStringLiteral("to3D")));
            QTRY_COMPARE(popup(space)->currentText(), A24);
        } else if (path == QLatin1String("range > values")) {
            auto* list = child<QTableView>(range, QStringLiteral("lstRange"));
            const QString name = range->ListModel()->Cell(1, RangeListModel::Name);
            doubleClickRow(list, 1);
            QTRY_COMPARE(popup(values)->currentText(), A24);
            auto* colours = child<registeredListBox>(values, QStringLiteral("lstColors"));
            QCOMPARE(colours->Cell(colours->ListIndex(), 0), name);
        } else if (path == QLatin1String("values > 3D")) {
            child<registeredListBox>(values, QStringLiteral("lstColors"))->setListIndex(3);
            click(child<iButton>(values, QStringLiteral("extensions1")));
            shows(space, A24, 3, "3D window");
        } else if (path == QLatin1String("3D > values")) {
            auto* list = child<registeredListBox>(space, QStringLiteral("lstColors"));
            doubleClickRow(list, 4);
            shows(values, A24, 4, "values window");
        } else if (path == QLatin1String("3D > harmony")) {
            child<registeredListBox>(space, QStringLiteral("lstColors"))->setListIndex(5);
            // The harmonies toggle computes the selected colour's harmonies in the harmony window.
            auto* toggle = child<iButton>(space, QStringLiteral("showhides2"));
            if (toggle->Value != 0)
                click(toggle);
            click(toggle);
            ColorInputPanel* panel = harmony->InputPanel();
            QTRY_COMPARE(popup(panel)->currentText(), A24);
            QCOMPARE(panel->ColourRow(), 5);
            QVERIFY(harmony->session.initColor);
            const auto& row = child<registeredListBox>(space, QStringLiteral("lstColors"))->ColourRows()[5];
            QCOMPARE(qRound(harmony->session.initColor->L() * 100), qRound(double(row.L) * 100));
        } else if (path == QLatin1String("3D > range")) {
            // The range shown without a range of this system asks the range tool to take it.
            auto* colours = child<iButton>(space, QStringLiteral("showhides0"));
            if (colours->Value == 0)
                click(colours);
            auto* toggle = child<iButton>(space, QStringLiteral("showhides3"));
            if (toggle->Value != 0)
                click(toggle);
            click(toggle);
            QTRY_COMPARE(popup(range)->currentText(), A24);
        } else if (path.startsWith(QLatin1String("harmony > 3D"))) {
            harmony->InputPanel()->ShowSystemColour(CSFiles::ColourSystems()->value(A24), 6);
            click(child<iButton>(harmony, QStringLiteral("go3D")));
            shows(space, A24, 6, "3D window");
            QCOMPARE(CSFiles::ColourSystems()->value(A24), space->HarmoniesSystemFile());
            if (path.endsWith(QLatin1String("follow-up"))) {
                // Later steps of the harmony still reach the 3D view: its harmonies stay on
                // this system's colour.
                changeLibrary();
                harmony->InputPanel()->ColourList()->setListIndex(8);
                shows(space, A24, 8, "3D window after a follow-up");
                QCOMPARE(space->HarmoniesSystemFile(), CSFiles::ColourSystems()->value(A24));
            }
        }
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
    }

    // A system replaced while windows show it (an export or a BCS import answered "Ersetzen"):
    // every window and input panel lists its new colours, keeping its colour by its name where
    // the new system still has it ("Mittel", with other values) and choosing no row where not,
    // and hand-overs and reports carry the new colours. The old system has three colours, the
    // new one two.
    void replacedSystemShowsItsNewColours_data()
    {
        QTest::addColumn<bool>("byImport");
        QTest::newRow("export") << false;
        QTest::newRow("BCS import") << true;
    }
    void replacedSystemShowsItsNewColours()
    {
        QFETCH(bool, byImport);
        const QString name = QStringLiteral("Aaa Ersatz %1").arg(byImport ? 2 : 1);
        const auto made = CSFiles::AddListToLibrary(name, {QStringLiteral("Alt Hell\t92\t0\t0"),
                                                           QStringLiteral("Mittel\t50\t20\t20"),
                                                           QStringLiteral("Alt Dunkel\t12\t0\t0")});
        QVERIFY2(made.ok, qPrintable(made.error));
        const QString file = CSFiles::ColourSystems()->value(name);
        QVERIFY(!file.isEmpty());

        for (int tool : {4, 5})
            ToolsActions::ToolAction(tool);
        auto* space = wnd3DColourSpace::Existing();
        auto* values = wndColourValues::Existing();
        auto* range = wndColourRange::Existing();
        auto* harmony = wndColourHarmony::Existing();
        auto* barrier = wndBarrierfreeColours::Existing();
        QVERIFY(barrier);
        ColorInputPanel* palette = openPalettePicker();
        QVERIFY(palette);
        palette->SetActivePanel(1);

        auto* valuesList = child<registeredListBox>(values, QStringLiteral("lstColors"));
        auto* spaceList = child<registeredListBox>(space, QStringLiteral("lstColors"));
        auto* barrierSystems = child<registeredListBox>(barrier, QStringLiteral("lstSystems"));
        choose(values, name);
        valuesList->setListIndex(2);                 // gone in the new system: the first
        choose(space, name);
        spaceList->setListIndex(1);                  // kept
        choose(range, name);
        auto* rangeList = child<QTableView>(range, QStringLiteral("lstRange"));
        auto rangeRowOf = [range](int position) {
            for (int r = 0; r < range->ListModel()->rowCount(); ++r)
                if (range->ListModel()->PositionOf(r) == position)
                    return r;
            return -1;
        };
        rangeList->selectRow(rangeRowOf(1));         // kept
        QVERIFY(harmony->InputPanel()->ShowSystemColour(file, 1));
        QVERIFY(palette->ShowSystemColour(file, 2));
        barrier->InputPanel()->SetActivePanel(1);
        QVERIFY(barrier->InputPanel()->ShowSystemColour(file, 2));
        barrierSystems->setListIndex(colourNames(barrierSystems).indexOf(name));
        QCOMPARE(barrier->LoadedSystem(), name);
        auto* nearest = wndNextColours::Existing();
        QVERIFY(nearest);
        auto* groups = child<QComboBox>(nearest, QStringLiteral("pmGroups"));
        groups->setCurrentIndex(groups->findText(QStringLiteral("Farbsysteme")));
        auto* targets = child<registeredListBox>(nearest, QStringLiteral("targetList"));
        targets->setListIndex(colourNames(targets).indexOf(name));
        const auto& found = child<NextControl>(nearest, QStringLiteral("NextCenter"))->Results().NextResults;
        const auto among = [](const QString& label, const QStringList& names) {
            return std::any_of(names.begin(), names.end(), [&label](const QString& n) { return label.startsWith(n); });
        };
        QVERIFY2(among(found[0].ColorLabel, {"Alt Hell", "Mittel", "Alt Dunkel"}), qPrintable(found[0].ColorLabel));
        QCOMPARE(colourNames(valuesList).size(), 3);

        int asked = 0;
        SystemsPrompts::Get().askDuplicate = [&asked](const QString&, const QString&, const QString&) {
            ++asked;
            return SystemsPrompts::DuplicateAnswer::Replace;
        };
        const std::vector<BcsFile::Record> fresh{{QStringLiteral("Neu Hell"), 95, 0, 0},
                                                 {QStringLiteral("Mittel"), 10, 0, 0}};
        if (byImport) {
            const QString in = program.folder->root + QStringLiteral("/in/") + name + QStringLiteral(".bcs");
            QDir().mkpath(QFileInfo(in).absolutePath());
            QVERIFY(BcsFile::WriteFile(in, QStringLiteral("clf"), name, 2, fresh));
            QCOMPARE(GroupsManager::AddBCSToLibrary(in), GroupsManager::AddResult::Replaced);
            GroupsManager::SaveGroups();
        } else {
            const auto r = CSFiles::AddListToLibrary(name, {QStringLiteral("Neu Hell\t95\t0\t0"),
                                                            QStringLiteral("Mittel\t10\t0\t0")});
            QVERIFY2(r.ok, qPrintable(r.error));
        }
        SystemsPrompts::Get().askDuplicate = {};
        QCOMPARE(asked, 1);
        QCOMPARE(CSFiles::ColourSystems()->value(name), file);

        const QStringList now{QStringLiteral("Neu Hell"), QStringLiteral("Mittel")};
        // Colour values: its colour went, so no colour.
        QCOMPARE(colourNames(valuesList), now);
        QCOMPARE(valuesList->ListIndex(), -1);
        QVERIFY2(child<QLabel>(values, QStringLiteral("lblFieldValues0"))->text().isEmpty(),
                 qPrintable(child<QLabel>(values, QStringLiteral("lblFieldValues0"))->text()));
        // 3D: the list and the scene, the colour kept.
        QCOMPARE(colourNames(spaceList), now);
        QCOMPARE(spaceList->ListIndex(), 1);
        QCOMPARE(space->Scene().attributes._3D_System->Colours.size(), size_t(2));
        // Range: the list and the report's lines.
        QStringList ranged;
        for (int r = 0; r < range->ListModel()->rowCount(); ++r)
            ranged << range->ListModel()->Cell(r, RangeListModel::Name);
        ranged.sort();
        QCOMPARE(ranged, QStringList({QStringLiteral("Mittel"), QStringLiteral("Neu Hell")}));
        QCOMPARE(rangeList->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(rangeList->selectionModel()->selectedRows().first().row(), rangeRowOf(1));
        click(child<iButton>(range, QStringLiteral("toPDF")));
        QCOMPARE(range->pdfData.size(), 2);
        QVERIFY2(range->pdfData.filter(QStringLiteral("Alt ")).isEmpty(), qPrintable(range->pdfData.join(u'\n')));
        // Input panels: the harmony's colour kept (and its new values taken), the palette's gone
        // (its colour stays, as its values).
        QCOMPARE(colourNames(harmony->InputPanel()->ColourList()), now);
        QCOMPARE(harmony->InputPanel()->ColourRow(), 1);
        QCOMPARE(qRound(harmony->session.initColor->L()), 10);
        QCOMPARE(colourNames(palette->ColourList()), now);
        QCOMPARE(palette->ColourRow(), -1);
        QCOMPARE(qRound(palette->getColor()->L()), 12);
        // Barrier-free: the source colour went, so it stays as its L*a*b* values, named by them,
        // and is compared with the new colours.
        QCOMPARE(barrier->InputPanel()->ColourRow(), -1);
        QCOMPARE(qRound(barrier->theColor->L()), 12);
        const QStringList report = barrier->ReportData().lines;
        QVERIFY2(report.contains(QStringLiteral("Farbsystem: L*a*b*")), qPrintable(report.join(u'\n')));
        QVERIFY2(report.filter(QStringLiteral("Farbe: L*a*b* (")).size() == 1, qPrintable(report.join(u'\n')));
        QVERIFY2(report.size() > 4 && report.filter(QStringLiteral("Alt ")).isEmpty(), qPrintable(report.join(u'\n')));
        // Nearest colours: searched among the new colours.
        for (int k = 0; k < 3; ++k)
            QVERIFY2(!found[size_t(k)].ColorLabel.startsWith(QStringLiteral("Alt ")), qPrintable(found[size_t(k)].ColorLabel));
        QVERIFY2(among(found[0].ColorLabel, now), qPrintable(found[0].ColorLabel));
        // A hand-over from 3D carries the new colour.
        doubleClickRow(spaceList, 1);
        shows(values, name, 1, "values window");
        QVERIFY2(child<QLabel>(values, QStringLiteral("lblFieldValues0"))->text().startsWith(QStringLiteral("L*a*b*: 10.00")),
                 qPrintable(child<QLabel>(values, QStringLiteral("lblFieldValues0"))->text()));
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
    }

    // A hand-over of a system the library no longer lists says why, in German.
    void handOverOfAGoneSystemIsSaid()
    {
        auto* values = wndColourValues::Existing();
        const QString gone = CSFiles::ColourSystems()->value(removable);
        changeLibrary();
        QVERIFY(!wndColourValues::Existing()->ShowSystemColour(gone, 0));
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(QStringLiteral("nicht mehr in der Bibliothek")), qPrintable(messages.first()));
        Q_UNUSED(values);
    }

    // The palette's picker sends a system colour to every send-to target that is open: the
    // target's panel shows it and the tool takes it as a colour chosen there.
    void paletteSendsToOpenTools_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("tool");
        QTest::newRow("nearest") << 0 << 5;
        QTest::newRow("harmony") << 1 << 9;
        QTest::newRow("variation") << 2 << 1;
        QTest::newRow("barrier-free") << 3 << 4;
    }
    void paletteSendsToOpenTools()
    {
        QFETCH(int, slot);
        QFETCH(int, tool);
        ToolsActions::ToolAction(tool);
        const ToolRow* row = ToolRegistry::BySendSlot(slot);
        QVERIFY(row && row->sendPanel);
        ColorInputPanel* target = row->sendPanel();
        QVERIFY(target);
        // The target shows another colour first.
        target->SetActivePanel(1);
        target->ShowSystemColour(CSFiles::ColourSystems()->value(D24), 1);
        changeLibrary();
        ColorInputPanel* palette = openPalettePicker();
        QVERIFY(palette);
        palette->SetActivePanel(1);
        QVERIFY(palette->ShowSystemColour(CSFiles::ColourSystems()->value(A24), 7));
        int changes = 0;
        const auto c = connect(target, &ColorInputPanel::ColorChanged, this, [&changes] { ++changes; });
        click(child<QWidget>(palette, QStringLiteral("sendColorTo%1").arg(slot)));
        disconnect(c);
        QTRY_COMPARE(popup(target)->currentText(), A24);
        QCOMPARE(target->ColourRow(), 7);
        QCOMPARE(changes, 1);
        if (slot == 1) {
            auto* harmony = wndColourHarmony::Existing();
            const auto& colour = target->ColourList()->ColourRows()[7];
            QCOMPARE(qRound(harmony->session.initColor->L() * 100), qRound(double(colour.L) * 100));
        }
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
    }
    // A tool opens with the colour chosen last also after the system it came from was
    // replaced: on its row where the new file still holds it (name and values), else with its
    // values as an L*a*b* colour. The colour values window, which shows system colours only,
    // then shows the system without a colour. The barrier-free results and report are those
    // of the colour its fields show, and each tool's report names the colour's system: its
    // system, or "L*a*b*" for a colour that came as its values.
    void toolsOpenOnTheColourOfAReplacedSystem_data()
    {
        QTest::addColumn<QStringList>("replacement");
        QTest::addColumn<int>("row");   // the chosen colour's row in the replacement, -1 for none
        QTest::newRow("colour gone") << QStringList{"Eins\t20\t5\t5", "Zwei\t80\t-5\t10", "Drei\t40\t30\t-20"} << -1;
        QTest::newRow("colour moved") << QStringList{"Neu\t20\t5\t5", "Rot\t50\t60\t40", "Blau\t30\t10\t-50"} << 2;
        QTest::newRow("its row, other values") << QStringList{"Rot\t50\t60\t40", "Blau\t31\t10\t-50"} << -1;
    }
    void toolsOpenOnTheColourOfAReplacedSystem()
    {
        QFETCH(QStringList, replacement);
        QFETCH(int, row);
        // A name of its own for each case, so that a case that failed leaves nothing in the next one's way.
        const QString name = QStringLiteral("Aa0 ") + QLatin1String(QTest::currentDataTag());
        auto added = CSFiles::AddListToLibrary(name, {QStringLiteral("Rot\t50\t60\t40"), QStringLiteral("Blau\t30\t10\t-50"),
                                                      QStringLiteral("Grün\t60\t-50\t30")});
        QVERIFY2(added.ok, qPrintable(added.error));
        const QString file = CSFiles::ColourSystems()->value(name);
        // The colour is chosen by a click in the colour values window.
        auto* values = wndColourValues::Existing();
        choose(values, name);
        auto* list = child<registeredListBox>(values, QStringLiteral("lstColors"));
        clickRow(list, 1);
        QCOMPARE(list->Cell(list->ListIndex(), 0), QStringLiteral("Blau"));
        SystemsPrompts::Get().askDuplicate = [](const QString&, const QString&, const QString&) {
            return SystemsPrompts::DuplicateAnswer::Replace;
        };
        added = CSFiles::AddListToLibrary(name, replacement);
        SystemsPrompts::Get().askDuplicate = {};
        QVERIFY2(added.ok, qPrintable(added.error));
        QCOMPARE(added.added, GroupsManager::AddResult::Replaced);
        QCOMPARE(CSFiles::ColourSystems()->value(name), file);
        const Chosen chosen{file, row, 30, 10, -50};

        closeTool<wndColourDifference>();
        closeTool<wndBarrierfreeColours>();
        closeTool<wndColourHarmony>();
        closeTool<wndNextColours>();
        closeTool<wndColourValues>();
        ToolsActions::ToolAction(3);
        auto* difference = wndColourDifference::Existing();
        QVERIFY(difference);
        showsChosen(difference->Source(), chosen, "difference, colour 1");
        showsChosen(difference->Target(), chosen, "difference, colour 2");
        QVERIFY(difference->BothKnown());
        QVERIFY(child<iButton>(difference, QStringLiteral("topdf"))->iEnabled());
        QCOMPARE(difference->ValueTexts(), QStringList(4, NumberText::Format(0.0, u"##.0000")));
        QCOMPARE(difference->ReportLines().value(0), difference->Source()->SystemName);
        QCOMPARE(difference->ReportLines().value(2), difference->Target()->SystemName);

        ToolsActions::ToolAction(5);
        QVERIFY(wndNextColours::Existing());
        showsChosen(wndNextColours::Existing()->InputPanel(), chosen, "nearest");

        ToolsActions::ToolAction(9);
        QVERIFY(wndColourHarmony::Existing());
        showsChosen(wndColourHarmony::Existing()->InputPanel(), chosen, "harmony");

        ToolsActions::ToolAction(4);
        auto* barrierfree = wndBarrierfreeColours::Existing();
        QVERIFY(barrierfree);
        showsChosen(barrierfree->InputPanel(), chosen, "barrier-free");
        auto* systems = child<registeredListBox>(barrierfree, QStringLiteral("lstSystems"));
        int atlas = -1;
        for (int r = 0; r < systems->rowCount(); ++r)
            if (systems->Cell(r, 0) == QStringLiteral("CIELAB Atlas"))
                atlas = r;
        QVERIFY(atlas >= 0);
        clickRow(systems, atlas);
        auto* results = child<registeredListBox>(barrierfree, QStringLiteral("lstResults"));
        QVERIFY(results && results->rowCount() > 0);
        CompleteColor source;
        source.SetTo(ColorSetKind::Lab, chosen.L, chosen.a, chosen.b, QString());
        const double ys = source.getContrast();
        for (int r = 0; r < results->rowCount(); r += 7) {
            CompleteColor t;
            t.SetTo(ColorSetKind::Lab, NumberText::Val(results->Cell(r, 3)), NumberText::Val(results->Cell(r, 4)),
                    NumberText::Val(results->Cell(r, 5)), QString());
            QCOMPARE(results->Cell(r, 1), NumberText::Format(t.DINContrast(ys), u"0.0"));
        }
        QVERIFY(!barrierfree->sourceName.isEmpty());
        QCOMPARE(barrierfree->ReportData().lines.value(0), QStringLiteral("Farbsystem: ") + barrierfree->InputPanel()->SystemName);
        QCOMPARE(barrierfree->ReportData().lines.value(1), QStringLiteral("Farbe: ") + barrierfree->sourceName);

        // The colour values window comes last, alone beside the palette (no other window lies
        // over it where it is clicked).
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != wndTools::Existing())
                top->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ToolsActions::ToolAction(0);
        values = wndColourValues::Existing();
        QCOMPARE(popup(values)->currentText(), name);
        list = child<registeredListBox>(values, QStringLiteral("lstColors"));
        QCOMPARE(list->ListIndex(), row);
        // Its report is one of a chosen colour: Ctrl+S saves nothing and asks for no file while
        // no colour is chosen (its PDF button is off), and saves as soon as one is.
        auto* toPdf = child<iButton>(values, QStringLiteral("extensions2"));
        const qsizetype saved = program.folder->savedReports.size();
        QCOMPARE(toPdf->iEnabled(), row >= 0);
        TAVORIN_ACTIVATE(values);
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(program.folder->savedReports.size(), saved + (row >= 0 ? 1 : 0));
        if (row < 0) {
            clickRow(list, 0);
            QVERIFY(toPdf->iEnabled());
            TAVORIN_ACTIVATE(values);
            QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(program.folder->savedReports.size(), saved + 1);
        }
        QVERIFY(LooksLikePdf(program.folder->savedReports.last()));
        removeSystems({name});
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
    }

    // The same after the system was disabled: "Rot" chosen in the palette's picker does not
    // become the "Rot" at the same place of the system that now takes its row in the popup.
    void toolsOpenOnTheColourOfADisabledSystem()
    {
        const QString first = QStringLiteral("Aa1 Tafel"), second = QStringLiteral("Aa2 Tafel");
        for (const auto& [name, lines] : {std::pair{first, QStringList{QStringLiteral("Rot\t50\t60\t40"), QStringLiteral("Blau\t30\t10\t-50")}},
                                          std::pair{second, QStringList{QStringLiteral("Rot\t60\t-50\t30"), QStringLiteral("Weiß\t95\t0\t0")}}}) {
            const auto added = CSFiles::AddListToLibrary(name, lines);
            QVERIFY2(added.ok, qPrintable(added.error));
        }
        const QString file = CSFiles::ColourSystems()->value(first);
        ColorInputPanel* palette = openPalettePicker();
        QVERIFY(palette);
        click(child<QWidget>(palette, QStringLiteral("cvx1")));
        QCOMPARE(palette->ActivePanel(), 1);
        choose(palette, first);
        clickRow(palette->ColourList(), 0);
        QCOMPARE(palette->ColourList()->Text(), QStringLiteral("Rot"));

        const auto& library = GroupsManager::xgroups().front().elements;
        const auto entry = std::find_if(library.begin(), library.end(), [&first](const groupElement& e) { return e.name == first; });
        QVERIFY(entry != library.end());
        QVERIFY(GroupsManager::EnableSystems({int(entry - library.begin())}, false).isEmpty());
        QVERIFY(!CSFiles::ColourSystems()->contains(first));

        closeTool<wndColourHarmony>();
        closeTool<wndColourValues>();
        ToolsActions::ToolAction(9);
        QVERIFY(wndColourHarmony::Existing());
        showsChosen(wndColourHarmony::Existing()->InputPanel(), Chosen{file, -1, 50, 60, 40}, "harmony");
        ToolsActions::ToolAction(0);
        auto* values = wndColourValues::Existing();
        QVERIFY(values);
        QCOMPARE(child<registeredListBox>(values, QStringLiteral("lstColors"))->ListIndex(), -1);
        removeSystems({first, second});
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
    }
};

QTEST_MAIN(HandOverTest)
#include "HandOver_test.moc"
