// The 3D window in an activated window under a window manager, with real key presses and
// mouse turns (xdotool): shortcuts, window order and focus (run under Xvfb with openbox).
#include "../../support/WindowActivation.h"
#include "../../support/WindowStacking.h"
#include "../../tools/ToolsFixture.h"

#include "app/ToolsActions.h"
#include "controls/iButton.h"
#include "controls/pick/registeredListBox.h"
#include "platform/shell/ToolRegistry.h"
#include "space3d/Globals3D.h"
#include "space3d/ui/mnu3DSpace.h"
#include "space3d/ui/wnd3DColourSpace.h"
#include "space3d/ui/wndSpaceOptions.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <memory>

class Space3DFocusTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ToolsProgramFolder> folder;

    template <typename T> static T* child(QWidget* w, const QString& name) { return w->findChild<T*>(name); }

    static bool xdotool(const QStringList& args) { return QProcess::execute(QStringLiteral("xdotool"), args) == 0; }
    // Real key presses, then Alt+1 (colours on or off) as a marker: once the marker's effect
    // is seen, the keys before it have been handled.
    static bool press(wnd3DColourSpace* w, const QString& keys)
    {
        auto* colours = child<iButton>(w, QStringLiteral("showhides0"));
        const int before = colours->Value;
        if (!xdotool({QStringLiteral("key"), keys, QStringLiteral("alt+1")}))
            return false;
        return QTest::qWaitFor([&] { return colours->Value != before; }, 10000);
    }
    static bool above(QWidget* upper, QWidget* lower) { return WindowStacking::Above(upper, lower); }

    wnd3DColourSpace* open()
    {
        if (auto* w = wnd3DColourSpace::Existing()) {
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        auto* w = qobject_cast<wnd3DColourSpace*>(ToolRegistry::Open(QStringLiteral("space3d")));
        if (!w)
            return nullptr;
        if (!WindowActivation::Activate(w))
            return nullptr;
        auto* pm = child<QComboBox>(w, QStringLiteral("pmSystems"));
        pm->setCurrentIndex(pm->findText(QStringLiteral("Referenztafel A24")));
        return w;
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display with a window manager (run by the xvfb test)");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
            QSKIP("xdotool and xprop are needed");
        folder = std::make_unique<ToolsProgramFolder>();
        Globals3D::Models().Load3DModels(QStringLiteral(TAVORIN_SOURCE_DIR "/data"));
        ToolsActions::RegisterTools();
    }
    void cleanupTestCase()
    {
        for (const char* key : {"harmony", "space3d"})
            if (QWidget* t = ToolRegistry::Existing(QLatin1String(key)))
                t->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        folder.reset();
    }

    // Opened from the palette for the first time in a run, the window comes up while the cells
    // of the bounds cylinder are still made on a worker: the small "3D Starting..." window
    // stays in front of it, above the activated 3D window, until the cells are taken.
    void startingWindowStaysInFrontUntilTheCellsAreTaken()
    {
        if (auto* old = wnd3DColourSpace::Existing()) {
            old->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        Globals3D::Models().BuildBoundsCylinder();
        Globals3D::Models().StartOver();   // a new run
        auto* w = qobject_cast<wnd3DColourSpace*>(ToolRegistry::Open(QStringLiteral("space3d")));
        QVERIFY(w);
        // The window takes the cells when its timer finds them done; held here, they stay
        // pending while the window manager settles the windows.
        auto* take = child<QTimer>(w, QStringLiteral("tmrCylinder"));
        take->stop();
        QVERIFY(Globals3D::Models().BoundsCylinderPending());
        QWidget* starting = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("wnd3DInit") && top->isVisible())
                starting = top;
        QVERIFY(starting);
        QVERIFY(QTest::qWaitForWindowExposed(starting));
        QVERIFY(WindowActivation::Activate(w));
        QTRY_VERIFY(WindowStacking::Order().contains(qulonglong(w->winId())) && WindowStacking::Order().contains(qulonglong(starting->winId())));
        QVERIFY2(above(starting, w), "the starting window is covered by the 3D window");
        // A click into the 3D window raises it; the starting window stays over it.
        const QPoint at = w->geometry().topLeft() + QPoint(600, 100);
        QVERIFY(!starting->frameGeometry().contains(at));
        WindowActivation::ClickAt(at);
        QTRY_VERIFY(w->isActiveWindow());
        QVERIFY2(above(starting, w), "the starting window is covered by the 3D window");
        // Once the cells are taken it goes.
        QPointer<QWidget> gone(starting);
        QTRY_VERIFY_WITH_TIMEOUT(Globals3D::Models().BoundsCylinderMade(), 120000);
        take->start(0);
        QTRY_VERIFY(Globals3D::Models().CylinderIsBuilded());
        QTRY_VERIFY(!gone || !gone->isVisible());
        QVERIFY(!take->isActive());
    }

    // With no colour selected the flight and the harmonies are off, and so are their
    // shortcuts: Shift+Alt+Space starts no flight, Alt+3 opens no harmony window.
    void shortcutsFollowTheirButtons()
    {
        wnd3DColourSpace* w = open();
        QVERIFY(w);
        auto* list = child<registeredListBox>(w, QStringLiteral("lstColors"));
        auto* fly = child<iButton>(w, QStringLiteral("btnFlyTo"));
        list->setListIndex(-1);
        QVERIFY(!fly->iEnabled());
        QVERIFY(press(w, QStringLiteral("shift+alt+space")));
        QCOMPARE(fly->Caption(), QStringLiteral("Flug zur Farbe"));
        QVERIFY(!child<QTimer>(w, QStringLiteral("tmrGoToOrigin"))->isActive());
        QVERIFY(press(w, QStringLiteral("alt+3")));
        QCOMPARE(child<iButton>(w, QStringLiteral("showhides2"))->Value, 0);
        QWidget* harmony = ToolRegistry::Existing(QStringLiteral("harmony"));
        QVERIFY(!harmony || !harmony->isVisible());
        QVERIFY(!(wnd3DColourSpace::Existing() && wnd3DColourSpace::Existing()->Scene().harmoniesStarted));
        // With a colour, the same keys fly.
        list->setListIndex(3);
        QVERIFY(press(w, QStringLiteral("shift+alt+space")));
        QCOMPARE(fly->Caption(), QStringLiteral("Ausgangsdarstellung"));
        QTRY_VERIFY_WITH_TIMEOUT(fly->iEnabled(), 20000);
    }

    // The options window opens centred on the screen and stays over the 3D window, also when
    // the 3D window is activated: by a click on its title bar, and by one into its view.
    void optionsWindowStaysInFront()
    {
        wnd3DColourSpace* w = open();
        QVERIFY(w);
        mnu3DSpace::Get()->Item(QStringLiteral("Options3D"))->trigger();
        wndSpaceOptions* o = wndSpaceOptions::Existing();
        QVERIFY(o);
        QVERIFY(QTest::qWaitForWindowExposed(o));
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        QTRY_VERIFY(std::abs(o->geometry().center().x() - centre.x()) <= 12);
        QVERIFY(std::abs(o->geometry().center().y() - centre.y()) <= 30);
        QVERIFY(WindowActivation::Activate(w));
        QTRY_VERIFY(above(o, w));
        WindowActivation::ClickAt(w->geometry().topLeft() + QPoint(600, 100));
        QTRY_VERIFY(w->isActiveWindow());
        QVERIFY(above(o, w));
        o->close();
    }

    // A wheel turn over the system popup changes no system and gives the focus to the
    // colour list.
    void wheelOverThePopupFocusesTheList()
    {
        wnd3DColourSpace* w = open();
        QVERIFY(w);
        auto* pm = child<QComboBox>(w, QStringLiteral("pmSystems"));
        QWidget* search = child<QWidget>(w, QStringLiteral("srcColors"));
        search->setFocus();
        QTRY_VERIFY(!child<QWidget>(w, QStringLiteral("lstColors"))->hasFocus());
        const int system = pm->currentIndex();
        const QPoint at = pm->mapToGlobal(pm->rect().center());
        QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                         QStringLiteral("5")}));
        QTRY_VERIFY(child<QWidget>(w, QStringLiteral("lstColors"))->hasFocus());
        QCOMPARE(pm->currentIndex(), system);
    }

    // "Harmonien" clicked: the harmony window computes the colour's harmonies and the 3D
    // window stays in front of it.
    void harmonyWindowDoesNotCoverThe3DWindow()
    {
        if (QWidget* old = ToolRegistry::Existing(QStringLiteral("harmony")))
            old->close();
        wnd3DColourSpace* w = open();
        QVERIFY(w);
        child<registeredListBox>(w, QStringLiteral("lstColors"))->setListIndex(5);
        auto* toggle = child<iButton>(w, QStringLiteral("showhides2"));
        const QPoint at = toggle->mapToGlobal(toggle->rect().center());
        QVERIFY(WindowActivation::ClickAt(at));
        QTRY_VERIFY((wnd3DColourSpace::Existing() && wnd3DColourSpace::Existing()->Scene().harmoniesStarted));
        // The window takes the front back when the window manager first activates the harmony
        // window, which a busy machine may do late: the guard that ends the waiting is held.
        auto* guard = child<QTimer>(w, QStringLiteral("tmrStayInFront"));
        QVERIFY(guard);
        guard->stop();
        QWidget* harmony = ToolRegistry::Existing(QStringLiteral("harmony"));
        QVERIFY(harmony);
        QVERIFY(QTest::qWaitForWindowExposed(harmony));
        QTRY_VERIFY_WITH_TIMEOUT(w->isActiveWindow() && above(w, harmony), 60000);
        harmony->close();
    }
};

QTEST_MAIN(Space3DFocusTest)
#include "wnd3DColourSpaceFocus_test.moc"
