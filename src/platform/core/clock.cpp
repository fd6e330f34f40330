/*
 * Advances game time by a clamped step: a 2 s stall counts as 1/3 s under the default maximum.
 */
#include "platform/core/clock.h"

#include <algorithm>

namespace platform {

void Clock::SetFixedDeltaTime(float seconds) {
    if (seconds > 0.0f)
        _fixedDelta = seconds;
}

void Clock::BeginFrame(double unscaledDelta) {
    const double step = std::clamp(unscaledDelta, 0.0, _maxDelta);
    ++_frame;
    _unscaledDelta = step;
    _delta = step * _timeScale;
    // The first call moves _frame from -1 to 0 and sets the deltas, but leaves both times at 0.
    if (_frame > 0) {
        _unscaledTime += step;
        _time += _delta;
    }
}

} // namespace platform
