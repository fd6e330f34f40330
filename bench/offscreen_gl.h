#pragma once
// An offscreen GL ES 3 context for drawing benchmarks, or the benchmark skipped with the reason.
#include "platform/backends/desktop/offscreen_context.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace bench {

inline std::unique_ptr<platform::OffscreenContext> OffscreenOrSkip(benchmark::State& state, int width,
                                                                   int height) {
    std::string error;
    auto context = platform::OffscreenContext::Create(width, height, error);
    if (!context)
        state.SkipWithError(("no offscreen GL ES 3 context: " + error).c_str());
    return context;
}

} // namespace bench
