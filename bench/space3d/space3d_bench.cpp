// The 3D colour space with the largest shipped colour system ("CMYK Tafel Kunstdruck", 2904
// colours): loading it into the scene, picking a point, and the frame time of the OpenGL view
// at 800 x 600: the empty scene (axes only), the balls, the balls with the bounds cylinder of
// the system shown, and all that while the view turns (each frame a drag step).
#include "colour/ColorEngineSetup.h"
#include "colour/RGBSpaceConstants.h"
#include "platform/scene3d/gl/Space3DView.h"
#include "space3d/Current3DAttributes.h"
#include "space3d/Globals3D.h"
#include "space3d/Space3DScene.h"

#include <QApplication>
#include <QGuiApplication>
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
    Globals3D::Load3DModels(QStringLiteral(TAVORIN_SOURCE_DIR "/data"));
    Globals3D::BuildBoundsCylinder();
}

void BM_BuildBoundsCylinder(benchmark::State& state)
{
    Setup();
    for (auto _ : state) {
        Globals3D::CylinderIsBuilded = false;
        Globals3D::BuildBoundsCylinder();
    }
}
BENCHMARK(BM_BuildBoundsCylinder)->Unit(benchmark::kMillisecond);

void BM_LoadLargestSystem(benchmark::State& state)
{
    Setup();
    Fixture f;
    for (auto _ : state)
        f.scene.LoadSystemFile(QStringLiteral("CMYK Tafel Kunstdruck"), Largest);
    state.counters["colours"] = double(Current3DAttributes::_3D_System->Colours.size());
}
BENCHMARK(BM_LoadLargestSystem)->Unit(benchmark::kMillisecond);

void BM_PickAPoint(benchmark::State& state)
{
    Setup();
    Fixture f;
    QPointF p;
    f.scene.space.Project(f.scene.space.WorldMatrixOfRootItem(Globals3D::spCount + 1000).map(QVector3D()), p);
    for (auto _ : state)
        benchmark::DoNotOptimize(f.scene.space.FindObject(p.x(), p.y()));
}
BENCHMARK(BM_PickAPoint)->Unit(benchmark::kMicrosecond);

enum Frame { Balls, WithCylinder, Turning, Empty };

void BM_Frame(benchmark::State& state)
{
    Setup();
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || QGuiApplication::platformName() == QLatin1String("offscreen")) {
        state.SkipWithError("needs an X display with OpenGL (run under xvfb-run)");
        return;
    }
    Fixture f;
    const Frame kind = Frame(state.range(0));
    Globals3D::CylinderIsBuilded = false;
    Globals3D::BuildBoundsCylinder();
    f.scene.Open();
    if (kind != Empty)
        f.scene.LoadSystemFile(QStringLiteral("CMYK Tafel Kunstdruck"), Largest);
    if (kind == WithCylinder || kind == Turning)
        Globals3D::BuildBoundsCylinder(f.scene.space);
    Space3DView view(f.scene.space, true);
    view.resize(800, 600);
    view.show();
    for (int i = 0; i < 50 && !view.Ready(); ++i)
        QCoreApplication::processEvents();
    if (!view.DrawNow()) {
        state.SkipWithError(qPrintable(QStringLiteral("no OpenGL: ") + view.ContextError()));
        return;
    }
    // A drag on empty space: each frame moves the pointer a few pixels.
    f.scene.MouseDown(2, 2, {});
    int x = 2, y = 2;
    for (auto _ : state) {
        if (kind == Turning) {
            x += 3;
            y += 1;
            f.scene.MouseDrag(x, y);
        }
        view.DrawNow();
    }
    int cells = 0;
    for (const auto& c : Globals3D::boundsParts)
        cells += c && c->Visible() ? 1 : 0;
    state.counters["cells"] = cells;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Frame)->Arg(Empty)->Arg(Balls)->Arg(WithCylinder)->Arg(Turning)->Unit(benchmark::kMillisecond)->UseRealTime();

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
