// Drawing cost of the shipped first level in the middle of a race: gathering the frame from the
// scenes (shapes, shadows, particles, the UI), and drawing it at 720p offscreen on this machine's
// GL ES 3 driver (the software rasteriser where there is no GPU). Each draw ends with glFinish, so
// the time is the whole frame's, not only its submission.
#include "flow/states/game_states.h"
#include "flow/states/state_factory.h"
#include "frame/ecs/ecs_startup.h"
#include "game/game_types.h"
#include "platform/backends/desktop/offscreen_context.h"
#include "platform/backends/gl/gl_renderer.h"
#include "platform/core/engine.h"
#include "platform/render/render_collector.h"

#include <benchmark/benchmark.h>

namespace {

struct RaceScene {
    platform::Engine engine;

    RaceScene(int width, int height)
        : engine([] {
              platform::EngineConfig c;
              c.DataDir = SB_DATA_DIR;
              c.BuildScenes = {"scenes/start.scene.json", "scenes/game.scene.json"};
              return c;
          }()) {
        engine.GetLog().SetConsole(nullptr, false);
        Modules::CT::RegisterGameTypes(engine.Types());
        engine.GetScreen().SetSize(width, height);
        engine.Boot();
        for (int frame = 0; frame < 120; ++frame)
            engine.Step(); // the game scene loads and the first level spawns
        if (auto* startup = Modules::Root::ECS::FindEcsStartup(engine))
            Modules::EventGroup::StateFactory::CreateState<Modules::EventGroup::GamePlayState>(*startup->World());
        for (int frame = 0; frame < 240; ++frame)
            engine.Step(); // four seconds into the race
    }
};

void BM_CollectRaceFrame(benchmark::State& state) {
    RaceScene race(1280, 720);
    platform::RenderCollector collector;
    platform::RenderFrame frame;
    for (auto _ : state) {
        collector.Collect(race.engine, frame);
        benchmark::DoNotOptimize(frame.Batches.data());
    }
    state.counters["instances"] = double(frame.InstanceCount());
    state.counters["ui_quads"] = double(frame.Ui.Quads.size());
}
BENCHMARK(BM_CollectRaceFrame)->Unit(benchmark::kMicrosecond);

void BM_DrawRaceFrame(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    std::string error;
    auto context = platform::OffscreenContext::Create(width, height, error);
    if (!context) {
        state.SkipWithError(("no offscreen GL ES 3 context: " + error).c_str());
        return;
    }
    platform::gl::GlRenderer renderer;
    if (!renderer.Init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    RaceScene race(width, height);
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
BENCHMARK(BM_DrawRaceFrame)->Args({1280, 720})->Args({720, 1280})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
