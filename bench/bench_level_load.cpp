// Loading a shipped level: its file parsed and nothing more (the baseline), the level's template
// built from its file (read, parsed, objects and fields made, the templates it uses loaded), and
// that template copied into a scene as the level spawner does.
#include "game/game_types.h"
#include "platform/core/engine.h"
#include "platform/data/data_files.h"
#include "platform/data/template_library.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace {

const char* const LEVEL = "levels/level_a.json";

std::unique_ptr<platform::Engine> QuietEngine() {
    platform::EngineConfig config;
    config.DataDir = SB_DATA_DIR;
    auto engine = std::make_unique<platform::Engine>(config);
    engine->GetLog().SetConsole(nullptr, false);
    Modules::CT::RegisterGameTypes(engine->Types());
    return engine;
}

void BM_ParseLevelFile(benchmark::State& state) {
    const std::string text = *platform::ReadTextFile(std::string(SB_DATA_DIR) + "/templates/" + LEVEL);
    for (auto _ : state) {
        nlohmann::json parsed = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseLevelFile)->Unit(benchmark::kMicrosecond);

// Argument: 1 to copy the loaded level into a scene too.
void BM_LoadLevel(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<platform::Engine> engine = QuietEngine();
        platform::Scene& scene = engine->CreateScene("bench");
        state.ResumeTiming();
        const platform::Template& level = engine->Templates().Load(LEVEL);
        if (state.range(0))
            benchmark::DoNotOptimize(&engine->Instantiate(level, &scene));
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
