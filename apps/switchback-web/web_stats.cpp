/*
 * Measures the time between successive calls and prints one summary line when those times add up
 * to PERIOD_SECONDS, then starts the next period empty.
 */
#include "web_stats.h"

#include "platform/core/engine.h"
#include "platform/core/frame_times.h"

#include <cstdio>

namespace switchback {

void WebStats::FrameDone(platform::Engine& engine, int drawCalls) {
    const auto now = std::chrono::steady_clock::now();
    // The first call has no earlier frame to measure from, so it only sets _last.
    if (_last != std::chrono::steady_clock::time_point{}) {
        const double ms = std::chrono::duration<double, std::milli>(now - _last).count();
        _milliseconds.push_back(ms);
        _inPeriod += ms / 1000.0;
    }
    _last = now;
    if (_inPeriod < PERIOD_SECONDS || _milliseconds.empty())
        return;
    const auto [median, p95] = platform::SummarizeFrameTimes(_milliseconds);
    const platform::Screen& screen = engine.GetScreen();
    std::printf("switchback: %zu frames at %dx%d: median %.2f ms (%.1f fps), 95th percentile %.2f ms, "
                "%d draw calls\n",
                _milliseconds.size(), screen.Width(), screen.Height(), median, 1000.0 / median, p95,
                drawCalls);
    // _last is kept, so the interval after this frame counts towards the next period.
    _milliseconds.clear();
    _inPeriod = 0.0;
}

} // namespace switchback
