// Hand-overs between open tool windows after the library changed under them: a system that
// sorts first is added and another removed while the receiving windows are open, and then
// each hand-over is done by a click. The receiver must show the sender's system (by its file)
// and colour, and its popup must list the library as it is now.
#include "../tools/ToolsFixture.h"
#include "app/InputPanelInstall.h"
#include "app/ToolsActions.h"
#include "app/wndTools.h"
#include "colour/CompleteColor.h"
#include "controls/iButton.h"
#include "controls/pick/registeredListBox.h"
#include "harmony/ui/wndColourHarmony.h"
#include "inputpanel/ColorInputPanel.h"
#include "platform/shell/ToolRegistry.h"
#include "space3d/Globals3D.h"
#include "space3d/ui/wnd3DColourSpace.h"
#include "systems/GroupsManager.h"
#include "systems/ListToLibrary.h"
#include "systems/SystemsLibrary.h"
#include "systems/SystemsPrompts.h"
#include "tools/nearest/wndNextColours.h"
#include "tools/range/RangeListModel.h"
#include "tools/range/ui/wndColourRange.h"
#include "tools/values/wndColourValues.h"
#include "tools/variation/ui/wndColourVariation.h"

#include <QComboBox>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QString A24 = QStringLiteral("Referenztafel A24");
const QString D24 = QStringLiteral("Referenztafel D24");

template <typename T> T* child(QWidget* w, const QString& name)
{
    T* c = w ? w->findChild<T*>(name) : nullptr;
    if (!c)
        qWarning("no control %s", qPrintable(name));
    return c;
}

QComboBox* popup(QWidget* w) { return child<QComboBox>(w, QStringLiteral("pmSystems")); }

void click(QWidget* button)
{
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void doubleClickRow(QAbstractItemView* list, int row)
{
    const QRect r = list->visualRect(list->model()->index(row, 0));
    list->scrollTo(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    Q_UNUSED(r);
}

void choose(QWidget* w, const QString& system)
{
    QComboBox* p = popup(w);
    QVERIFY(p);
    const int row = p->findText(system);
    QVERIFY2(row >= 0, qPrintable(system));
    p->setCurrentIndex(row);
}

ColorInputPanel* palettePanel() { return qobject_cast<ColorInputPanel*>(wndTools::Get()->inputColor()); }

}

class HandOverTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ToolsProgramFolder> folder;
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
    void initTestCase()
    {
        QDir().mkpath(QDir::tempPath());
        folder = std::make_unique<ToolsProgramFolder>();
        QDir().mkpath(folder->root + QStringLiteral("/xdg/Trash"));
        qputenv("XDG_DATA_HOME", (folder->root + QStringLiteral("/xdg")).toUtf8());
        SystemsPrompts::Get().message = [this](const QString&, const QString& text) { messages << text; };
        GroupsManager::LoadGroups();
        Globals3D::Models().Load3DModels(QStringLiteral(TAVORIN_SOURCE_DIR "/data"));
        InstallColourInputPanel();
        ToolsActions::RegisterTools();
        wndTools::Get()->show();
    }
    void cleanupTestCase()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SystemsPrompts::Get() = {};
        folder.reset();
    }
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
        ColorInputPanel* palette = palettePanel();
        QVERIFY(palette);
        wndTools::Get()->gems_Action(5);
        wndTools::Get()->finishRoll();
        if (!palette->isOpen())
            palette->open();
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
};

QTEST_MAIN(HandOverTest)
#include "HandOver_test.moc"
