#pragma once
// The engine clock. Scaled time drives the game; unscaled time keeps running when the time scale is
// 0 (paused screens). Values are kept in double and read as float, as game code expects.
#include <cstdint>

namespace platform {

class Clock {
public:
    float Time() const { return static_cast<float>(_time); }
    float DeltaTime() const { return static_cast<float>(_delta); }
    float UnscaledTime() const { return static_cast<float>(_unscaledTime); }
    float UnscaledDeltaTime() const { return static_cast<float>(_unscaledDelta); }
    float FixedTime() const { return static_cast<float>(_fixedTime); }
    float FixedDeltaTime() const { return static_cast<float>(_fixedDelta); }
    double TimePrecise() const { return _time; }
    double UnscaledTimePrecise() const { return _unscaledTime; }
    int64_t FrameCount() const { return _frame; }

    float TimeScale() const { return static_cast<float>(_timeScale); }
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0 : scale; }
    void SetFixedDeltaTime(float seconds);
    // A frame never advances the clock by more than this (a stall is not a leap in the game).
    float MaximumDeltaTime() const { return static_cast<float>(_maxDelta); }
    void SetMaximumDeltaTime(float seconds) { _maxDelta = seconds; }

    // Frame 0 starts at time 0 and every frame's delta is the length of the frame before it (the
    // first frame counts the frame step, or 0 when running on real time).
    void BeginFrame(double unscaledDelta);
    // Physics steps cover game time up to this frame's time: a step is due while the fixed clock
    // has not passed it; each step then advances the fixed clock by one fixed delta.
    bool FixedStepDue() const { return _fixedTime <= _time + 1e-9; }
    void AdvanceFixedStep() { _fixedTime += _fixedDelta; }

private:
    int64_t _frame = -1;
    double _time = 0.0, _delta = 0.0;
    double _unscaledTime = 0.0, _unscaledDelta = 0.0;
    double _fixedTime = 0.0, _fixedDelta = 0.02;
    double _timeScale = 1.0;
    double _maxDelta = 1.0 / 3.0;
};

} // namespace platform
