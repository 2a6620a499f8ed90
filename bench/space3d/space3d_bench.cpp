// The 3D colour space with the largest shipped colour system ("CMYK Tafel Kunstdruck", 2904
// colours): building the bounds cylinder, loading the system into the scene, picking a point;
// and the frames of the 3D window over the CIELAB Atlas; loading the CIELAB Atlas beside the
// window's progress bar, which repaints at once whenever the scene reports progress.
#include "colour/ColorEngineSetup.h"
#include "colour/RGBSpaceConstants.h"
#include "controls/barCanvas.h"
#include "platform/scene3d/ui/Space3DSoftRenderer.h"
#include "platform/scene3d/ui/Space3DView.h"
#include "space3d/Current3DAttributes.h"
#include "space3d/Globals3D.h"
#include "space3d/Space3DScene.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const QString Largest = QStringLiteral(TAVORIN_SOURCE_DIR "/data/Colour Systems/CMYK Tafel Kunstdruck.bcs");

class Host : public Space3DHost {
public:
    Space3DScene* scene = nullptr;
    int row = -1;
    int ListIndex() const override { return row; }
    void SetListIndex(int r) override
    {
        row = r;
        scene->SelectRow(r, false);
    }
    void SetTimer(Space3DTimer, bool) override {}
    bool TimerActive(Space3DTimer) const override { return false; }
    void FlyButton(bool) override {}
};

struct Fixture {
    Host host;
    Space3DScene scene{host};
    Fixture()
    {
        host.scene = &scene;
        scene.space.SetViewSize(800, 600);
        scene.spaceOpen();
        scene.Open();
        scene.LoadSystemFile(QStringLiteral("CMYK Tafel Kunstdruck"), Largest);
    }
};

void Setup()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RGBSpaceConstants::BuildDefaultProfile(true);
    ColorEngineSetup::SetCalibrationCore();
    Globals3D::Models().Load3DModels(QStringLiteral(TAVORIN_SOURCE_DIR "/data"));
    Globals3D::Models().BuildBoundsCylinder();
}

void BM_BuildBoundsCylinder(benchmark::State& state)
{
    Setup();
    for (auto _ : state) {
        Globals3D::Models().StartOver();
        Globals3D::Models().BuildBoundsCylinder();
    }
}
BENCHMARK(BM_BuildBoundsCylinder)->Unit(benchmark::kMillisecond);

void BM_LoadLargestSystem(benchmark::State& state)
{
    Setup();
    Fixture f;
    for (auto _ : state)
        f.scene.LoadSystemFile(QStringLiteral("CMYK Tafel Kunstdruck"), Largest);
    state.counters["colours"] = double(f.scene.attributes._3D_System->Colours.size());
}
BENCHMARK(BM_LoadLargestSystem)->Unit(benchmark::kMillisecond);

// What the 3D window does with the scene's progress: its bar repaints at once.
class BarHost : public Host {
public:
    barCanvas* bar = nullptr;
    int reports = 0;
    void LoadProgress(bool shown, double fraction) override
    {
        ++reports;
        bar->ShowProgressBar(shown);
        bar->setValue(fraction);
    }
};

void BM_LoadAtlasWithProgressBar(benchmark::State& state)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    Setup();
    QWidget window;
    window.resize(217, 40);
    BarHost host;
    host.bar = new barCanvas(&window);
    host.bar->setGeometry(0, 0, 217, 20);
    host.bar->open();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window did not show");
        return;
    }
    Space3DScene scene{host};
    host.scene = &scene;
    scene.space.SetViewSize(800, 600);
    scene.spaceOpen();
    scene.Open();
    const QString atlas = QStringLiteral(TAVORIN_SOURCE_DIR "/data/Colour Systems/CIELAB Atlas.bcs");
    for (auto _ : state) {
        host.reports = 0;
        scene.LoadSystemFile(QStringLiteral("CIELAB Atlas"), atlas);
    }
    state.counters["progress reports"] = host.reports;
}
BENCHMARK(BM_LoadAtlasWithProgressBar)->Unit(benchmark::kMillisecond);

void BM_PickAPoint(benchmark::State& state)
{
    Setup();
    Fixture f;
    QPointF p;
    f.scene.space.Project(f.scene.space.WorldMatrixOfRootItem(f.scene.parts.spCount + 1000).map(QVector3D()), p);
    for (auto _ : state)
        benchmark::DoNotOptimize(f.scene.space.FindObject(p.x(), p.y()));
}
BENCHMARK(BM_PickAPoint)->Unit(benchmark::kMicrosecond);

// The frames of the 3D window as it draws them: the view at its opened size (799 x 730) beside
// the side panel in one top-level window, over the CIELAB Atlas with a colour selected (marker,
// axes, light axis), composed into the window and put on the screen. One frame is one redraw
// request until the window reports the frame shown. Cases: the atlas still and turning (each
// frame a drag step), both without and with the bounds cylinder of the atlas shown; drawn through
// OpenGL (second argument 0) or by the view itself (1).
const QString Atlas = QStringLiteral(TAVORIN_SOURCE_DIR "/data/Colour Systems/CIELAB Atlas.bcs");

enum Frame { Balls, WithCylinder, TurningBalls, Turning };

void BM_Frame(benchmark::State& state)
{
    Setup();
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || QGuiApplication::platformName() == QLatin1String("offscreen")) {
        state.SkipWithError("needs an X display with OpenGL (run under xvfb-run)");
        return;
    }
    Fixture f;
    const Frame kind = Frame(state.range(0));
    f.scene.LoadSystemFile(QStringLiteral("CIELAB Atlas"), Atlas);
    f.host.SetListIndex(40);
    const bool cylinder = kind == WithCylinder || kind == Turning;
    if (cylinder)
        Globals3D::BuildBoundsCylinder(f.scene);
    QWidget window;
    window.resize(1024, 730);
    auto* panel = new QWidget(&window);
    panel->setGeometry(0, 0, 217, 730);
    panel->setAutoFillBackground(true);
    // The second argument: 1 for the view drawing itself, as where the only OpenGL is a software one.
    const bool openGL = state.range(1) == 0;
    auto* view = new Space3DView(f.scene.space, openGL, &window);
    view->setGeometry(225, 0, 799, 730);
    f.scene.w3d = 799;
    f.scene.h3d = 730;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitFor([view] { return view->FramesShown() > 0; }, 10000)) {
        state.SkipWithError(qPrintable(QStringLiteral("no OpenGL: ") + view->ContextError()));
        return;
    }
    // A drag on empty space: each frame moves the pointer a few pixels.
    f.scene.MouseDown(2, 2, {});
    int x = 2, y = 2;
    const bool turning = kind == Turning || kind == TurningBalls;
    for (auto _ : state) {
        const int shown = view->FramesShown();
        if (turning) {
            x += 3;
            y += 1;
            f.scene.MouseDrag(x, y);
        } else {
            f.scene.space.Update();
        }
        while (view->FramesShown() == shown)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    int cells = 0;
    for (const auto& c : Globals3D::Models().boundsParts())
        cells += c && c->Visible() ? 1 : 0;
    f.scene.HideBounds();
    state.counters["cells"] = cells;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Frame)
    ->ArgsProduct({{Balls, WithCylinder, TurningBalls, Turning}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same scenes drawn by the software renderer into a picture of the view's size, without a
// window: one frame is one Render, the view turning by a drag step each frame (so the vertices
// are transformed and lit anew, as in a turning view; the groups' batches are kept). Second
// argument: 1 for the calling thread alone, 0 for the bands the renderer chooses itself on
// this machine (as in the view; counter threads: the cores it may use); third: the device
// pixel ratio (2: a picture of 1598 x 1460).
void BM_SoftFrame(benchmark::State& state)
{
    Setup();
    Fixture f;
    const Frame kind = Frame(state.range(0));
    const int scale = int(state.range(2));
    f.scene.LoadSystemFile(QStringLiteral("CIELAB Atlas"), Atlas);
    f.host.SetListIndex(40);
    if (kind == WithCylinder)
        Globals3D::BuildBoundsCylinder(f.scene);
    f.scene.space.SetViewSize(799, 730);
    f.scene.w3d = 799;
    f.scene.h3d = 730;
    QImage picture(799 * scale, 730 * scale, QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    Space3DSoftRenderer renderer;
    renderer.SetBands(int(state.range(1)));
    renderer.Render(f.scene.space, picture);
    f.scene.MouseDown(2, 2, {});
    int x = 2, y = 2;
    for (auto _ : state) {
        x += 3;
        y += 1;
        f.scene.MouseDrag(x, y);
        renderer.Render(f.scene.space, picture);
    }
    int cells = 0;
    for (const auto& c : Globals3D::Models().boundsParts())
        cells += c && c->Visible() ? 1 : 0;
    f.scene.HideBounds();
    state.counters["cells"] = cells;
    state.counters["threads"] = state.range(1) == 1 ? 1 : std::min(QThread::idealThreadCount(), 8);
}
BENCHMARK(BM_SoftFrame)
    ->ArgsProduct({{Balls, WithCylinder}, {1, 0}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}

int main(int argc, char** argv)
{
    std::unique_ptr<QCoreApplication> app;
    if (qEnvironmentVariableIsSet("DISPLAY"))
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
