/*
 * Times the toolkit's colour code on its own: a gradient drawn over RGB32 images of strip and
 * window sizes at several angles, a blend between two colours into a reused vector, and the
 * darkening of one colour.
 */
#include "toolkit/cColor.h"
#include "toolkit/clsGradient.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// One chrome repaint of the ticker: a gradient over the whole window image.
void BM_GradientDraw(benchmark::State& state)
{
    clsGradient gradient;
    gradient.setAngle(static_cast<float>(state.range(2)));
    QImage image(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), QImage::Format_RGB32);
    for (auto _ : state)
        benchmark::DoNotOptimize(gradient.Draw(image));
}
// The arguments are width, height and angle in degrees: an 800 by 40 strip at 90 and 315, a tall
// 373 by 600 window at 90, and a 1920 by 1080 screen at 45.
BENCHMARK(BM_GradientDraw)
    ->Args({ 800, 40, 90 })
    ->Args({ 800, 40, 315 })
    ->Args({ 373, 600, 90 })
    ->Args({ 1920, 1080, 45 })
    ->Unit(benchmark::kMicrosecond);

void BM_BlendColors(benchmark::State& state)
{
    std::vector<quint32> colors;
    for (auto _ : state)
        benchmark::DoNotOptimize(clsGradient::BlendColors(0xFFFFD0, 0x400000, 1000, colors));
}
BENCHMARK(BM_BlendColors);

void BM_ColorDarken(benchmark::State& state)
{
    cColor color;
    for (auto _ : state) {
        // The colour is set again in every iteration, so each darkening starts from the same
        // value.
        color.SetColor(0x8050C0);
        benchmark::DoNotOptimize(color.darken(0.8f));
    }
}
BENCHMARK(BM_ColorDarken);

} // namespace
