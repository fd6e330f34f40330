// What designers and scripts feed in bulk, measured at growing sizes so the fitted curve shows how
// the time grows (the goal: linear or n log n, never quadratic): a script frame of n key presses,
// and the level tool's rewrite of a sorted range of n entries keeping each entry's text.
#include "platform/core/engine.h"
#include "switchback-level/json_text.h"
#include "switchback/input_script.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

std::unique_ptr<platform::Engine> QuietEngine() {
    platform::EngineConfig config;
    config.DataDir = SB_DATA_DIR;
    auto engine = std::make_unique<platform::Engine>(config);
    engine->GetLog().SetConsole(nullptr, false);
    return engine;
}

void BM_ScriptFrameOfManyKeys(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    std::string text;
    for (int i = 0; i < n; ++i)
        text += "0 key " + std::to_string(1 + i % 5) + "\n";
    const auto actions = switchback::ParseInputScript(text, "in.txt");
    const std::unique_ptr<platform::Engine> engine = QuietEngine();
    for (auto _ : state) {
        switchback::InputScript script(actions, "in.txt");
        script.Apply(0, *engine); // every press
        script.Apply(1, *engine); // every release
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ScriptFrameOfManyKeys)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

void BM_RewriteSortedEntries(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    nlohmann::ordered_json before = nlohmann::ordered_json::array(), after = nlohmann::ordered_json::array();
    for (int i = 0; i < n; ++i)
        before.push_back({{"Id", "e" + std::to_string(i)}, {"Min", n - i}});
    for (int i = n; i-- > 0;)
        after.push_back(before[i]);
    const std::string text = R"({"type": "MappingRange", "fields": {"_entries": )" + before.dump() + "}}";
    for (auto _ : state) {
        switchback_level::JsonTextEditor editor(text);
        editor.SetMember({"fields"}, "_entries", after, {&before});
        benchmark::DoNotOptimize(editor.Text().size());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_RewriteSortedEntries)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
