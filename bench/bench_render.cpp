// Drawing cost of the shipped first level in the middle of a race: gathering the frame from the
// scenes (shapes, shadows, particles, the UI), and drawing it at 720p offscreen on this machine's
// GL ES 3 driver (the software rasteriser where there is no GPU). Each draw ends with glFinish, so
// the time is the whole frame's, not only its submission. Argument "scenery" 0 turns the level's
// scenery (the props beside the track and the skyline) off, for the cost it adds in the same run.
#include "offscreen_gl.h"
#include "platform/backends/gl/gl_renderer.h"
#include "platform/core/scene_walk.h"
#include "platform/render/render_collector.h"
#include "platform/render/shape_set.h"
#include "shipped_race.h"

#include <benchmark/benchmark.h>

namespace {

void ShowScenery(platform::Engine& engine, bool show) {
    platform::ForEachRoot(engine, [&](platform::SceneObject& root) {
        for (platform::ShapeSet* set : root.GetComponentsInChildren<platform::ShapeSet>(true))
            set->SetEnabled(show);
    });
}

void BM_CollectRaceFrame(benchmark::State& state) {
    // Four seconds into the race of level 1 (meadow), or of level 10 (dusk: the most scenery).
    bench::ShippedRace race(240, 1280, 720, int(state.range(1)));
    ShowScenery(race.engine, state.range(0) != 0);
    platform::RenderCollector collector;
    platform::RenderFrame frame;
    for (auto _ : state) {
        collector.Collect(race.engine, frame);
        benchmark::DoNotOptimize(frame.Batches.data());
    }
    state.counters["instances"] = double(frame.InstanceCount());
    state.counters["ui_quads"] = double(frame.Ui.Quads.size());
}
BENCHMARK(BM_CollectRaceFrame)
    ->ArgNames({"scenery", "level"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 9})
    ->Args({1, 9})
    ->Unit(benchmark::kMicrosecond);

void BM_DrawRaceFrame(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    auto context = bench::OffscreenOrSkip(state, width, height);
    if (!context)
        return;
    std::string error;
    platform::gl::GlRenderer renderer;
    if (!renderer.Init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    bench::ShippedRace race(240, width, height);
    ShowScenery(race.engine, state.range(2) != 0);
    platform::RenderCollector collector;
    platform::RenderFrame frame;
    collector.Collect(race.engine, frame);
    for (auto _ : state) {
        renderer.Draw(frame);
        glFinish();
    }
    state.counters["draw_calls"] = renderer.DrawCalls();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(platform::gl::GlRenderer::RendererName());
}
BENCHMARK(BM_DrawRaceFrame)
    ->ArgNames({"width", "height", "scenery"})
    ->Args({1280, 720, 0})
    ->Args({1280, 720, 1})
    ->Args({720, 1280, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
