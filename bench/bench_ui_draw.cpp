// The UI of the shipped game in the middle of a race (the race screen: level, wallet, form
// buttons): laying it out as a draw list, and drawing that list offscreen on this machine's GL ES 3
// driver. Each draw ends with glFinish, so the time is the whole pass's, not only its submission.
#include "offscreen_gl.h"
#include "platform/backends/gl/ui_pass.h"
#include "platform/render/ui_builder.h"
#include "shipped_race.h"

#include <benchmark/benchmark.h>

namespace {

void Count(benchmark::State& state, const platform::UiDrawList& list) {
    std::size_t glyphs = 0;
    for (const platform::UiQuad& q : list.Quads)
        glyphs += q.Shape == platform::UiShape::Glyph;
    state.counters["quads"] = double(list.Quads.size());
    state.counters["glyphs"] = double(glyphs);
}

void BM_BuildRaceUi(benchmark::State& state) {
    bench::ShippedRace race(120); // the race screen has slid in
    platform::UiBuilder builder;
    platform::UiDrawList list;
    builder.Build(race.engine, list); // the font is baked here, once
    for (auto _ : state) {
        builder.Build(race.engine, list);
        benchmark::DoNotOptimize(list.Quads.data());
    }
    Count(state, list);
}
BENCHMARK(BM_BuildRaceUi)->Unit(benchmark::kMicrosecond);

void BM_BakeFontAtlas(benchmark::State& state) {
    for (auto _ : state) {
        platform::FontAtlas font;
        if (!font.LoadFile(platform::UiBuilder::FALLBACK_FONT)) {
            state.SkipWithError("no fallback font: install fonts-dejavu-core");
            return;
        }
        benchmark::DoNotOptimize(font.Pixels().data());
    }
}
BENCHMARK(BM_BakeFontAtlas)->Unit(benchmark::kMillisecond);

void BM_DrawRaceUi(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    auto context = bench::OffscreenOrSkip(state, width, height);
    if (!context)
        return;
    std::string error;
    platform::gl::UiPass pass;
    if (!pass.Init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    bench::ShippedRace race(120, width, height);
    platform::UiBuilder builder;
    platform::UiDrawList list;
    builder.Build(race.engine, list);
    for (auto _ : state) {
        pass.Draw(list, width, height);
        glFinish();
    }
    Count(state, list);
    state.counters["draw_calls"] = pass.DrawCalls();
}
BENCHMARK(BM_DrawRaceUi)->Args({720, 1280})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
BENCHMARK_MAIN();
