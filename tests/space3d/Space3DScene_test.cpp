/*
 * Checks Space3DScene against a FakeHost that records what the scene asks of its window: the list
 * row, context-menu opens, timer states, the fly button, and load progress stamped with a clock
 * the test controls. The fixture builds the default RGB profile and calibration and starts the
 * shared Globals3D models over. It then opens the scene at 800 × 600, which holds ten fixed
 * objects before any colour is loaded. Colour objects follow them in file order, so list row r is
 * root item r + spCount. The tests cover loading, picking by click, camera maths, drags, the
 * fly-to timers, the selection pulse, bounds cells and recoloured axis text.
 */
#include "colour/ColorEngineSetup.h"
#include "colour/RGBSpaceConstants.h"
#include "space3d/CSFiles3D.h"
#include "space3d/Current3DAttributes.h"
#include "space3d/Globals3D.h"
#include "space3d/Space3DScene.h"
#include "systems/BcsFile.h"

#include <QFile>
#include <QLineF>
#include <gtest/gtest.h>
#include <cmath>
#include <map>

namespace {

// The shipped system with 24 colours that most tests load.
const QString ShippedSystem = QStringLiteral(TAVORIN_SOURCE_DIR "/data/Colour Systems/Referenztafel A24.bcs");

class FakeHost : public Space3DHost {
public:
    // Must be set before any SetListIndex call; SetUp sets it before the scene opens.
    Space3DScene* scene = nullptr;
    // -1 means no row is selected.
    int row = -1;
    int menus = 0;
    bool flyIdle = true;
    std::map<Space3DTimer, bool> timers;

    int ListIndex() const override { return row; }
    // Forwards the row to the scene the way a list window would, so a test can select through the
    // host and see the scene follow.
    void SetListIndex(int r) override
    {
        row = r;
        scene->SelectRow(r, false);
    }
    void ShowContextualMenu() override { ++menus; }
    void SetTimer(Space3DTimer t, bool on) override { timers[t] = on; }
    // A timer that was never set reports inactive.
    bool TimerActive(Space3DTimer t) const override
    {
        const auto it = timers.find(t);
        return it != timers.end() && it->second;
    }
    void FlyButton(bool idle) override { flyIdle = idle; }
    struct Progress {
        bool shown;
        double fraction;
        qint64 at;
    };
    std::vector<Progress> progress;
    // Fake time in milliseconds. The test's progressClock advances it, and LoadProgress stamps
    // each report with it.
    qint64 now = 0;
    void LoadProgress(bool shown, double fraction) override { progress.push_back({shown, fraction, now}); }
};

class Space3DSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RGBSpaceConstants::BuildDefaultProfile(true);
        ColorEngineSetup::SetCalibrationCore();
        // The models are shared between tests, so they are started over and the bounds cylinder is
        // rebuilt with empty text before this scene opens.
        Globals3D::Models().StartOver();
        Globals3D::Models().SetCylinderText({});
        Globals3D::Models().BuildBoundsCylinder();
        host.scene = &scene;
        // With an 800 × 600 view the centre projects to (400, 300), which several checks rely on.
        scene.space.SetViewSize(800, 600);
        scene.spaceOpen();
        scene.Open();
    }

    // May run twice in one test. A failed ASSERT here returns only from this helper, and the test
    // goes on.
    void Load()
    {
        scene.LoadSystemFile(QStringLiteral("Referenztafel A24"), ShippedSystem);
        ASSERT_EQ(scene.attributes._3D_System->Colours.size(), 24u);
    }

    // Maps the origin of the row's object through its world matrix and projects it. A point that
    // does not project records a failure and yields a default point.
    QPointF PixelOfRow(int row)
    {
        const QMatrix4x4 world = scene.space.WorldMatrixOfRootItem(row + scene.parts.spCount);
        QPointF p;
        EXPECT_TRUE(scene.space.Project(world.map(QVector3D()), p));
        return p;
    }

    FakeHost host;
    Space3DScene scene{host};
};

// Uses an absolute tolerance per axis, not on the distance.
bool Near(const Vector3D& a, const Vector3D& b, double eps = 1e-6)
{
    return std::abs(a.X - b.X) < eps && std::abs(a.Y - b.Y) < eps && std::abs(a.Z - b.Z) < eps;
}

}

TEST_F(Space3DSceneTest, SetUpGivesTenFixedObjectsAndTheHomeCamera)
{
    EXPECT_EQ(scene.parts.spCount, 10);
    EXPECT_EQ(scene.space.Objects().Count(), 10);
    // The selection marker is fixed object 3.
    EXPECT_EQ(Globals3D::ObjIndex(scene.space, scene.parts.objSel.get()), 3);
    // 45 is the flood level at the home radius 196, as in the table in CameraTableAndHomeView.
    EXPECT_EQ(scene.space.FloodLight, 45);
    EXPECT_TRUE(Near(scene.space.Camera().Position(), Vector3D{0, 0, 196}));
    EXPECT_EQ(scene.space.FieldOfView, 40);
    // The home camera looks at the origin: it projects to the middle of the view.
    QPointF centre;
    ASSERT_TRUE(scene.space.Project(QVector3D(0, 0, 0), centre));
    EXPECT_NEAR(centre.x(), 400, 1e-3);
    EXPECT_NEAR(centre.y(), 300, 1e-3);
    EXPECT_DOUBLE_EQ(scene.attributes.cSelectionScale, 1.05);
}

TEST_F(Space3DSceneTest, LoadingGivesOnePointPerColourAtItsLabPosition)
{
    Load();
    std::vector<BcsFile::Record> records;
    ASSERT_EQ(BcsFile::ReadFile(ShippedSystem, records), BcsFile::ReadStatus::Ok);
    ASSERT_EQ(scene.space.Objects().Count(), scene.parts.spCount + int(records.size()));
    EXPECT_EQ(scene.attributes.cStart, 11);
    // With 24 colours cCount is 23, one less than the colour count.
    EXPECT_EQ(scene.attributes.cCount, 23);
    for (size_t r = 0; r < records.size(); ++r) {
        const auto item = scene.space.Objects().Item(int(r) + scene.parts.spCount);
        const auto* o = dynamic_cast<const Object3D*>(item.get());
        ASSERT_TRUE(o);
        // Same mapping as for harmonies: L 50, a 20, b −10 would sit at (10, −5, 16).
        const Vector3D expected{0.5 * double(records[r].a), 0.5 * double(records[r].b), 0.64 * double(records[r].L) - 16};
        EXPECT_TRUE(Near(o->Position(), expected)) << r;
        // Each colour object carries three shapes; shape 0 is the ball.
        EXPECT_EQ(o->ShapeCount(), 3);
        EXPECT_EQ(scene.attributes._3D_System->Colours[r].Name, records[r].name);
        // The ball shows the colour's display colour.
        const QColor c = scene.attributes._3D_System->Colours[r].c;
        ASSERT_EQ(o->ShapeAt(0)->ellipsoids.size(), 1u);
        EXPECT_NEAR(o->ShapeAt(0)->ellipsoids[0].colour.x(), c.redF(), 1e-5);
    }
    // Loading again replaces the colour objects, and the shape buttons reshape every object.
    Load();
    EXPECT_EQ(scene.space.Objects().Count(), scene.parts.spCount + 24);
    // changeShape returns true only when the shape actually changes, so asking for 1 again gives
    // false.
    EXPECT_TRUE(scene.changeShape(1));
    EXPECT_FALSE(scene.changeShape(1));
    for (int i = scene.parts.spCount; i < scene.space.Objects().Count(); ++i)
        EXPECT_EQ(dynamic_cast<const Object3D*>(scene.space.Objects().RawItem(i))->Shape(), 1);
    // An unreadable file leaves no colour objects.
    scene.LoadSystemFile(QStringLiteral("missing"), QStringLiteral(TAVORIN_SOURCE_DIR "/no such file.bcs"));
    EXPECT_EQ(scene.space.Objects().Count(), scene.parts.spCount);
    EXPECT_EQ(scene.attributes.cCount, -1);
}

// Loading a large system shows its progress at the start, at most every 50 ms of the clock
// meanwhile, and hides it at the end, however fast or slow the clock runs.
TEST_F(Space3DSceneTest, LoadingProgressIsShownAtMostEveryFiftyMilliseconds)
{
    const QString atlas = QStringLiteral(TAVORIN_SOURCE_DIR "/data/Colour Systems/CIELAB Atlas.bcs");
    // Step 0 freezes the clock, so no report may appear between the first and the last. The other
    // steps have no exact count, only a lower bound.
    const struct {
        qint64 step;   // clock milliseconds per reading
        int shownBetween;
    } cases[] = {{0, 0}, {1, -1}, {7, -1}, {60, -1}};
    for (const auto& c : cases) {
        host.progress.clear();
        host.now = 0;
        // Each reading of the clock moves fake time on by step, so a long load spans many
        // intervals.
        scene.progressClock = [&] {
            host.now += c.step;
            return host.now;
        };
        scene.LoadSystemFile(QStringLiteral("CIELAB Atlas"), atlas);
        const int colours = int(scene.attributes._3D_System->Colours.size());
        ASSERT_GT(colours, 500);
        const auto& p = host.progress;
        ASSERT_GE(p.size(), 2u) << c.step;
        EXPECT_TRUE(p.front().shown && p.front().fraction == 0) << c.step;
        EXPECT_TRUE(!p.back().shown && p.back().fraction == 1) << c.step;
        // Between the first report (shown, 0) and the last (hidden, 1), each report is shown and
        // never goes backward. Each is also at least ProgressInterval later than the one before.
        for (size_t i = 1; i + 1 < p.size(); ++i) {
            EXPECT_TRUE(p[i].shown);
            EXPECT_GE(p[i].fraction, p[i - 1].fraction);
            EXPECT_GE(p[i].at - p[i - 1].at, Space3DScene::ProgressInterval) << c.step << ", update " << i;
        }
        // For step 7 and a clock ending at 7000, the bound is 7000 / (50 + 7) − 1 = 121. The step
        // is added because a report can land up to one reading past the interval.
        const int between = int(p.size()) - 2;
        if (c.shownBetween >= 0)
            EXPECT_EQ(between, c.shownBetween) << c.step;
        else
            // As often as the interval allows: about one update per 50 ms that went by.
            EXPECT_GE(between, int(host.now / (Space3DScene::ProgressInterval + c.step)) - 1) << c.step;
    }
    // The lambda refers to this loop's variables, so it must not stay in the scene.
    scene.progressClock = nullptr;
}

TEST_F(Space3DSceneTest, ReaderDropsACutRecordAndKeepsFileOrder)
{
    QFile f(ShippedSystem);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    const QString cut = QStringLiteral(TEST_OUTPUT_DIR "/space3d_cut.bcs");
    QFile out(cut);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Drops the last 5 bytes, cutting into the final record.
    out.write(whole.left(whole.size() - 5));
    out.close();
    std::vector<colorVector> points{colorVector(1, 2, 3, Qt::red, QStringLiteral("x"))};
    // Gives 23 points: the cut record is dropped, and the placeholder put in before is not kept,
    // or there would be 24.
    CSFiles3D::_3D_ReadSystemToMemory(cut, points);
    EXPECT_EQ(points.size(), 23u);
    // No file named: the points stay as they were.
    CSFiles3D::_3D_ReadSystemToMemory(QString(), points);
    EXPECT_EQ(points.size(), 23u);
}

TEST_F(Space3DSceneTest, CameraTableAndHomeView)
{
    // The cases fit a turn of (shift, radius) by the angle in the Y–Z plane: Y = radius·sin +
    // shift·cos and Z = radius·cos − shift·sin. For example, angle π/2, radius 50, shift 10 gives
    // (0, 50, −10).
    const struct {
        double angle, radius, shift;
        Vector3D camera;
    } cases[] = {
        {0, 196, 0, {0, 0, 196}},
        {Globals3D::Pi / 2, 196, 0, {0, 196, 0}},
        {0, 196, 10, {0, 10, 196}},
        {Globals3D::Pi, 100, 0, {0, 0, -100}},
        {Globals3D::Pi / 2, 50, 10, {0, 50, -10}},
    };
    for (const auto& c : cases) {
        scene.parts.cameraAngle = c.angle;
        scene.parts.cameraRadius = c.radius;
        scene.parts.shiftSpaceDelta = c.shift;
        Globals3D::CameraPosition(scene);
        EXPECT_TRUE(Near(scene.space.Camera().Position(), c.camera, 1e-9)) << c.angle << " " << c.radius << " " << c.shift;
    }
    // Pitched by its angle, the camera on its circle keeps the origin in the middle of the view.
    scene.parts.shiftSpaceDelta = 0;
    scene.parts.cameraRadius = 196;
    scene.parts.cameraAngle = 0.7;
    // Pitched by the same angle as its place on the circle, the camera looks back at the origin.
    scene.space.Camera().Pitch(0.7);
    Globals3D::CameraPosition(scene);
    QPointF p;
    ASSERT_TRUE(scene.space.Project(QVector3D(0, 0, 0), p));
    EXPECT_NEAR(p.x(), 400, 1e-2);
    EXPECT_NEAR(p.y(), 300, 1e-2);
    // The home view wraps angles by whole turns and returns every value home.
    scene.parts.cameraAngle = 7;
    scene.parts.rollAngle = -9;
    scene.space.FieldOfView = 80;
    scene.GoHome();
    EXPECT_EQ(scene.parts.cameraAngle, 0);
    EXPECT_EQ(scene.parts.rollAngle, 0);
    EXPECT_TRUE(Near(scene.space.Camera().Position(), Vector3D{0, 0, 196}));
    EXPECT_EQ(scene.space.FieldOfView, 40);
    // Flood light follows the distance, never below 40.
    const struct {
        double radius;
        int level;
    } flood[] = {{-5, 40}, {170, 40}, {196, 45}, {400, 93}};
    for (const auto& f : flood) {
        scene.parts.cameraRadius = f.radius;
        scene.updateFloodLight();
        EXPECT_EQ(scene.space.FloodLight, f.level) << f.radius;
    }
}

TEST_F(Space3DSceneTest, AClickOnAPointsScreenPositionSelectsThatPoint)
{
    Load();
    // Views: home, turned by a drag, zoomed in, panned.
    for (int view = 0; view < 4; ++view) {
        if (view == 1) {
            scene.MouseDown(10, 10, {});
            scene.MouseDrag(90, 60);
            scene.MouseUp(90, 60);
        } else if (view == 2) {
            scene.MouseWheel(0, -60, false);
        } else if (view == 3) {
            scene.MouseWheel(15, 8, true);
        }
        // Clears any selection carried over from the previous view.
        if (host.row != -1)
            host.SetListIndex(-1);
        // Rows whose point is not covered by another one in this view.
        std::vector<int> clear;
        // Only points at least 40 px from every other projected point are clicked, so a click
        // cannot land on a neighbour. Each view must offer at least four such rows.
        for (int row = 0; row < 24; ++row) {
            const QPointF p = PixelOfRow(row);
            bool alone = true;
            for (int other = 0; other < 24; ++other)
                if (other != row && QLineF(p, PixelOfRow(other)).length() < 40)
                    alone = false;
            if (alone)
                clear.push_back(row);
        }
        ASSERT_GE(clear.size(), 4u) << view;
        for (int row : clear) {
            const QPointF p = PixelOfRow(row);
            ASSERT_TRUE(scene.MouseDown(int(std::lround(p.x())), int(std::lround(p.y())), {})) << view << " " << row;
            EXPECT_EQ(host.row, row) << "view " << view;
            // The selection index counts the fixed objects too: row + spCount.
            EXPECT_EQ(scene.attributes.cSelection, row + scene.parts.spCount);
            EXPECT_TRUE(scene.parts.objSel->Visible());
            EXPECT_TRUE(Near(scene.parts.objSel->Position(), scene.space.Objects().Item(row + 10)->Position()));
            // A second plain click on the selected colour deselects it.
            scene.MouseDown(int(std::lround(p.x())), int(std::lround(p.y())), {});
            EXPECT_EQ(host.row, -1);
            EXPECT_FALSE(scene.parts.objSel->Visible());
            // A third plain click selects the row again for the modifier checks that follow.
            scene.MouseDown(int(std::lround(p.x())), int(std::lround(p.y())), {});
            // Shift and the context click select nothing; the context click on the selection opens the menu.
            const int menus = host.menus;
            // With the third key field set, the context click returns false and opens the menu
            // once. With the first field set, the shift click returns true and leaves the row
            // selected.
            EXPECT_FALSE(scene.MouseDown(int(std::lround(p.x())), int(std::lround(p.y())), Space3DKeys{false, false, true}));
            EXPECT_EQ(host.menus, menus + 1);
            EXPECT_TRUE(scene.MouseDown(int(std::lround(p.x())), int(std::lround(p.y())), Space3DKeys{true, false, false}));
            EXPECT_EQ(host.row, row);
        }
    }
    // Empty space changes nothing.
    const int before = host.row;
    scene.MouseDown(1, 1, {});
    EXPECT_EQ(host.row, before);
}

TEST_F(Space3DSceneTest, DragsTurnZoomAndPanByTheirRules)
{
    // Drag scaling uses w3d × h3d, set here to match the view.
    scene.w3d = 800;
    scene.h3d = 600;
    scene.MouseDown(100, 100, {});
    scene.MouseDrag(100, 400);   // half the height: half a turn on the circle
    EXPECT_NEAR(scene.parts.cameraAngle, Globals3D::Pi / 2, 1e-12);
    scene.MouseDrag(500, 400);   // half the width: a quarter turn of the scene
    EXPECT_NEAR(scene.parts.rollAngle, Globals3D::Pi / 2, 1e-12);
    EXPECT_NEAR(scene.attributes.cLightStep, Globals3D::Pi / 2, 1e-12);
    scene.MouseUp(500, 400);
    // Without auto-navigation, the release starts no timer.
    EXPECT_FALSE(host.TimerActive(Space3DTimer::AutoNavigate));
    // The light axis keeps its orientation while the scene turns.
    const auto& r = scene.parts.lightAx3D->Rotation();
    const QMatrix4x4 world = scene.space.Objects().LocalMatrix() * scene.parts.lightAx3D->LocalMatrix();
    // Both sides are shifted by (1, 1, 1) because qFuzzyCompare fails on components equal to zero.
    // The light axis's x direction still maps onto x after the roll.
    EXPECT_TRUE(qFuzzyCompare(world.map(QVector3D(1, 0, 0)) + QVector3D(1, 1, 1), QVector3D(2, 1, 1))) << r[0];
    // With the second key field set, a drag zooms: 100 px down adds 100 to the radius, 196 → 296,
    // and the flood level follows to 69.
    scene.MouseDown(0, 0, Space3DKeys{false, true, false});
    EXPECT_TRUE(scene.zoomIt);
    scene.MouseDrag(0, 100);
    EXPECT_NEAR(scene.parts.cameraRadius, 296, 1e-12);
    EXPECT_EQ(scene.space.FloodLight, 69);
    // With the first key field set, a drag pans: 400 px across moves the camera X to −64 and
    // shiftSpaceDelta to 64.
    scene.MouseDown(0, 0, Space3DKeys{true, false, false});
    scene.MouseDrag(400, 300);
    EXPECT_NEAR(scene.space.Camera().Position().X, -64, 1e-12);
    EXPECT_NEAR(scene.parts.shiftSpaceDelta, 64, 1e-12);
    // A throw: with auto-navigation on, the release keeps the scene turning.
    scene.attributes.cAutoNavigate = true;
    scene.MouseDown(0, 0, {});
    scene.MouseDrag(8, 0);
    scene.MouseUp(8, 6);
    EXPECT_TRUE(host.TimerActive(Space3DTimer::AutoNavigate));
    const double roll = scene.parts.rollAngle;
    // The release's vertical 6 px does not enter the tick. Each tick adds the last horizontal step
    // as a fraction of the width times π: 8 / 800 · π.
    scene.tmrAutoNavigate_Action();
    EXPECT_NEAR(scene.parts.rollAngle, roll + 8.0 / 800 * Globals3D::Pi, 1e-12);
}

TEST_F(Space3DSceneTest, FlyToEndsFiveUnitsInFrontOfTheMarkerAtFieldOfView80)
{
    Load();
    // Start from a turned, zoomed, panned view.
    scene.MouseDown(10, 10, {});
    scene.MouseDrag(200, 120);
    scene.MouseWheel(7, 30, true);
    scene.MouseWheel(0, 40, false);
    host.SetListIndex(7);
    // The marker moved onto row 7 by the selection; it is the target of the flight.
    const Vector3D marker = scene.parts.objSel->Position();
    // The flight runs in two timer phases: GoToOrigin brings the view home, then GoToObject flies
    // to the marker. The fly button is not idle throughout.
    scene.btnFlyTo_Action();
    EXPECT_FALSE(host.flyIdle);
    ASSERT_TRUE(host.TimerActive(Space3DTimer::GoToOrigin));
    // A second start during the flight is ignored.
    scene.btnFlyTo_Action();
    int ticks = 0;
    while (host.TimerActive(Space3DTimer::GoToOrigin) && ticks < 1000) {
        scene.tmrGoToOrigin_Action();
        ++ticks;
    }
    // 41 ticks bring the view home, and the object phase takes 41 more, 82 in all.
    EXPECT_EQ(ticks, 41);
    ASSERT_TRUE(host.TimerActive(Space3DTimer::GoToObject));
    // Home reached: no roll left on the scene.
    const auto& rot = scene.space.Objects().Rotation();
    EXPECT_NEAR(rot[0], 1, 1e-9);
    EXPECT_NEAR(rot[4], 1, 1e-9);
    while (host.TimerActive(Space3DTimer::GoToObject) && ticks < 1000) {
        scene.tmrGoToObject_Action();
        ++ticks;
    }
    EXPECT_EQ(ticks, 82);
    EXPECT_TRUE(host.flyIdle);
    EXPECT_EQ(scene.space.FieldOfView, 80);
    EXPECT_NEAR(scene.parts.cameraAngle, 0, 1e-9);
    // The camera ends 5 units along +Z from the marker at angle 0, looking straight at it.
    EXPECT_TRUE(Near(scene.space.Camera().Position(), Vector3D{marker.X, marker.Y, marker.Z + 5}, 1e-9));
    // The colour is straight ahead, in the middle of the view.
    QPointF p;
    ASSERT_TRUE(scene.space.Project(scene.space.WorldMatrixOfRootItem(7 + 10).map(QVector3D()), p));
    EXPECT_NEAR(p.x(), 400, 1e-2);
    EXPECT_NEAR(p.y(), 300, 1e-2);
}

TEST_F(Space3DSceneTest, SelectionLinesAndPulse)
{
    Load();
    scene.SelectRow(2, false);
    // true extends the selection: one line from row 2 to row 9, whose second end takes colour 9's
    // display colour.
    scene.SelectRow(9, true);
    ASSERT_EQ(scene.attributes.cSelections->Count(), 1);
    const auto* line = dynamic_cast<const Object3D*>(scene.attributes.cSelections->RawItem(0));
    ASSERT_EQ(line->CurrentShape()->lines.size(), 2u);
    EXPECT_NEAR(line->CurrentShape()->lines[1].colour.y(), scene.attributes._3D_System->Colours[9].c.greenF(), 1e-5);
    // The pulse: 1.05 up by 0.095 to past 1.5, then back down below 1.05.
    const double expected[] = {1.145, 1.24, 1.335, 1.43, 1.525, 1.43, 1.335, 1.24, 1.145, 1.05, 0.955, 1.05};
    scene.attributes.cSelectionScale = 1.05;
    // The scale steps by 0.095 and turns once it passes a bound. 1.43 → 1.525 passes 1.5, so the
    // next step goes down; 1.05 → 0.955 drops below 1.05, so it turns up again.
    for (double e : expected) {
        scene.tmrSelAnimation_Action();
        EXPECT_NEAR(scene.attributes.cSelectionScale, e, 1e-9);
    }
}

TEST_F(Space3DSceneTest, BoundsCellsAroundAColour)
{
    const struct {
        int hue;
        double L, a, b;
        Globals3D::CellIndex cell;
    } cases[] = {
        {0, 50, 30, 0, {0, 4, 3}},  {355, 50, 0, 0, {35, 4, 0}}, {345, 100, 0, 0, {34, 7, 0}},
        {0, 12.4, 7, 0, {0, 0, 1}}, {0, 50, 6, 0, {0, 4, 0}},    {0, 50, 200, 0, {0, 4, 15}},
    };
    // The hue cell is the stored hue / 10 rounded down (355 → 35, 345 → 34). Lightness 50 gives 4,
    // 100 gives 7 and 12.4 gives 0. Chroma comes from a and b, since the last argument is 0: 6
    // falls in cell 0, 7 in 1, 30 in 3 and 200 in 15.
    for (const auto& c : cases) {
        const colorVector v(c.L, c.a, c.b, Qt::gray, QString(), c.hue, 0);
        const Globals3D::CellIndex got = Globals3D::CellOf(v);
        EXPECT_EQ(got.h, c.cell.h) << c.hue;
        EXPECT_EQ(got.l, c.cell.l) << c.L;
        EXPECT_EQ(got.c, c.cell.c) << c.a;
    }
    // Clamps to [lo, hi] and passes values inside it through unchanged.
    EXPECT_EQ(Globals3D::RangeDouble(5, 0, 3), 3);
    EXPECT_EQ(Globals3D::RangeDouble(-1, 0, 3), 0);
    EXPECT_EQ(Globals3D::RangeDouble(2.5, 0, 3), 2.5);
    // A colour at hue 0, L* 50, chroma 30 shows six cells.
    Globals3D::InitSystems(scene.attributes);
    scene.attributes._3D_System->Colours.emplace_back(50, 30, 0, Qt::gray, QString(), 0, 30);
    Globals3D::BuildBoundsCylinder(scene);
    int visible = 0;
    for (const auto& cell : Globals3D::Models().boundsParts())
        visible += cell->Visible() ? 1 : 0;
    EXPECT_EQ(visible, 6);
    // The six visible cells are its own chroma cell and the one below it, each at its hue and at
    // both neighbouring hues. Hue 35 counts as the neighbour of 0 across the wrap.
    for (auto [h, c] : {std::pair{0, 3}, {0, 2}, {35, 3}, {35, 2}, {1, 3}, {1, 2}})
        EXPECT_TRUE(Globals3D::Models().BoundsCell(h, 4, c)->Visible()) << h << " " << c;
    // HideBounds hides every cell.
    scene.HideBounds();
    for (const auto& cell : Globals3D::Models().boundsParts())
        EXPECT_FALSE(cell->Visible());
}

TEST_F(Space3DSceneTest, RecolouredAxesFollowTheBackground)
{
    const QString text = QStringLiteral("3DMetafile ( 1 6 Normal toc0> ) Container ( Line ( 0 0 0 1 0 0 ) AttributeSet ( ) "
                                        "DiffuseColor (.8 .8 .8) ) Container ( Line ( 0 0 0 0 1 0 ) AttributeSet ( ) DiffuseColor (1 1 1) )");
    // On a white background both DiffuseColor entries become .3 grey; on black they become .8
    // grey.
    EXPECT_EQ(Globals3D::RecolouredText(text, Qt::white).count(QLatin1String("DiffuseColor (.3 .3 .3)")), 2);
    EXPECT_EQ(Globals3D::RecolouredText(text, Qt::black).count(QLatin1String("DiffuseColor (.8 .8 .8)")), 2);
    // Recolouring for black leaves white-recoloured text unchanged, so a second pass does not undo
    // the first.
    EXPECT_EQ(Globals3D::RecolouredText(Globals3D::RecolouredText(text, Qt::white), Qt::black),
              Globals3D::RecolouredText(text, Qt::white));
}
