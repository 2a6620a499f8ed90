// One update of the colour variation field: the 132 cells coloured around a new centre,
// the out-of-range cover cleared cell by cell and the layers composed, as the canvas does
// for every new input colour and every step width.
#include "colour/RGBSpaceConstants.h"
#include "colour/CompleteColor.h"
#include "platform/pictures/VariationCells.h"
#include "platform/pictures/VariationPictures.h"
#include "tools/variation/VariationField.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

static void BM_VariationFieldUpdate(benchmark::State& state)
{
    RGBSpaceConstants::BuildDefaultProfile(true);
    VariationField field;
    field.Open();
    field.SetSteps(5, 20, 20);
    field.Rebuild();   // the pictures are drawn and cached on first use
    int i = 0;
    for (auto _ : state) {
        // Centres that leave some cells out of range, so both fills run.
        field.Labs = {40.0 + (i % 20), 30.0 + (i % 50), -10.0 + (i % 7), 0};
        field.SetSteps(-1, -1, -1);
        field.Rebuild();
        benchmark::DoNotOptimize(field.Composite().constBits());
        ++i;
    }
}
BENCHMARK(BM_VariationFieldUpdate)->Unit(benchmark::kMillisecond);

// The field's cells worked out pixel by pixel, as the first field of a program run needs them.
static void BM_VariationCodeMap(benchmark::State& state)
{
    for (auto _ : state) {
        const QImage map = VariationPictures::MakeCodeMap();
        benchmark::DoNotOptimize(map.constBits());
    }
}
BENCHMARK(BM_VariationCodeMap)->Unit(benchmark::kMillisecond);

// The anchor: the least work an update needs, 132 conversions of a variation to RGB and one
// fill of a picture the size of the canvas.
static void BM_Anchor_ConversionsAndFill(benchmark::State& state)
{
    RGBSpaceConstants::BuildDefaultProfile(true);
    QImage canvas(VariationCells::Width, VariationCells::Height, QImage::Format_ARGB32);
    CompleteColor colour;
    int i = 0;
    for (auto _ : state) {
        QRgb last = 0;
        for (int cell = 0; cell < 132; ++cell) {
            colour.SetTo(ColorSetKind::Lab, 40.0 + (i % 20), 30.0 + (i % 50) - cell % 11 * 5, -10.0 + cell / 11 * 3,
                         QString());
            last = colour.getRGBColor().rgb();
        }
        canvas.fill(last);
        benchmark::DoNotOptimize(canvas.constBits());
        ++i;
    }
}
BENCHMARK(BM_Anchor_ConversionsAndFill)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
