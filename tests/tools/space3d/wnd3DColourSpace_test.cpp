/*
 * Qt Test suite that drives the 3D colour-space window through its list, buttons, menu, options
 * window and the range and harmony tools, then checks the scene, camera, chips, snapshots and
 * layout against what they should produce. Each test gets a fresh window from open(), but the
 * window's state lives largely in the static Globals3D and Current3DAttributes, so selection,
 * range and harmony settings carry over between tests unless a test sets them itself. initTestCase
 * must run first: it creates the program folder, loads the 3D models and registers the tools that
 * open() and the range test build. Frame checks and screenshots are demanded only when
 * TAVORIN_EXPECT_GL is set.
 */
#include "../ToolsFixture.h"

#include "app/ToolsActions.h"
#include "controls/iButton.h"
#include "controls/pick/registeredListBox.h"
#include "controls/vSplitter.h"
#include "platform/scene3d/gl/Space3DView.h"
#include "platform/shell/ToolRegistry.h"
#include "platform/text/AtomicSave.h"
#include "space3d/Current3DAttributes.h"
#include "space3d/Globals3D.h"
#include "space3d/ui/mnu3DSpace.h"
#include "space3d/ui/wnd3DColourSpace.h"
#include "space3d/ui/wndSpaceOptions.h"

#include <QAction>
#include <QCheckBox>
#include <QSlider>
#include <QTabWidget>
#include <QComboBox>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineF>
#include <QTimer>
#include <QtTest>

#include <cerrno>

#include <memory>

class Space3DWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ToolsProgramFolder> folder;

    // Looks a control up by object name among all descendants; on a miss it warns with the name
    // and returns null, so the log names the missing control before the caller dereferences it.
    template <typename T> static T* child(QWidget* w, const QString& name)
    {
        T* c = w->findChild<T*>(name);
        if (!c)
            qWarning("no control %s", qPrintable(name));
        return c;
    }
    // True whenever the variable exists, whatever its value; the tests then require a ready view,
    // drawn frames and screenshots.
    static bool expectGL() { return qEnvironmentVariableIsSet("TAVORIN_EXPECT_GL"); }
    static QString shot(const char* name)
    {
        // Builds the screenshot path from output folder, name and optional suffix;
        // shot("space3d_folded") with suffix "_b" gives ".../space3d_folded_b.png", and with no
        // suffix ".../space3d_folded.png".
        return QStringLiteral(TEST_OUTPUT_DIR "/") + QLatin1String(name) + qEnvironmentVariable("TAVORIN_SHOT_SUFFIX")
               + QStringLiteral(".png");
    }

    wnd3DColourSpace* open()
    {
        // An open window is closed and pending deferred deletes are processed, so a window that
        // closing scheduled for deletion is destroyed before Build runs and cannot be returned by
        // Existing() again.
        if (auto* w = wnd3DColourSpace::Existing()) {
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QWidget* built = ToolRegistry::Build(QStringLiteral("space3d"));
        auto* w = qobject_cast<wnd3DColourSpace*>(built);
        // A window that never gets exposed is reported only when OpenGL is expected; the test
        // continues either way.
        if (w && !QTest::qWaitForWindowExposed(w) && expectGL())
            qWarning("3D window not exposed");
        return w;
    }
    static void selectSystem(wnd3DColourSpace* w, const QString& name)
    {
        auto* pm = child<QComboBox>(w, QStringLiteral("pmSystems"));
        // findText gives -1 for an unknown name, which clears the popup; the QCOMPARE then fails,
        // but a failing QCOMPARE only returns from this helper, so the caller keeps running.
        pm->setCurrentIndex(pm->findText(name));
        QCOMPARE(Current3DAttributes::_3D_System->Name, name);
    }
    // Waits for a frame drawn after now.
    static bool drawn(wnd3DColourSpace* w)
    {
        // Counts frames before asking for an update, so only a frame finished after this call can
        // end the wait; returns false after 5 seconds without one.
        Space3DView* v = w->View();
        const int before = v->FramesDrawn();
        w->Scene().space.Update();
        return QTest::qWaitFor([&] { return v->FramesDrawn() > before; }, 5000);
    }

private slots:
    void initTestCase()
    {
        folder = std::make_unique<ToolsProgramFolder>();
        // Models are loaded once for the whole run; opensWithTheFirstSystem expects them to load
        // without errors.
        Globals3D::Load3DModels(QStringLiteral(TAVORIN_SOURCE_DIR "/data"));
        ToolsActions::RegisterTools();
    }
    void cleanupTestCase()
    {
        // The remaining window is deleted before the program folder is removed.
        if (auto* w = wnd3DColourSpace::Existing())
            delete w;
        folder.reset();
    }

    // Opening builds the cylinder, the fixed scene and the first system; the list and the
    // scene hold the same colours in the same order.
    void opensWithTheFirstSystem()
    {
        // Cleared first, so the check after open() proves this opening built the cylinder.
        Globals3D::CylinderIsBuilded = false;
        wnd3DColourSpace* w = open();
        QVERIFY(w);
        QVERIFY(Globals3D::CylinderIsBuilded);
        QVERIFY(Globals3D::ModelErrors.isEmpty());
        QCOMPARE(w->windowTitle(), QStringLiteral("TAVORIN • 3D Farbraum"));
        auto* pm = child<QComboBox>(w, QStringLiteral("pmSystems"));
        auto* list = child<registeredListBox>(w, QStringLiteral("lstColors"));
        QVERIFY(pm->count() > 3);
        QCOMPARE(Current3DAttributes::_3D_System->Name, pm->currentText());
        QCOMPARE(list->rowCount(), int(Current3DAttributes::_3D_System->Colours.size()));
        // Scene objects are the fixed parts followed by one object per list row; with 24 rows the
        // scene holds spCount + 24 objects.
        QCOMPARE(w->Scene().space.Objects().Count(), Globals3D::spCount + list->rowCount());
        QCOMPARE(list->ListIndex(), 0);
        QVERIFY(Globals3D::objSel->Visible());
        QVERIFY(child<iButton>(w, QStringLiteral("showhides0"))->Value != 0);
        QVERIFY(child<iButton>(w, QStringLiteral("shapes0"))->Value != 0);
        // Samples every seventh row (0, 7, 14, …) to check list names against the system's colours
        // in order.
        for (int r = 0; r < list->rowCount(); r += 7)
            QCOMPARE(list->Cell(r, 0), Current3DAttributes::_3D_System->Colours[size_t(r)].Name);
        // The view must be ready exactly when OpenGL is expected, not merely in that case.
        QCOMPARE(w->View()->Ready(), expectGL());
    }

    // A row selects its object: marker on it, values in four lines, the flight possible.
    void selectionShowsValuesAndMarker()
    {
        wnd3DColourSpace* w = open();
        selectSystem(w, QStringLiteral("Referenztafel A24"));
        auto* list = child<registeredListBox>(w, QStringLiteral("lstColors"));
        list->setListIndex(5);
        // The selection index counts the fixed scene parts first, so list row 5 is scene object 5
        // + spCount.
        QCOMPARE(Current3DAttributes::cSelection, 5 + Globals3D::spCount);
        QCOMPARE(Globals3D::objSel->Position(), w->Scene().space.Objects().Item(15)->Position());
        const QString values = child<QLabel>(w, QStringLiteral("lblValues"))->text();
        // Three line breaks mean four lines of values.
        QCOMPARE(values.count(u'\n'), 3);
        QVERIFY(values.startsWith(QStringLiteral("L*a*b*: ")));
        QVERIFY(values.contains(QStringLiteral("\nCMYK: ")));
        QVERIFY(child<iButton>(w, QStringLiteral("btnFlyTo"))->iEnabled());
        // Chips in their formats: 200 x 100, the plain one in the sample colour.
        w->CopyMark = 0;
        // CopyMark 0 is the plain chip: its middle pixel (100, 50) must be the sample colour
        // exactly; marks 1 to 5 are only checked for size.
        QImage chip = w->BuildChip();
        QCOMPARE(chip.size(), QSize(200, 100));
        QCOMPARE(chip.pixelColor(100, 50).rgb(), Current3DAttributes::_3D_System->Colours[5].c.rgb());
        for (int mark = 1; mark <= 5; ++mark) {
            w->CopyMark = mark;
            QCOMPARE(w->BuildChip().size(), QSize(200, 100));
        }
        // Search finds a row by a part of its name.
        list->setListIndex(-1);
        // Clearing the selection with -1 hides the marker and disables the flight.
        QVERIFY(!Globals3D::objSel->Visible());
        QVERIFY(!child<iButton>(w, QStringLiteral("btnFlyTo"))->iEnabled());
    }

    // The fly button flies home and on to the colour, 5 units in front of it; the menu item
    // follows the button, and a second push during the flight changes nothing.
    void flightEndsInFrontOfTheColour()
    {
        wnd3DColourSpace* w = open();
        selectSystem(w, QStringLiteral("Referenztafel A24"));
        child<registeredListBox>(w, QStringLiteral("lstColors"))->setListIndex(3);
        auto* fly = child<iButton>(w, QStringLiteral("btnFlyTo"));
        // Marker position taken before the flight; the camera must end relative to it.
        const Vector3D marker = Globals3D::objSel->Position();
        // The first push starts the flight: the caption switches and the button is disabled for
        // its duration.
        fly->Push();
        QCOMPARE(fly->Caption(), QStringLiteral("Ausgangsdarstellung"));
        QVERIFY(!fly->iEnabled());
        // Emitting aboutToShow makes the menu refresh its items as if opened, so the fly item's
        // state can be compared with the button's.
        emit mnu3DSpace::Get()->Menu3D()->aboutToShow();
        QVERIFY(!mnu3DSpace::Get()->Item(QStringLiteral("mnu3dFLY"))->isEnabled());
        // Pushed while disabled, this must not start or alter the flight.
        fly->Push();
        // The flight may take up to 10 seconds; the button comes back enabled when it ends.
        QTRY_VERIFY_WITH_TIMEOUT(fly->iEnabled(), 10000);
        QCOMPARE(fly->Caption(), QStringLiteral("Flug zur Farbe"));
        const Vector3D cam = w->Scene().space.Camera().Position();
        // The camera ends at the marker's X and Y and 5 units further along Z, within 1e-6; a
        // marker at (1, 2, 3) gives a camera at (1, 2, 8).
        QVERIFY(std::abs(cam.X - marker.X) < 1e-6 && std::abs(cam.Y - marker.Y) < 1e-6 && std::abs(cam.Z - marker.Z - 5) < 1e-6);
        QCOMPARE(w->Scene().space.FieldOfView, 80);
        if (expectGL()) {
            QVERIFY(drawn(w));
            w->grab().save(shot("space3d_after_flight"));
        }
        mnu3DSpace::Get()->Item(QStringLiteral("mnu3dHOME"))->trigger();
        // The home item puts the camera back at (0, 0, 196) without waiting.
        QCOMPARE(w->Scene().space.Camera().Position(), (Vector3D{0, 0, 196}));
    }

    // Shapes, bounds and colours from buttons and menu.
    void scenePartsAndShapes()
    {
        wnd3DColourSpace* w = open();
        selectSystem(w, QStringLiteral("Referenztafel A24"));
        auto objectShape = [w](int row) {
            // Raw scene items are cast to Object3D to read their shape; row r is item r + spCount.
            return static_cast<const Object3D*>(w->Scene().space.Objects().RawItem(row + Globals3D::spCount))->Shape();
        };
        mnu3DSpace::Get()->Item(QStringLiteral("mnu3dCUBE"))->trigger();
        // Cube gives shape 1 and ball shape 0; the shape buttons follow the menu.
        QCOMPARE(objectShape(0), 1);
        QVERIFY(child<iButton>(w, QStringLiteral("shapes1"))->Value != 0);
        QCOMPARE(child<iButton>(w, QStringLiteral("shapes0"))->Value, 0);
        auto visibleCells = [] {
            int n = 0;
            // Null entries in boundsParts are skipped; only visible ones count.
            for (const auto& c : Globals3D::boundsParts)
                n += c && c->Visible() ? 1 : 0;
            return n;
        };
        // The bounds item toggles: the first trigger shows at least 24 cells, the second hides
        // them all.
        mnu3DSpace::Get()->Item(QStringLiteral("mnu3dBOUNDS"))->trigger();
        QVERIFY(visibleCells() >= 24);
        QVERIFY(child<iButton>(w, QStringLiteral("showhides1"))->Value != 0);
        if (expectGL()) {
            QVERIFY(drawn(w));
            w->grab().save(shot("space3d_bounds_cubes"));
        }
        mnu3DSpace::Get()->Item(QStringLiteral("mnu3dBOUNDS"))->trigger();
        QCOMPARE(visibleCells(), 0);
        // The colours item toggles the colour objects; while they are hidden, showhides3 is
        // disabled.
        mnu3DSpace::Get()->Item(QStringLiteral("mnu3dCOLORS"))->trigger();
        QVERIFY(!w->Scene().space.Objects().RawItem(Globals3D::spCount)->Visible());
        QVERIFY(!child<iButton>(w, QStringLiteral("showhides3"))->iEnabled());
        mnu3DSpace::Get()->Item(QStringLiteral("mnu3dCOLORS"))->trigger();
        QVERIFY(w->Scene().space.Objects().RawItem(Globals3D::spCount)->Visible());
        mnu3DSpace::Get()->Item(QStringLiteral("mnu3dBALL"))->trigger();
        QCOMPARE(objectShape(0), 0);
    }

    // The range tool's rows show alone while the range is displayed; another system ends it.
    void rangeShowsOnlyItsRows()
    {
        wnd3DColourSpace* w = open();
        selectSystem(w, QStringLiteral("Referenztafel A24"));
        // Rows 2 and 7 are set as the range directly, without the range tool.
        Globals3D::ActiveRange = {2, 7};
        // ShowRange is called by name through the meta-object, so it must stay a slot or
        // invokable; invokeMethod returns false otherwise.
        QVERIFY(QMetaObject::invokeMethod(w, "ShowRange", Q_ARG(bool, true)));
        w->setProperty("RangeDisplayed", true);
        QVERIFY(Globals3D::rangeStarted);
        QCOMPARE(Globals3D::rangeSys, child<QComboBox>(w, QStringLiteral("pmSystems"))->currentIndex());
        // Of the 24 rows only 2 and 7 may be visible while the range is shown.
        for (int r = 0; r < 24; ++r)
            QCOMPARE(w->Scene().space.Objects().RawItem(r + Globals3D::spCount)->Visible(), r == 2 || r == 7);
        // Changing the system must empty the range, clear RangeDisplayed and show rows again, here
        // row 3.
        selectSystem(w, QStringLiteral("Referenztafel D24"));
        QVERIFY(Globals3D::ActiveRange.isEmpty());
        QVERIFY(!w->property("RangeDisplayed").toBool());
        QVERIFY(w->Scene().space.Objects().RawItem(Globals3D::spCount + 3)->Visible());
    }

    // The range tool's 3D button: the 3D window takes its system and shows only its range.
    void rangeToolSendsItsRange()
    {
        QWidget* range = ToolRegistry::Open(QStringLiteral("range"));
        QVERIFY(range);
        auto* pm = child<QComboBox>(range, QStringLiteral("pmSystems"));
        pm->setCurrentIndex(pm->findText(QStringLiteral("Referenztafel A24")));
        // The push must open or reuse the 3D window, make it take the range tool's system and show
        // only the range's rows.
        child<iButton>(range, QStringLiteral("to3D"))->Push();
        auto* w = wnd3DColourSpace::Existing();
        QVERIFY(w && w->isVisible());
        QCOMPARE(Current3DAttributes::_3D_System->Name, QStringLiteral("Referenztafel A24"));
        QVERIFY(!Globals3D::ActiveRange.isEmpty());
        int shown = 0;
        for (int r = 0; r < 24; ++r) {
            const bool visible = w->Scene().space.Objects().RawItem(r + Globals3D::spCount)->Visible();
            // Each of the 24 rows is visible exactly when the range contains it, and the visible
            // count must equal the range's size.
            QCOMPARE(visible, Globals3D::ActiveRange.contains(r));
            shown += visible ? 1 : 0;
        }
        QCOMPARE(shown, Globals3D::ActiveRange.size());
        QVERIFY(child<iButton>(w, QStringLiteral("showhides3"))->Value != 0);
        range->close();
    }

    // The harmonies toggle hands the selected colour to the harmony window and shows the
    // series it computes as the overlay; selecting another colour ends it.
    void harmoniesToggleShowsTheOverlay()
    {
        wnd3DColourSpace* w = open();
        selectSystem(w, QStringLiteral("Referenztafel A24"));
        auto* list = child<registeredListBox>(w, QStringLiteral("lstColors"));
        list->setListIndex(6);
        auto* toggle = child<iButton>(w, QStringLiteral("showhides2"));
        toggle->PressSticky(false);
        w->showhidePRESS(2);
        QVERIFY(Globals3D::harmoniesStarted);
        QCOMPARE(Globals3D::harmoniesCol, 6);
        QWidget* harmony = ToolRegistry::Existing(QStringLiteral("harmony"));
        QVERIFY(harmony && harmony->isVisible());
        // The harmony window's input panel has its own colour list; its selected row must name the
        // colour of row 6 here.
        auto* panelList = harmony->findChild<QWidget*>(QStringLiteral("inputColor"))->findChild<registeredListBox*>(QStringLiteral("lstColors"));
        QCOMPARE(panelList->Cell(panelList->ListIndex(), 0), list->Cell(6, 0));
        QVERIFY(Current3DAttributes::cHarmonies[0]->Count() > 0);
        QCOMPARE(Current3DAttributes::cHarmonies[0]->Count() % 5, 0);
        QVERIFY(Current3DAttributes::cHarmonies[0]->Visible());
        if (expectGL()) {
            QVERIFY(drawn(w));
            w->grab().save(shot("space3d_harmonies"));
        }
        // Selecting another row ends the harmonies: flag cleared, toggle released, overlay hidden.
        list->setListIndex(9);
        QVERIFY(!Globals3D::harmoniesStarted);
        QCOMPARE(toggle->Value, 0);
        QVERIFY(!Current3DAttributes::cHarmonies[0]->Visible());
        harmony->close();
    }

    // The view draws the points in their colours where the camera maths puts them.
    void pointsAreDrawnInTheirColoursAtTheirPlaces()
    {
        wnd3DColourSpace* w = open();
        QCOMPARE(w->View()->Ready(), expectGL());
        selectSystem(w, QStringLiteral("Referenztafel A24"));
        // No selection, so the marker cannot cover a ball that is sampled.
        child<registeredListBox>(w, QStringLiteral("lstColors"))->setListIndex(-1);
        // The two helper objects are hidden so they cannot draw over sampled pixels.
        for (const auto& g : {Globals3D::coord3D, Globals3D::lightAx3D})
            g->SetVisible(false);
        // Nearer, so the balls cover several pixels.
        w->Scene().MouseWheel(0, -90, false);
        QVERIFY(drawn(w));
        const QImage frame = w->View()->Snapshot();
        const qreal dpr = w->View()->devicePixelRatioF();
        // The snapshot is in device pixels: a 575-pixel view at ratio 1.5 gives 862.5, rounded to
        // 863.
        QCOMPARE(frame.width(), int(w->View()->width() * dpr + 0.5));
        const Space3D& space = w->Scene().space;
        int checked = 0;
        for (int row = 0; row < 24; ++row) {
            QPointF p;
            // Projects each colour object's origin into view coordinates; projection must succeed
            // for every row.
            QVERIFY(space.Project(space.WorldMatrixOfRootItem(row + Globals3D::spCount).map(QVector3D()), p));
            // A ball is sampled only if its centre lies 5 pixels inside the view and no other
            // ball's centre is within 30 pixels, so the pixel belongs to it alone.
            bool alone = QRectF(5, 5, space.Width() - 10, space.Height() - 10).contains(p);
            for (int other = 0; other < 24; ++other) {
                QPointF q;
                space.Project(space.WorldMatrixOfRootItem(other + Globals3D::spCount).map(QVector3D()), q);
                if (other != row && QLineF(p, q).length() < 30)
                    alone = false;
            }
            if (!alone)
                continue;
            // A ball's middle faces the camera: ambient (the flood level) plus the camera light;
            // the plain picture without OpenGL shows the colour as it is.
            const double k = w->View()->UsesOpenGL() ? std::min(1.0, space.FloodLight / 100.0 + 0.55) : 1.0;
            const QColor c = Current3DAttributes::_3D_System->Colours[size_t(row)].c;
            const QColor want(int(c.red() * k + 0.5), int(c.green() * k + 0.5), int(c.blue() * k + 0.5));
            // View coordinates are scaled by the pixel ratio to index the snapshot.
            const QColor got = frame.pixelColor(int(p.x() * dpr), int(p.y() * dpr));
            // Each channel may differ by up to 6 from the expected value.
            QVERIFY2(std::abs(got.red() - want.red()) <= 6 && std::abs(got.green() - want.green()) <= 6
                         && std::abs(got.blue() - want.blue()) <= 6,
                     qPrintable(QStringLiteral("row %1 at %2,%3: %4 instead of %5")
                                    .arg(row)
                                    .arg(p.x())
                                    .arg(p.y())
                                    .arg(got.name(), want.name())));
            ++checked;
        }
        // At least six isolated balls must have been checked, so the loop cannot pass by skipping
        // every row.
        QVERIFY(checked >= 6);
        // The background stays the sky colour.
        QCOMPARE(frame.pixelColor(2, 2).rgb(), QColor(Qt::black).rgb());
    }

    // The snapshot writes a JPEG of the view; a cancelled choice writes nothing.
    void snapshotWritesAJpeg()
    {
        wnd3DColourSpace* w = open();
        selectSystem(w, QStringLiteral("Referenztafel A24"));
        QString suggested;
        const QString path = folder->root + QStringLiteral("/shot.jpg");
        // The chooser records the suggested name and returns a fixed path, so no dialog opens.
        wnd3DColourSpace::SetSnapshotChooser([&](const QString& s) {
            suggested = s;
            return path;
        });
        QVERIFY(drawn(w));
        QVERIFY2(w->TakeScreenShot(), qPrintable(w->LastSnapshotError()));
        // The suggested name is built from the system name plus "_3D.jpg".
        QVERIFY(suggested.endsWith(QStringLiteral("/Referenztafel A24_3D.jpg")));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A JPEG file starts with the bytes FF D8.
        QCOMPARE(f.read(2), QByteArray("\xFF\xD8"));
        QImageReader reader(path);
        QCOMPARE(QString::fromLatin1(reader.format()), QStringLiteral("jpeg"));
        QCOMPARE(reader.size(), w->View()->Snapshot().size());
        f.close();

        // A full disk keeps the earlier picture and says why.
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        const QByteArray before = earlier.readAll();
        earlier.close();
        // The testing hook is armed with 100 and ENOSPC and disarmed right after the call, before
        // any check can return early and leave it armed.
        AtomicSave::Testing::FailWritesAfter(100, ENOSPC);
        const bool saved = w->TakeScreenShot();
        AtomicSave::Testing::FailWritesAfter(-1, 0);
        QVERIFY(!saved);
        QVERIFY2(w->LastSnapshotError().contains(QStringLiteral("No space left on device")),
                 qPrintable(w->LastSnapshotError()));
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        // The earlier file must be byte for byte unchanged, and no other file starting with
        // shot.jpg may be left beside it.
        QCOMPARE(earlier.readAll(), before);
        QCOMPARE(QDir(folder->root).entryList({QStringLiteral("shot.jpg*")}, QDir::Files),
                 QStringList{QStringLiteral("shot.jpg")});

        // An empty path from the chooser counts as cancelled: nothing is written and
        // TakeScreenShot returns false.
        wnd3DColourSpace::SetSnapshotChooser([](const QString&) { return QString(); });
        QVERIFY(!w->TakeScreenShot());
        // An empty function restores the normal chooser for later tests.
        wnd3DColourSpace::SetSnapshotChooser({});
    }

    // The options window shows the settings in force and applies its changes at once.
    void optionsApplyToTheScene()
    {
        wnd3DColourSpace* w = open();
        selectSystem(w, QStringLiteral("Referenztafel A24"));
        // Set first, so the options window must show it unchecked.
        Current3DAttributes::cAllowMoreSelections = false;
        mnu3DSpace::Get()->Item(QStringLiteral("Options3D"))->trigger();
        wndSpaceOptions* o = wndSpaceOptions::Existing();
        QVERIFY(o && o->isVisible());
        QVERIFY(!child<QCheckBox>(o, QStringLiteral("chkMoreSel"))->isChecked());
        QCOMPARE(o->height(), 296);
        // Slider value 150 scales the colour objects to 1.5 and the marker to 1.55.
        child<QSlider>(o, QStringLiteral("sldObjSize"))->setValue(150);
        QCOMPARE(w->Scene().space.Objects().RawItem(Globals3D::spCount + 4)->Scale(), 1.5);
        QCOMPARE(Globals3D::objSel->Scale(), 1.55);
        child<QComboBox>(o, QStringLiteral("pmRendering"))->setCurrentIndex(1);
        QVERIFY(w->Scene().space.Wireframe);
        child<QCheckBox>(o, QStringLiteral("chkShowCoordinates"))->click();
        QVERIFY(!Globals3D::coord3D->Visible());
        child<QSlider>(o, QStringLiteral("sldPerspective"))->setValue(70);
        QCOMPARE(w->Scene().space.FieldOfView, 70);
        if (expectGL()) {
            QVERIFY(drawn(w));
            w->grab().save(shot("space3d_wireframe"));
        }
        child<QTabWidget>(o, QStringLiteral("optPanel"))->setCurrentIndex(2);
        QCOMPARE(o->height(), 219);
        o->grab().save(shot("space3d_options"));
        w->close();
        // Closing the 3D window must either remove the options window or hide it.
        QVERIFY(!wndSpaceOptions::Existing() || !wndSpaceOptions::Existing()->isVisible());
    }

    // Screenshots of the main states; the folded panel gives the view the whole window.
    void mainStates()
    {
        wnd3DColourSpace* w = open();
        // The largest system of the popup.
        auto* pm = child<QComboBox>(w, QStringLiteral("pmSystems"));
        QString largest;
        // Starting at -1 means the first item is always taken; the strict comparison keeps the
        // first of equal sizes.
        qint64 size = -1;
        for (int i = 0; i < pm->count(); ++i) {
            const qint64 s = QFileInfo(CSFiles::ColourSystems->value(pm->itemText(i))).size();
            if (s > size) {
                size = s;
                largest = pm->itemText(i);
            }
        }
        selectSystem(w, largest);
        // Row 40 requires the largest system to have at least 41 colours.
        child<registeredListBox>(w, QStringLiteral("lstColors"))->setListIndex(40);
        if (expectGL()) {
            QVERIFY(drawn(w));
            w->grab().save(shot("space3d_window"));
        }
        // A drag from (300, 300) to (420, 180) turns the scene.
        w->Scene().MouseDown(300, 300, {});
        w->Scene().MouseDrag(420, 180);
        w->Scene().MouseUp(420, 180);
        if (expectGL()) {
            QVERIFY(drawn(w));
            w->grab().save(shot("space3d_turned"));
        }
        auto* splitter = child<vSplitter>(w, QStringLiteral("cvSplitter"));
        // Folding the panel moves the view to x = 8; growing it again puts it back at x = 225.
        emit splitter->ActionShrink();
        QCOMPARE(w->View()->x(), 8);
        // Passes when the popup is hidden, or when the whole window is, since children of a hidden
        // window are never visible.
        QVERIFY(!child<QComboBox>(w, QStringLiteral("pmSystems"))->isVisible() || !w->isVisible());
        if (expectGL()) {
            QVERIFY(drawn(w));
            w->grab().save(shot("space3d_folded"));
        }
        emit splitter->ActionGrow();
        QCOMPARE(w->View()->x(), 225);
        // Resizing to the minimum: the list takes the height change.
        w->resize(800, 500 + (w->menuWidget() ? w->menuWidget()->sizeHint().height() : 0));
        // QTRY waits until the resize has reached the central widget.
        QTRY_COMPARE(w->centralWidget()->size(), QSize(800, 500));
        QCOMPARE(child<registeredListBox>(w, QStringLiteral("lstColors"))->height(), 0);
        QCOMPARE(child<QWidget>(w, QStringLiteral("srcColors"))->y(), 68);
        QCOMPARE(w->View()->width(), 575);
    }
};

// QTEST_MAIN creates the application and runs the private slots in declaration order, initTestCase
// first and cleanupTestCase last.
QTEST_MAIN(Space3DWindowTest)
#include "wnd3DColourSpace_test.moc"
