#pragma once
// Frame times of the page, printed to the browser's console every few seconds (the ?stats option):
// the figures to quote for the web build on a given browser.
#include <chrono>
#include <vector>

namespace platform {
class Engine;
}

namespace switchback {

class WebStats {
public:
    static constexpr double PERIOD_SECONDS = 5.0;

    // After each frame; prints once a period is full.
    void FrameDone(platform::Engine& engine, int drawCalls);

private:
    std::vector<double> _milliseconds;
    std::chrono::steady_clock::time_point _last{};
    double _inPeriod = 0.0;
};

} // namespace switchback
