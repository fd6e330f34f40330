// Loading a shipped level: its file parsed and nothing more (the baseline; also with the racer
// template it uses, which loading reads too), the same texts read as loading reads files, the
// level's template built from its file (read, parsed, objects and fields made, the templates it
// uses loaded), and that template copied into a scene as the level spawner does.
#include "game/game_types.h"
#include "platform/core/engine.h"
#include "platform/data/data_files.h"
#include "platform/data/template_library.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

const char* const LEVEL = "levels/level_01.json";
const char* const USED_BY_LEVEL = "racers/racer.json";

std::string Text(const char* templatePath) {
    return *platform::ReadTextFile(std::string(SB_DATA_DIR) + "/templates/" + templatePath);
}

std::unique_ptr<platform::Engine> QuietEngine() {
    platform::EngineConfig config;
    config.DataDir = SB_DATA_DIR;
    auto engine = std::make_unique<platform::Engine>(config);
    engine->GetLog().SetConsole(nullptr, false);
    Modules::CT::RegisterGameTypes(engine->Types());
    return engine;
}

// Times `read` over the level's text, and with argument 1 over the template it uses too.
template <class Read> void ReadTexts(benchmark::State& state, Read read) {
    std::vector<std::string> texts{Text(LEVEL)};
    if (state.range(0))
        texts.push_back(Text(USED_BY_LEVEL));
    std::int64_t bytes = 0;
    for (auto _ : state)
        for (const std::string& text : texts) {
            nlohmann::json parsed = read(text);
            benchmark::DoNotOptimize(parsed);
            bytes += static_cast<std::int64_t>(text.size());
        }
    state.SetBytesProcessed(bytes);
}

// The baseline: the JSON library's parse.
void BM_ParseLevelFile(benchmark::State& state) {
    ReadTexts(state, [](const std::string& text) { return nlohmann::json::parse(text); });
}
BENCHMARK(BM_ParseLevelFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same texts read as loading reads them: the quick reader, with the nesting limit.
void BM_ReadLevelFile(benchmark::State& state) {
    ReadTexts(state, [](const std::string& text) { return platform::ParseDataFile(text, "bench.json"); });
}
BENCHMARK(BM_ReadLevelFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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
