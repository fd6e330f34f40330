#pragma once
// FramePacer: for a loop driven by the display (a browser's animation frames come at 60, 90, 120 Hz
// or more), says which of its ticks run a game frame so that the game's target frame rate is kept
// on average. A tick may come early by a little (the display's jitter) and still count.
namespace platform {

class FramePacer {
public:
    // How early, in milliseconds, a tick may come and still run the frame that is due.
    static constexpr double SLACK_MS = 2.0;

    // True when a frame should run at `nowMs` for `targetFps` (0 or less: every tick runs).
    bool Due(double nowMs, int targetFps) {
        if (targetFps <= 0) {
            _due = -1.0;
            return true;
        }
        const double period = 1000.0 / targetFps;
        if (_due >= 0.0 && nowMs < _due - SLACK_MS)
            return false;
        // Fell behind by more than a frame (a slow frame, a paused page): start over from now
        // rather than running the missed frames in a burst.
        _due = (_due < 0.0 || nowMs > _due + period) ? nowMs + period : _due + period;
        return true;
    }

private:
    double _due = -1.0; // when the next frame is due; -1: none yet
};

} // namespace platform
