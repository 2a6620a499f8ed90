#include "../../tools/ToolsFixture.h"

#include "app/ToolsActions.h"
#include "harmony/ui/wndColourHarmony.h"
#include "inputpanel/ColorInputPanel.h"
#include "systems/BcsFile.h"
#include "systems/CSFiles.h"
#include "systems/GroupsManager.h"
#include "systems/LibraryEdit.h"
#include "systems/ui/SystemsUi.h"
#include "tools/values/wndColourValues.h"
#include "controls/SearchField.h"
#include "platform/dialogs/ProblemBox.h"
#include "platform/dialogs/cvRoundRectangle.h"
#include "platform/pictures/Pictures.h"
#include "platform/text/NumberText.h"
#include "controls/iButton.h"
#include "controls/pick/registeredListBox.h"
#include "controls/vSplitter.h"
#include "platform/scene3d/Scene3D.h"
#include "platform/scene3d/ui/Space3DView.h"
#include "platform/shell/ToolRegistry.h"
#include "platform/text/AtomicSave.h"
#include "space3d/Current3DAttributes.h"
#include "space3d/Globals3D.h"
#include "space3d/ui/Space3DTool.h"
#include "space3d/ui/mnu3DSpace.h"
#include "space3d/ui/wnd3DColourSpace.h"
#include "space3d/ui/wndSpaceOptions.h"

#include <QAction>
#include <QApplication>
#include <algorithm>
#include <QMenu>
#include <QCheckBox>
#include <QSlider>
#include <QTabWidget>
#include <QComboBox>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QLineF>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cerrno>

#include <memory>

class Space3DWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ToolsProgramFolder> folder;

    template <typename T> static T* child(QWidget* w, const QString& name)
    {
        T* c = w->findChild<T*>(name);
        if (!c)
            qWarning("no control %s", qPrintable(name));
        return c;
    }
    static bool expectGL() { return qEnvironmentVariableIsSet("TAVORIN_EXPECT_GL"); }
    // A run on a display that draws the view, with OpenGL or without: screenshots are taken.
    static bool onDisplay() { return expectGL() || qEnvironmentVariableIsSet("TAVORIN_EXPECT_SOFTWARE"); }
    static QString shot(const char* name)
    {
        return QStringLiteral(TEST_OUTPUT_DIR "/") + QLatin1String(name) + qEnvironmentVariable("TAVORIN_SHOT_SUFFIX")
               + QStringLiteral(".png");
    }

    wnd3DColourSpace* open()
    {
        if (auto* w = wnd3DColourSpace::Existing()) {
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QWidget* built = ToolRegistry::Build(QStringLiteral("space3d"));
        auto* w = qobject_cast<wnd3DColourSpace*>(built);
        if (w && !QTest::qWaitForWindowExposed(w) && onDisplay())
            qWarning("3D window not exposed");
        return w;
    }
    static void selectSystem(wnd3DColourSpace* w, const QString& name)
    {
        auto* pm = child<QComboBox>(w, QStringLiteral("pmSystems"));
        pm->setCurrentIndex(pm->findText(name));
        QCOMPARE(w->Scene().attributes._3D_System->Name, name);
    }
    // The window as it shows: its widgets with the view's own picture over them (the view
    // draws in a window of its own, which a grab of the widgets leaves out).
    static QImage picture(wnd3DColourSpace* w)
    {
        QImage img = w->grab().toImage();
        QPainter p(&img);
        p.drawImage(QRectF(QPointF(w->View()->mapTo(w, QPoint())), QSizeF(w->View()->size())), w->View()->Snapshot());
        return img;
    }
    // Waits for a frame drawn after now.
    static bool drawn(wnd3DColourSpace* w)
    {
        Space3DView* v = w->View();
        const int before = v->FramesDrawn();
        w->Scene().space.Update();
        return QTest::qWaitFor([&] { return v->FramesDrawn() > before; }, 5000);
    }

    // Answers the next pop-up menu: chooses the entry with this text by the keyboard, or
    // dismisses the menu when entry is empty.
    void answerMenu(const QString& entry)
    {
        auto* t = new QTimer(this);
        t->setObjectName(QStringLiteral("menuAnswer"));
        t->setInterval(10);
        connect(t, &QTimer::timeout, this, [t, entry] {
            auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!m)
                return;
            t->stop();
            t->deleteLater();
            for (QAction* a : m->actions())
                if (!entry.isEmpty() && a->text() == entry) {
                    m->setActiveAction(a);
                    QTest::keyClick(m, Qt::Key_Return);
                    return;
                }
            m->close();
        });
        t->start();
    }
    static QColor blend(QColor under, QColor over, double alpha)
    {
        return QColor(int(under.red() * (1 - alpha) + over.red() * alpha + 0.5), int(under.green() * (1 - alpha) + over.green() * alpha + 0.5),
                      int(under.blue() * (1 - alpha) + over.blue() * alpha + 0.5));
    }
    static bool near(QColor a, QColor b, int tolerance = 3)
    {
        return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
               && std::abs(a.blue() - b.blue()) <= tolerance;
    }

private slots:
    void initTestCase()
    {
        folder = std::make_unique<ToolsProgramFolder>();
        Globals3D::Models().Load3DModels(QStringLiteral(TAVORIN_SOURCE_DIR "/data"));
        ToolsActions::RegisterTools();
    }
    void cleanupTestCase()
    {
        if (auto* w = wnd3DColourSpace::Existing())
            delete w;
        folder.reset();
    }

    // Opening builds the cylinder, the fixed scene and the first system; the list and the
    // scene hold the same colours in the same order.
    void opensWithTheFirstSystem()
    {
        Globals3D::Models().BuildBoundsCylinder();
        Globals3D::Models().StartOver();
        wnd3DColourSpace* w = open();
        QVERIFY(w);
        // The cells made on the worker are taken here rather than by the window's timer, so that
        // the event loop does not run (the old-OpenGL run expects its first plain picture later).
        QVERIFY(Globals3D::Models().CylinderIsBuilded() || Globals3D::Models().BoundsCylinderPending());
        Globals3D::Models().BuildBoundsCylinder();
        QVERIFY(Globals3D::Models().CylinderIsBuilded());
        QCOMPARE(Globals3D::Models().bCylinder()->Count(), Globals3D::CellCount);
        QVERIFY(Globals3D::Models().BoundsCell(0, 0, 0)->ShapeCount() == 1);
        QVERIFY(Globals3D::Models().ModelErrors().isEmpty());
        QCOMPARE(w->windowTitle(), QStringLiteral("TAVORIN • 3D Farbraum"));
        auto* pm = child<QComboBox>(w, QStringLiteral("pmSystems"));
        auto* list = child<registeredListBox>(w, QStringLiteral("lstColors"));
        QVERIFY(pm->count() > 3);
        QCOMPARE(w->Scene().attributes._3D_System->Name, pm->currentText());
        QCOMPARE(list->rowCount(), int(w->Scene().attributes._3D_System->Colours.size()));
        QCOMPARE(w->Scene().space.Objects().Count(), w->Scene().parts.spCount + list->rowCount());
        QCOMPARE(list->ListIndex(), 0);
        QVERIFY(w->Scene().parts.objSel->Visible());
        QVERIFY(child<iButton>(w, QStringLiteral("showhides0"))->Value != 0);
        QVERIFY(child<iButton>(w, QStringLiteral("shapes0"))->Value != 0);
        for (int r = 0; r < list->rowCount(); r += 7)
            QCOMPARE(list->Cell(r, 0), w->Scene().attributes._3D_System->Colours[size_t(r)].Name);
        QTRY_COMPARE(w->View()->Ready(), expectGL());
    }

    // A row selects its object: marker on it, values in four lines, the flight possible.
    void selectionShowsValuesAndMarker()
    {
        wnd3DColourSpace* w = open();
        selectSystem(w, QStringLiteral("Referenztafel A24"));
        auto* list = child<registeredListBox>(w, QStringLiteral("lstColors"));
        list->setListIndex(5);
        QCOMPARE(w->Scene().attributes.cSelection, 5 + w->Scene().parts.spCount);
        QCOMPARE(w->Scene().parts.objSel->Position(), w->Scene().space.Objects().Item(15)->Position());
        const QString values = child<QLabel>(w, QStringLiteral("lblValues"))->text();
        QCOMPARE(values.count(u'\n'), 3);
        QVERIFY(values.startsWith(QStringLiteral("L*a*b*: ")));
        QVERIFY(values.contains(QStringLiteral("\nCMYK: ")));
        QVERIFY(child<iButton>(w, QStringLiteral("btnFlyTo"))->iEnabled());
        // Chips in their formats: 200 x 100, the plain one in the sample colour.
        w->CopyMark = 0;
        QImage chip = w->BuildChip();
        QCOMPARE(chip.size(), QSize(200, 100));
        QCOMPARE(chip.pixelColor(100, 50).rgb(), w->Scene().attributes._3D_System->Colours[5].c.rgb());
        for (int mark = 1; mark <= 5; ++mark) {
            w->CopyMark = mark;
            QCOMPARE(w->BuildChip().size(), QSize(200, 100));
        }
        // Search finds a row by a part of its name.
        list->setListIndex(-1);
        QVERIFY(!w->Scene().parts.objSel->Visible());
        QVERIFY(!child<iButton>(w, QStringLiteral("btnFlyTo"))->iEnabled());
    }

    // Clicks in the list with Control held select each row in turn and chain a line from each
    // colour to the next; a plain click then starts over (lines kept or cleared by the option).
    void controlClicksChainSelectionLines()
    {
        wnd3DColourSpace* w = open();
        selectSystem(w, QStringLiteral("Referenztafel A24"));
        auto* list = child<registeredListBox>(w, QStringLiteral("lstColors"));
        QVERIFY(list->rowCount() > 9);
        const auto& colours = w->Scene().attributes._3D_System->Colours;
        QVERIFY(colours[0].c != colours[6].c && colours[6].c != colours[2].c && colours[2].c != colours[9].c);
        struct Step {
            int row;
            Qt::KeyboardModifiers mods;
            int lines;
        };
        for (bool more : {true, false}) {
            w->Scene().attributes.cAllowMoreSelections = more;
            w->Scene().attributes.cSelections->Clear();
            const Step steps[] = {{0, {}, 0},
                                  {6, Qt::ControlModifier, 1},
                                  {2, Qt::ControlModifier, 2},
                                  {9, Qt::ControlModifier, 3},
                                  {4, {}, more ? 3 : 0}};
            for (const Step& s : steps) {
                const QRect r = list->visualRect(list->model()->index(s.row, 0));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, s.mods, r.center());
                const QByteArray where = QByteArray("row ") + QByteArray::number(s.row) + (more ? ", lines kept" : ", lines cleared")
                                         + ": selected " + QByteArray::number(list->ListIndex()) + ", lines "
                                         + QByteArray::number(w->Scene().attributes.cSelections->Count());
                QVERIFY2(list->ListIndex() == s.row, where.constData());
                QVERIFY2(w->Scene().attributes.cSelection == s.row + w->Scene().parts.spCount, where.constData());
                QVERIFY2(w->Scene().attributes.cSelections->Count() == s.lines, where.constData());
                if (s.row != 9)
                    continue;
                // Each line runs from the colour selected before to the one clicked: 0 to 6, 6 to 2, 2 to 9.
                const int ends[3][2] = {{0, 6}, {6, 2}, {2, 9}};
                for (int k = 0; k < 3; ++k) {
                    const auto* line = dynamic_cast<const Object3D*>(w->Scene().attributes.cSelections->RawItem(k));
                    QVERIFY(line && line->CurrentShape()->lines.size() == 2u);
                    for (int e = 0; e < 2; ++e)
                        QVERIFY(qAbs(line->CurrentShape()->lines[std::size_t(e)].colour.y()
                                     - colours[std::size_t(ends[k][e])].c.greenF()) < 1e-5);
                }
            }
        }
        w->Scene().attributes.cAllowMoreSelections = true;
    }

    // The fly button flies home and on to the colour, 5 units in front of it; the menu item
    // follows the button, and a second push during the flight changes nothing.
    void flightEndsInFrontOfTheColour()
    {
        wnd3DColourSpace* w = open();
        selectSystem(w, QStringLiteral("Referenztafel A24"));
        child<registeredListBox>(w, QStringLiteral("lstColors"))->setListIndex(3);
        auto* fly = child<iButton>(w, QStringLiteral("btnFlyTo"));
        const Vector3D marker = w->Scene().parts.objSel->Position();
        fly->Push();
        QCOMPARE(fly->Caption(), QStringLiteral("Ausgangsdarstellung"));
        QVERIFY(!fly->iEnabled());
        emit mnu3DSpace::Get()->Menu3D()->aboutToShow();
        QVERIFY(!mnu3DSpace::Get()->Item(QStringLiteral("mnu3dFLY"))->isEnabled());
        fly->Push();
        QTRY_VERIFY_WITH_TIMEOUT(fly->iEnabled(), 10000);
        QCOMPARE(fly->Caption(), QStringLiteral("Flug zur Farbe"));
        const Vector3D cam = w->Scene().space.Camera().Position();
        QVERIFY(std::abs(cam.X - marker.X) < 1e-6 && std::abs(cam.Y - marker.Y) < 1e-6 && std::abs(cam.Z - marker.Z - 5) < 1e-6);
        QCOMPARE(w->Scene().space.FieldOfView, 80);
        if (onDisplay()) {
            QVERIFY(drawn(w));
            picture(w).save(shot("space3d_after_flight"));
        }
        mnu3DSpace::Get()->Item(QStringLiteral("mnu3dHOME"))->trigger();
        QCOMPARE(w->Scene().space.Camera().Position(), (Vector3D{0, 0, 196}));
    }

    // Shapes, bounds and colours from buttons and menu.
    void scenePartsAndShapes()
    {
        wnd3DColourSpace* w = open();
        selectSystem(w, QStringLiteral("Referenztafel A24"));
        auto objectShape = [w](int row) {
            return static_cast<const Object3D*>(w->Scene().space.Objects().RawItem(row + w->Scene().parts.spCount))->Shape();
        };
        mnu3DSpace::Get()->Item(QStringLiteral("mnu3dCUBE"))->trigger();
        QCOMPARE(objectShape(0), 1);
        QVERIFY(child<iButton>(w, QStringLiteral("shapes1"))->Value != 0);
        QCOMPARE(child<iButton>(w, QStringLiteral("shapes0"))->Value, 0);
        auto visibleCells = [] {
            int n = 0;
            for (const auto& c : Globals3D::Models().boundsParts())
                n += c && c->Visible() ? 1 : 0;
            return n;
        };
        mnu3DSpace::Get()->Item(QStringLiteral("mnu3dBOUNDS"))->trigger();
        QVERIFY(visibleCells() >= 24);
        QVERIFY(child<iButton>(w, QStringLiteral("showhides1"))->Value != 0);
        if (onDisplay()) {
            QVERIFY(drawn(w));
            picture(w).save(shot("space3d_bounds_cubes"));
        }
        mnu3DSpace::Get()->Item(QStringLiteral("mnu3dBOUNDS"))->trigger();
        QCOMPARE(visibleCells(), 0);
        mnu3DSpace::Get()->Item(QStringLiteral("mnu3dCOLORS"))->trigger();
        QVERIFY(!w->Scene().space.Objects().RawItem(w->Scene().parts.spCount)->Visible());
        QVERIFY(!child<iButton>(w, QStringLiteral("showhides3"))->iEnabled());
        mnu3DSpace::Get()->Item(QStringLiteral("mnu3dCOLORS"))->trigger();
        QVERIFY(w->Scene().space.Objects().RawItem(w->Scene().parts.spCount)->Visible());
        mnu3DSpace::Get()->Item(QStringLiteral("mnu3dBALL"))->trigger();
        QCOMPARE(objectShape(0), 0);
    }

    // The range tool's rows show alone while the range is displayed; another system ends it.
    void rangeShowsOnlyItsRows()
    {
        wnd3DColourSpace* w = open();
        selectSystem(w, QStringLiteral("Referenztafel A24"));
        w->Scene().ActiveRange = {2, 7};
        w->ShowRange(true);
        w->setRangeDisplayed(true);
        QVERIFY(w->Scene().rangeStarted);
        QCOMPARE(w->Scene().rangeFile, w->SystemFile());
        for (int r = 0; r < 24; ++r)
            QCOMPARE(w->Scene().space.Objects().RawItem(r + w->Scene().parts.spCount)->Visible(), r == 2 || r == 7);
        selectSystem(w, QStringLiteral("Referenztafel D24"));
        QVERIFY(w->Scene().ActiveRange.isEmpty());
        QVERIFY(!w->rangeDisplayed());
        QVERIFY(w->Scene().space.Objects().RawItem(w->Scene().parts.spCount + 3)->Visible());
    }

    // The range tool's 3D button: the 3D window takes its system and shows only its range.
    void rangeToolSendsItsRange()
    {
        QWidget* range = ToolRegistry::Open(QStringLiteral("range"));
        QVERIFY(range);
        auto* pm = child<QComboBox>(range, QStringLiteral("pmSystems"));
        pm->setCurrentIndex(pm->findText(QStringLiteral("Referenztafel A24")));
        child<iButton>(range, QStringLiteral("to3D"))->Push();
        auto* w = wnd3DColourSpace::Existing();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->Scene().attributes._3D_System->Name, QStringLiteral("Referenztafel A24"));
        QVERIFY(!w->Scene().ActiveRange.isEmpty());
        int shown = 0;
        for (int r = 0; r < 24; ++r) {
            const bool visible = w->Scene().space.Objects().RawItem(r + w->Scene().parts.spCount)->Visible();
            QCOMPARE(visible, w->Scene().ActiveRange.contains(r));
            shown += visible ? 1 : 0;
        }
        QCOMPARE(shown, w->Scene().ActiveRange.size());
        QVERIFY(child<iButton>(w, QStringLiteral("showhides3"))->Value != 0);
        range->close();
    }

    // Every hand-over between the 3D window and the colour values and harmony windows names
    // the system by its file: here the values and harmony windows were filled before a system
    // was registered, so their popups list the systems one row off the 3D window's.
    void handOversTakeTheSystemByItsFile()
    {
        for (const char* tool : {"space3d", "values", "harmony"})
            if (QWidget* old = ToolRegistry::Existing(QLatin1String(tool)))
                old->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* values = qobject_cast<wndColourValues*>(ToolRegistry::Open(QStringLiteral("values")));
        auto* harmony = qobject_cast<wndColourHarmony*>(ToolRegistry::Open(QStringLiteral("harmony")));
        QVERIFY(values && harmony);
        const QString added = QStringLiteral("Aaa Neu");
        EditLibrary().ColourSystems->insert(added, CSFiles::ColourSystems()->value(QStringLiteral("Referenztafel A24")));
        wnd3DColourSpace* w = open();
        QCOMPARE(child<QComboBox>(w, QStringLiteral("pmSystems"))->findText(added), 0);
        QVERIFY(child<QComboBox>(values, QStringLiteral("pmSystems"))->findText(added) < 0);
        const QString d24 = QStringLiteral("Referenztafel D24");
        auto shownIn = [](QWidget* window) { return child<QComboBox>(window, QStringLiteral("pmSystems"))->currentText(); };
        auto rowIn = [](QWidget* window) { return child<registeredListBox>(window, QStringLiteral("lstColors"))->ListIndex(); };

        // 3D -> colour values: a double-click on a colour.
        selectSystem(w, d24);
        child<registeredListBox>(w, QStringLiteral("lstColors"))->setListIndex(3);
        emit child<registeredListBox>(w, QStringLiteral("lstColors"))->DoubleClick();
        QCOMPARE(shownIn(values), d24);
        QCOMPARE(rowIn(values), 3);

        // Colour values -> 3D: "show in 3D" of the values window's colour.
        selectSystem(w, QStringLiteral("Referenztafel A24"));
        values->extensions_Action(1);
        QCOMPARE(shownIn(w), d24);
        QCOMPARE(rowIn(w), 3);

        // 3D -> harmony: the harmonies toggle computes the 3D window's colour there.
        child<registeredListBox>(w, QStringLiteral("lstColors"))->setListIndex(5);
        w->DisplayHarmonies3D(true);
        QCOMPARE(shownIn(harmony), d24);
        QCOMPARE(rowIn(harmony), 5);
        QVERIFY(harmony->CanDoHarmonies(harmony->activeHarmonie()));

        // Harmony -> 3D: the 3D button shows the harmony window's colour there.
        selectSystem(w, QStringLiteral("Referenztafel A24"));
        child<registeredListBox>(harmony, QStringLiteral("lstColors"))->setListIndex(6);
        child<iButton>(harmony, QStringLiteral("go3D"))->Push();
        QCOMPARE(shownIn(w), d24);
        QCOMPARE(rowIn(w), 6);

        for (QWidget* window : {static_cast<QWidget*>(harmony), static_cast<QWidget*>(values), static_cast<QWidget*>(w)})
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EditLibrary().ColourSystems->remove(added);
    }

    // The 3D window keeps the system of its harmony overlay by its file: when the library
    // gains a system that sorts first while it is open and it lists its systems again, the
    // harmony window's later steps still reach the overlay.
    void harmonyFollowUpsReachThe3DWindowAfterItListsAgain()
    {
        for (const char* tool : {"space3d", "harmony"})
            if (QWidget* old = ToolRegistry::Existing(QLatin1String(tool)))
                old->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* harmony = qobject_cast<wndColourHarmony*>(ToolRegistry::Open(QStringLiteral("harmony")));
        QVERIFY(harmony);
        auto* pm = child<QComboBox>(harmony, QStringLiteral("pmSystems"));
        pm->setCurrentIndex(pm->findText(QStringLiteral("Referenztafel A24")));
        child<ColorInputPanel>(harmony, QStringLiteral("inputColor"))->ColourList()->setListIndex(5);
        child<iButton>(harmony, QStringLiteral("go3D"))->Push();
        auto* w = wnd3DColourSpace::Existing();
        QVERIFY(w);
        QVERIFY(harmony->CanDoHarmonies(harmony->activeHarmonie()));

        const QString added = QStringLiteral("Aaa Neu");
        EditLibrary().ColourSystems->insert(added, CSFiles::ColourSystems()->value(QStringLiteral("Referenztafel D24")));
        auto* pm3 = child<QComboBox>(w, QStringLiteral("pmSystems"));
        CSFiles::RefillCLFPopup(pm3, CSFiles::SystemFileOf(pm3, pm3->currentIndex()));
        QCOMPARE(pm3->findText(added), 0);
        const bool follows = harmony->CanDoHarmonies(harmony->activeHarmonie());
        const QString overlaid = Space3DTool::port().HarmoniesSystem();
        harmony->close();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EditLibrary().ColourSystems->remove(added);
        QCOMPARE(overlaid, CSFiles::ColourSystems()->value(QStringLiteral("Referenztafel A24")));
        QVERIFY(follows);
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
        QVERIFY((wnd3DColourSpace::Existing() && wnd3DColourSpace::Existing()->Scene().harmoniesStarted));
        QCOMPARE(w->HarmoniesColour(), 6);
        QWidget* harmony = ToolRegistry::Existing(QStringLiteral("harmony"));
        QVERIFY(harmony && harmony->isVisible());
        auto* panelList = harmony->findChild<QWidget*>(QStringLiteral("inputColor"))->findChild<registeredListBox*>(QStringLiteral("lstColors"));
        QCOMPARE(panelList->Cell(panelList->ListIndex(), 0), list->Cell(6, 0));
        QVERIFY(w->Scene().attributes.cHarmonies[0]->Count() > 0);
        QCOMPARE(w->Scene().attributes.cHarmonies[0]->Count() % 5, 0);
        QVERIFY(w->Scene().attributes.cHarmonies[0]->Visible());
        if (onDisplay()) {
            QVERIFY(drawn(w));
            picture(w).save(shot("space3d_harmonies"));
        }
        list->setListIndex(9);
        QVERIFY(!(wnd3DColourSpace::Existing() && wnd3DColourSpace::Existing()->Scene().harmoniesStarted));
        QCOMPARE(toggle->Value, 0);
        QVERIFY(!w->Scene().attributes.cHarmonies[0]->Visible());
        harmony->close();
    }

    // Closing the 3D window ends every link into it, also the harmony window's hand-over:
    // later colour changes there no longer reach a 3D window opened again.
    void closingEndsTheHarmonyHandOver()
    {
        QWidget* harmony = ToolRegistry::Open(QStringLiteral("harmony"));
        QVERIFY(harmony);
        auto* pm = child<QComboBox>(harmony, QStringLiteral("pmSystems"));
        pm->setCurrentIndex(pm->findText(QStringLiteral("Referenztafel A24")));
        auto* harmonyList = child<registeredListBox>(harmony, QStringLiteral("lstColors"));
        harmonyList->setListIndex(5);
        child<iButton>(harmony, QStringLiteral("go3D"))->Push();
        QVERIFY(wndColourHarmony::Existing()->session.harmonies._3DStarted);
        auto* w = wnd3DColourSpace::Existing();
        QVERIFY(w && (wnd3DColourSpace::Existing() && wnd3DColourSpace::Existing()->Scene().harmoniesStarted));
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!wndColourHarmony::Existing()->session.harmonies._3DStarted);
        QVERIFY(!wnd3DColourSpace::Existing());
        w = open();
        const int row = child<registeredListBox>(w, QStringLiteral("lstColors"))->ListIndex();
        harmonyList->setListIndex(7);
        QCOMPARE(child<registeredListBox>(w, QStringLiteral("lstColors"))->ListIndex(), row);
        QVERIFY(!(wnd3DColourSpace::Existing() && wnd3DColourSpace::Existing()->Scene().harmoniesStarted));
        harmony->close();
    }

    // The search field's clear button empties the selection: marker hidden, the flight and
    // the harmonies off (their menu items too), the values of the last colour kept.
    void clearingTheSearchDropsTheSelection()
    {
        wnd3DColourSpace* w = open();
        selectSystem(w, QStringLiteral("Referenztafel A24"));
        auto* list = child<registeredListBox>(w, QStringLiteral("lstColors"));
        list->setListIndex(4);
        const QString values = child<QLabel>(w, QStringLiteral("lblValues"))->text();
        auto* search = child<SearchField>(w, QStringLiteral("srcColors"));
        search->efSearch()->setText(QStringLiteral("x"));
        const QPoint button(search->width() - 6, search->height() / 2);
        // The button takes a press only once it has seen the pointer over it; moving the
        // pointer reaches the field through the display server, so wait for it to arrive.
        QTest::mouseMove(search, button);
        QTRY_COMPARE(search->xState(), 1);
        QTest::mousePress(search, Qt::LeftButton, {}, button);
        QTest::mouseRelease(search, Qt::LeftButton, {}, button);
        QCOMPARE(search->efSearch()->text(), QString());
        QCOMPARE(list->ListIndex(), -1);
        QVERIFY(!w->Scene().parts.objSel->Visible());
        QCOMPARE(w->HarmoniesColour(), -1);
        QCOMPARE(w->Scene().attributes.cSelection, -1);
        QVERIFY(!child<iButton>(w, QStringLiteral("btnFlyTo"))->iEnabled());
        QVERIFY(!child<iButton>(w, QStringLiteral("showhides2"))->iEnabled());
        QVERIFY(!mnu3DSpace::Get()->Item(QStringLiteral("mnu3dFLY"))->isEnabled());
        QVERIFY(!mnu3DSpace::Get()->Item(QStringLiteral("mnu3dHARMONIES"))->isEnabled());
        QCOMPARE(child<QLabel>(w, QStringLiteral("lblValues"))->text(), values);
        list->setListIndex(2);
        QVERIFY(mnu3DSpace::Get()->Item(QStringLiteral("mnu3dFLY"))->isEnabled());
        QVERIFY(mnu3DSpace::Get()->Item(QStringLiteral("mnu3dHARMONIES"))->isEnabled());
    }

    // A system without colours has no colour to harmonize: "Harmonien" (and its menu item) is
    // off while it is shown, when the window opens on it and when the popup's keys choose it
    // after a colour of another system, and a click on it opens no harmony window.
    void emptySystemOffersNoHarmonies()
    {
        if (QWidget* harmony = ToolRegistry::Existing(QStringLiteral("harmony")))
            delete harmony;
        GroupsManager::LoadGroups();
        QTemporaryDir sources;
        const QString file = sources.filePath(QStringLiteral("Aaa Leer.bcs"));
        QVERIFY(BcsFile::WriteFile(file, QStringLiteral("clf"), QStringLiteral("Aaa Leer"), 0, {}));
        QCOMPARE(GroupsManager::AddBCSToLibrary(file), GroupsManager::AddResult::Added);
        QVERIFY(GroupsManager::SaveGroups());
        auto offers = [](wnd3DColourSpace* w) {
            return child<iButton>(w, QStringLiteral("showhides2"))->iEnabled()
                   || mnu3DSpace::Get()->Item(QStringLiteral("mnu3dHARMONIES"))->isEnabled();
        };
        auto clickHarmonies = [](wnd3DColourSpace* w) {
            auto* toggle = child<iButton>(w, QStringLiteral("showhides2"));
            QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
        };

        wnd3DColourSpace* w = open();
        auto* pm = child<QComboBox>(w, QStringLiteral("pmSystems"));
        auto* list = child<registeredListBox>(w, QStringLiteral("lstColors"));
        QCOMPARE(pm->currentText(), QStringLiteral("Aaa Leer"));
        QCOMPARE(list->rowCount(), 0);
        QVERIFY2(!offers(w), "opened on an empty system");
        clickHarmonies(w);
        QVERIFY2(!ToolRegistry::Existing(QStringLiteral("harmony")), "harmony window opened on opening");

        selectSystem(w, QStringLiteral("Referenztafel A24"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(3, 0)).center());
        QCOMPARE(list->ListIndex(), 3);
        QVERIFY(offers(w));
        QTest::keyClick(pm, Qt::Key_Home);
        QCOMPARE(pm->currentText(), QStringLiteral("Aaa Leer"));
        QCOMPARE(list->rowCount(), 0);
        QVERIFY2(!offers(w), "chose an empty system after a colour");
        clickHarmonies(w);
        QVERIFY2(!ToolRegistry::Existing(QStringLiteral("harmony")), "harmony window opened after a choice");

        // The later tests open on the shipped systems.
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto& library = GroupsManager::xgroups().front().elements;
        const auto entry = std::find_if(library.begin(), library.end(),
                                        [](const groupElement& e) { return e.name == QStringLiteral("Aaa Leer"); });
        QVERIFY(entry != library.end());
        QVERIFY(GroupsManager::EnableSystems({int(entry - library.begin())}, false).isEmpty());
        QVERIFY(!CSFiles::ColourSystems()->contains(QStringLiteral("Aaa Leer")));
    }

    // Ctrl+click on "Harmonien" opens the harmony display menu. Ideal and real colours are
    // never both off; every choice, and a dismissed menu, applies the switches to the three
    // groups whether the toggle is pressed or not.
    void harmonyDisplayMenu()
    {
        wnd3DColourSpace* w = open();
        selectSystem(w, QStringLiteral("Referenztafel A24"));
        child<registeredListBox>(w, QStringLiteral("lstColors"))->setListIndex(3);
        auto* toggle = child<iButton>(w, QStringLiteral("showhides2"));
        QCOMPARE(toggle->Value, 0);
        const struct {
            const char* entry;   // nullptr: dismissed
            std::array<bool, 6> flags;
            int show;
        } steps[] = {
            {"Zeige Ideal-Harmonien", {false, true, true, true, true, true}, 1},
            {"Zeige Real-Harmonien", {true, false, true, true, true, true}, 0},
            {"Zeige Real-Harmonien", {true, true, true, true, true, true}, -1},
            {"Zeige Delta E (Ideal/Real)", {true, true, true, true, true, false}, 2},
            {"Zeige Helligkeitsvariation", {true, true, true, false, true, false}, 2},
            {nullptr, {true, true, true, false, true, false}, 2},
        };
        for (const auto& step : steps) {
            for (int k = 0; k < 3; ++k)
                w->Scene().attributes.cHarmonies[size_t(k)]->SetVisible(false);
            answerMenu(step.entry ? QString::fromUtf8(step.entry) : QString());
            QTest::mouseClick(toggle, Qt::LeftButton, Qt::ControlModifier, QPoint(20, 12));
            const QString name = step.entry ? QString::fromUtf8(step.entry) : QStringLiteral("(dismissed)");
            for (int i = 0; i < 6; ++i)
                QVERIFY2(w->SHOWFlags[size_t(i)] == step.flags[size_t(i)], qPrintable(name + QStringLiteral(": flag %1").arg(i)));
            QVERIFY2(w->Scene().attributes.cHarmoniesShow == step.show, qPrintable(name));
            for (int k = 0; k < 3; ++k)
                QVERIFY2(w->Scene().attributes.cHarmonies[size_t(k)]->Visible() == step.flags[size_t(k + 2)],
                         qPrintable(name + QStringLiteral(": group %1").arg(k)));
            QCOMPARE(toggle->Value, 0);
        }
        QVERIFY(!ToolRegistry::Existing(QStringLiteral("harmony")) || !ToolRegistry::Existing(QStringLiteral("harmony"))->isVisible());
    }

    // With "Animation durch Mausbewegungen" on, a thrown view keeps turning; a click without
    // movement stops it.
    void aClickStopsAThrow()
    {
        wnd3DColourSpace* w = open();
        selectSystem(w, QStringLiteral("Referenztafel A24"));
        w->Scene().attributes.cAutoNavigate = true;
        QWidget* view = w->View();
        auto* turning = child<QTimer>(w, QStringLiteral("tmrAutoNavigate"));
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseMove(view, QPoint(60, 30));
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(60, 30));
        QVERIFY(w->Scene().attributes.autoMove);
        QVERIFY(turning->isActive());
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(!w->Scene().attributes.autoMove);
        const double roll = w->Scene().parts.rollAngle;
        QMetaObject::invokeMethod(turning, "timeout");
        QCOMPARE(w->Scene().parts.rollAngle, roll);
        w->Scene().attributes.cAutoNavigate = false;
    }

    // The contextual menu on the selected colour: its name and its L*a*b* values in the
    // patterns "###.00" and "-###.00", whether or not the list reported the colour.
    void contextualMenuRows()
    {
        wnd3DColourSpace* w = open();
        selectSystem(w, QStringLiteral("Referenztafel A24"));
        child<registeredListBox>(w, QStringLiteral("lstColors"))->setListIndex(6);
        const struct {
            double L, a, b;
            bool canShowInfo;
            const char* row;
        } cases[] = {
            {52, -3.5, 12.25, true, "   L*a*b* (52.00, -3.50, 12.25) "},
            {5.5, -0.5, 0.25, false, "   L*a*b* (5.50, -.50, .25) "},
        };
        colorVector& colour = w->Scene().attributes._3D_System->Colours[6];
        for (const auto& c : cases) {
            colour.L = c.L;
            colour.a = c.a;
            colour.b = c.b;
            w->Scene().canShowInfo = c.canShowInfo;
            QPointF p;
            QVERIFY(w->Scene().space.Project(w->Scene().space.WorldMatrixOfRootItem(3).map(QVector3D()), p));
            Space3DKeys keys;
            keys.contextual = true;
            QVERIFY(!w->Scene().MouseDown(int(p.x()), int(p.y()), keys));
            auto* menu = w->findChild<QMenu*>(QStringLiteral("cm3DSpace"));
            QVERIFY(menu);
            QStringList rows;
            for (QAction* a : menu->actions())
                rows << (a->isSeparator() ? QStringLiteral("-") : a->text());
            QCOMPARE(rows, (QStringList{QStringLiteral("Info"), QStringLiteral("   ") + colour.Name, QString::fromUtf8(c.row),
                                        QStringLiteral("-"), QStringLiteral("Flug zur Farbe"), QStringLiteral("Harmonie berechnen")}));
            menu->close();
            delete menu;
        }
    }

    // The background button's faces: the sky colour as a framed rounded square over the empty
    // tab, more or less opaque by state; the fifth band is the tab's own.
    void backgroundButtonFace()
    {
        wnd3DColourSpace* w = open();
        const QColor sky(0x20, 0x60, 0xC0);
        w->Scene().space.SkyColor = sky;
        w->build3dbackface();
        const QImage faces = child<iButton>(w, QStringLiteral("btnSpaceColor"))->Faces;
        QCOMPARE(faces.size(), QSize(20, 100));
        const QImage tab = Pictures::Get(QStringLiteral("emptyTab"));
        const double opacity[4] = {1 - 0x33 / 255.0, 1 - 0x77 / 255.0, 1 - 0x11 / 255.0, 1 - 0xAA / 255.0};
        for (int band = 0; band < 4; ++band) {
            const int y = 20 * band;
            const auto check = [&](int x, int dy, QColor want) {
                const QColor got = faces.pixelColor(x, y + dy);
                QVERIFY2(near(got, want), qPrintable(QStringLiteral("band %1 at %2,%3: %4 instead of %5")
                                                         .arg(band).arg(x).arg(dy).arg(got.name(), want.name())));
            };
            check(10, 10, blend(tab.pixelColor(10, y + 10), sky, opacity[band]));
            check(4, 10, blend(tab.pixelColor(4, y + 10), QColor(0xE2, 0xE2, 0xE2), opacity[band]));
            check(0, 0, tab.pixelColor(0, y));
            check(19, 10, tab.pixelColor(19, y + 10));
        }
        for (int y = 80; y < 100; y += 5)
            QVERIFY(near(faces.pixelColor(10, y), tab.pixelColor(10, y), 0));
    }

    // The first opening of the run builds the bounds cylinder on a worker while the window
    // opens, without a window of its own; the window takes the cells when they are done, and
    // later openings build nothing. Built at once where a tool needs it (the harmony and range
    // tools), it is built behind "3D Starting...", whose bar grows by the lightness levels.
    void startingWindowOnTheFirstOpening()
    {
        if (auto* old = wnd3DColourSpace::Existing()) {
            old->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        struct Watch : QObject {
            QStringList titles;
            QList<QSize> sizes;
            QList<int> widths;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                auto* wid = qobject_cast<QWidget*>(o);
                if (wid && e->type() == QEvent::Show && wid->isWindow()) {
                    titles << wid->windowTitle();
                    sizes << wid->size();
                }
                if (wid && e->type() == QEvent::Resize && wid->objectName() == QLatin1String("rctProgress")
                    && wid->window()->windowTitle() == QLatin1String("3D Starting..."))
                    widths << static_cast<QResizeEvent*>(e)->size().width();
                return false;
            }
        } watch;
        Globals3D::Models().BuildBoundsCylinder();
        Globals3D::Models().StartOver();
        const int builds = Globals3D::Models().CylinderBuildCount();
        qApp->installEventFilter(&watch);
        QVERIFY(ToolRegistry::Open(QStringLiteral("space3d")));
        // The cells are parsed from megabytes of text on a worker: slow under a sanitizer on a busy machine.
        QTRY_VERIFY_WITH_TIMEOUT(Globals3D::Models().CylinderIsBuilded(), 120000);
        qApp->removeEventFilter(&watch);
        // The starting window came up with the window's opening, its bar moved on while the
        // cells were made on a worker, and it went once they were taken.
        const qsizetype starting = watch.titles.indexOf(QStringLiteral("3D Starting..."));
        QVERIFY2(starting >= 0, qPrintable(watch.titles.join(u',')));
        QCOMPARE(watch.sizes.at(starting), QSize(500, 150));
        QVERIFY(!watch.widths.isEmpty());
        QVERIFY(std::is_sorted(watch.widths.begin(), watch.widths.end()));
        QCOMPARE(watch.widths.last(), 286);
        const auto startingShown = [] {
            const QWidgetList tops = QApplication::topLevelWidgets();
            return std::any_of(tops.begin(), tops.end(), [](QWidget* w) {
                return w->objectName() == QLatin1String("wnd3DInit") && w->isVisible();
            });
        };
        QTRY_VERIFY(!startingShown());
        QCOMPARE(Globals3D::Models().CylinderBuildCount(), builds + 1);
        QCOMPARE(Globals3D::Models().bCylinder()->Count(), Globals3D::CellCount);
        // The scene the window opened with holds the cells.
        const Group3D& root = wnd3DColourSpace::Existing()->Scene().space.Objects();
        bool inScene = false;
        for (int i = 0; i < root.Count(); ++i)
            inScene = inScene || root.RawItem(i) == Globals3D::Models().bCylinder().get();
        QVERIFY(inScene);
        wnd3DColourSpace::Existing()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(ToolRegistry::Open(QStringLiteral("space3d")));
        QCOMPARE(Globals3D::Models().CylinderBuildCount(), builds + 1);

        watch.titles.clear();
        watch.sizes.clear();
        watch.widths.clear();
        Globals3D::Models().StartOver();
        qApp->installEventFilter(&watch);
        Globals3D::Models().BuildBoundsCylinder();
        qApp->removeEventFilter(&watch);
        const int at = watch.titles.indexOf(QStringLiteral("3D Starting..."));
        QVERIFY2(at >= 0, qPrintable(watch.titles.join(u',')));
        QCOMPARE(watch.sizes[at], QSize(500, 150));
        QList<int> grown;
        for (int width : watch.widths)
            if (width > 0 && (grown.isEmpty() || grown.last() != width))
                grown << width;
        QCOMPARE(grown, (QList<int>{40, 81, 122, 163, 204, 245, 286}));
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY(!top->isVisible() || top->windowTitle() != QLatin1String("3D Starting..."));
        watch.titles.clear();
        qApp->installEventFilter(&watch);
        Globals3D::Models().BuildBoundsCylinder();
        qApp->removeEventFilter(&watch);
        QVERIFY(!watch.titles.contains(QStringLiteral("3D Starting...")));
        QCOMPARE(Globals3D::Models().CylinderBuildCount(), builds + 2);
    }

    // Damaged model files are told once a run, when the window opens: those of the cylinder
    // made on a worker with the others, in one message, once the cells are done.
    void damagedModelFilesToldOnce()
    {
        if (auto* old = wnd3DColourSpace::Existing()) {
            old->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        Globals3D::Models().BuildBoundsCylinder();
        const QByteArray cylinder = Globals3D::Models().k_3DCylinder();
        const QString coordinates = Globals3D::Models().k_3DCoordinates();
        Globals3D::Models().SetCylinderText(QByteArrayLiteral("TransparencyColor ( .35 .35 .35 )\r@1 2 3) $1 0 0))\r#\rTeapot ( 1 )"));
        Globals3D::Models().SetCoordinatesText(QStringLiteral("3DMetafile ( 1 6 Normal toc0> ) Line ( 0 0 0 1 1 )"));
        Globals3D::Models().StartOver();
        Globals3D::Models().ClearModelErrors();
        QList<QStringList> told;
        ProblemBox::Shown = [&](const QString&, const QString& message, const QStringList& details) {
            told << (QStringList{message} + details);
        };
        QVERIFY(ToolRegistry::Open(QStringLiteral("space3d")));
        QTRY_COMPARE(told.size(), 1);
        QVERIFY(Globals3D::Models().CylinderIsBuilded());
        const QStringList& box = told[0];
        QVERIFY(box[0].contains(QStringLiteral("„3DModels“ sind beschädigt")));
        QVERIFY2(box.contains(QStringLiteral("3DCoordinates.txt: Zeile 1: line braucht 6 Zahlen, gefunden 5")), qPrintable(box.join(u'\n')));
        QVERIFY2(box.contains(QStringLiteral("3DCylinder.txt, Teil 0: Zeile 2: polygon braucht 13 Zahlen, gefunden 4")),
                 qPrintable(box.join(u'\n')));
        QVERIFY(box.contains(QStringLiteral("3DCylinder.txt, Teil 1: Zeile 2: unbekanntes Objekt „Teapot“")));
        QVERIFY(box.contains(QStringLiteral("3DCylinder.txt: nur 2 von 4608 Zellen vorhanden")));
        wnd3DColourSpace::Existing()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(ToolRegistry::Open(QStringLiteral("space3d")));
        QCOMPARE(told.size(), 1);

        ProblemBox::Shown = nullptr;
        Globals3D::Models().SetCylinderText(cylinder);
        Globals3D::Models().SetCoordinatesText(coordinates);
        Globals3D::Models().StartOver();
        Globals3D::Models().BuildBoundsCylinder();
        Globals3D::Models().ClearModelErrors();
        wnd3DColourSpace::Existing()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Where OpenGL 3.3 core is missing (the run with an older OpenGL, or none) the view draws
    // without it, every time it is opened.
    void drawnWithoutOpenGLBelow33()
    {
        if (!qEnvironmentVariableIsSet("TAVORIN_EXPECT_OLD_GL"))
            QSKIP("run with an OpenGL below 3.3 or none (the old-OpenGL and no-OpenGL xvfb tests)");
        for (int opening = 0; opening < 2; ++opening) {
            wnd3DColourSpace* w = open();
            QTRY_VERIFY(!w->View()->UsesOpenGL());
            QVERIFY(drawn(w));
            QVERIFY(!w->View()->Snapshot().isNull());
        }
    }

    // The view draws the points in their colours where the camera maths puts them.
    void pointsAreDrawnInTheirColoursAtTheirPlaces()
    {
        wnd3DColourSpace* w = open();
        QTRY_COMPARE(w->View()->Ready(), expectGL());
        selectSystem(w, QStringLiteral("Referenztafel A24"));
        child<registeredListBox>(w, QStringLiteral("lstColors"))->setListIndex(-1);
        for (const auto& g : {w->Scene().parts.coord3D, w->Scene().parts.lightAx3D})
            g->SetVisible(false);
        // Nearer, so the balls cover several pixels.
        w->Scene().MouseWheel(0, -90, false);
        QVERIFY(drawn(w));
        const QImage frame = w->View()->Snapshot();
        const qreal dpr = w->View()->devicePixelRatioF();
        QCOMPARE(frame.width(), int(w->View()->width() * dpr + 0.5));
        const Space3D& space = w->Scene().space;
        int checked = 0;
        for (int row = 0; row < 24; ++row) {
            QPointF p;
            QVERIFY(space.Project(space.WorldMatrixOfRootItem(row + w->Scene().parts.spCount).map(QVector3D()), p));
            bool alone = QRectF(5, 5, space.Width() - 10, space.Height() - 10).contains(p);
            for (int other = 0; other < 24; ++other) {
                QPointF q;
                space.Project(space.WorldMatrixOfRootItem(other + w->Scene().parts.spCount).map(QVector3D()), q);
                if (other != row && QLineF(p, q).length() < 30)
                    alone = false;
            }
            if (!alone)
                continue;
            // A ball's middle faces the camera: ambient (the flood level) plus the camera light.
            const double k = std::min(1.0, space.FloodLight / 100.0 + 0.55);
            const QColor c = w->Scene().attributes._3D_System->Colours[size_t(row)].c;
            const QColor want(int(c.red() * k + 0.5), int(c.green() * k + 0.5), int(c.blue() * k + 0.5));
            const QColor got = frame.pixelColor(int(p.x() * dpr), int(p.y() * dpr));
            QVERIFY2(std::abs(got.red() - want.red()) <= 6 && std::abs(got.green() - want.green()) <= 6
                         && std::abs(got.blue() - want.blue()) <= 6,
                     qPrintable(QStringLiteral("row %1 at %2,%3: %4 instead of %5")
                                    .arg(row)
                                    .arg(p.x())
                                    .arg(p.y())
                                    .arg(got.name(), want.name())));
            ++checked;
        }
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
        wnd3DColourSpace::SetSnapshotChooser([&](const QString& s) {
            suggested = s;
            return path;
        });
        QVERIFY(drawn(w));
        QVERIFY2(w->TakeScreenShot(), qPrintable(w->LastSnapshotError()));
        QVERIFY(suggested.endsWith(QStringLiteral("/Referenztafel A24_3D.jpg")));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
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
        AtomicSave::Testing::FailWritesAfter(100, ENOSPC);
        const bool saved = w->TakeScreenShot();
        AtomicSave::Testing::FailWritesAfter(-1, 0);
        QVERIFY(!saved);
        QVERIFY2(w->LastSnapshotError().contains(QStringLiteral("No space left on device")),
                 qPrintable(w->LastSnapshotError()));
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), before);
        QCOMPARE(QDir(folder->root).entryList({QStringLiteral("shot.jpg*")}, QDir::Files),
                 QStringList{QStringLiteral("shot.jpg")});

        wnd3DColourSpace::SetSnapshotChooser([](const QString&) { return QString(); });
        QVERIFY(!w->TakeScreenShot());
        wnd3DColourSpace::SetSnapshotChooser({});
    }

    // The options window shows the settings in force and applies its changes at once.
    void optionsApplyToTheScene()
    {
        wnd3DColourSpace* w = open();
        selectSystem(w, QStringLiteral("Referenztafel A24"));
        w->Scene().attributes.cAllowMoreSelections = false;
        mnu3DSpace::Get()->Item(QStringLiteral("Options3D"))->trigger();
        wndSpaceOptions* o = wndSpaceOptions::Existing();
        QVERIFY(o && o->isVisible());
        QVERIFY(!child<QCheckBox>(o, QStringLiteral("chkMoreSel"))->isChecked());
        QCOMPARE(o->height(), 296);
        child<QSlider>(o, QStringLiteral("sldObjSize"))->setValue(150);
        QCOMPARE(w->Scene().space.Objects().RawItem(w->Scene().parts.spCount + 4)->Scale(), 1.5);
        QCOMPARE(w->Scene().parts.objSel->Scale(), 1.55);
        child<QComboBox>(o, QStringLiteral("pmRendering"))->setCurrentIndex(1);
        QVERIFY(w->Scene().space.Wireframe);
        child<QCheckBox>(o, QStringLiteral("chkShowCoordinates"))->click();
        QVERIFY(!w->Scene().parts.coord3D->Visible());
        child<QSlider>(o, QStringLiteral("sldPerspective"))->setValue(70);
        QCOMPARE(w->Scene().space.FieldOfView, 70);
        if (onDisplay()) {
            QVERIFY(drawn(w));
            picture(w).save(shot("space3d_wireframe"));
        }
        child<QTabWidget>(o, QStringLiteral("optPanel"))->setCurrentIndex(2);
        QCOMPARE(o->height(), 219);
        o->grab().save(shot("space3d_options"));
        w->close();
        QVERIFY(!wndSpaceOptions::Existing() || !wndSpaceOptions::Existing()->isVisible());
    }

    // Screenshots of the main states; the folded panel gives the view the whole window.
    void mainStates()
    {
        wnd3DColourSpace* w = open();
        // The largest system of the popup.
        auto* pm = child<QComboBox>(w, QStringLiteral("pmSystems"));
        QString largest;
        qint64 size = -1;
        for (int i = 0; i < pm->count(); ++i) {
            const qint64 s = QFileInfo(CSFiles::ColourSystems()->value(pm->itemText(i))).size();
            if (s > size) {
                size = s;
                largest = pm->itemText(i);
            }
        }
        selectSystem(w, largest);
        child<registeredListBox>(w, QStringLiteral("lstColors"))->setListIndex(40);
        if (onDisplay()) {
            QVERIFY(drawn(w));
            picture(w).save(shot("space3d_window"));
        }
        w->Scene().MouseDown(300, 300, {});
        w->Scene().MouseDrag(420, 180);
        w->Scene().MouseUp(420, 180);
        if (onDisplay()) {
            QVERIFY(drawn(w));
            picture(w).save(shot("space3d_turned"));
        }
        auto* splitter = child<vSplitter>(w, QStringLiteral("cvSplitter"));
        emit splitter->ActionShrink();
        QCOMPARE(w->View()->x(), 8);
        QVERIFY(!child<QComboBox>(w, QStringLiteral("pmSystems"))->isVisible() || !w->isVisible());
        if (onDisplay()) {
            QVERIFY(drawn(w));
            picture(w).save(shot("space3d_folded"));
        }
        emit splitter->ActionGrow();
        QCOMPARE(w->View()->x(), 225);
        // Resizing to the minimum: the list takes the height change.
        w->resize(800, 500 + (w->menuWidget() ? w->menuWidget()->sizeHint().height() : 0));
        QTRY_COMPARE(w->centralWidget()->size(), QSize(800, 500));
        QCOMPARE(child<registeredListBox>(w, QStringLiteral("lstColors"))->height(), 0);
        QCOMPARE(child<QWidget>(w, QStringLiteral("srcColors"))->y(), 68);
        QCOMPARE(w->View()->width(), 575);
    }
};

QTEST_MAIN(Space3DWindowTest)
#include "wnd3DColourSpace_test.moc"
