#pragma once
// SleepSwithcer (the type name data files use): waits _sleepTime seconds, of real time by default
// (so it keeps going on a paused game) or of game time, then hands on. It holds the screen's lock
// while it waits.
#include "ui/switchers/timed_screen_switcher.h"

namespace Modules::UICoreECS {

class SleepSwithcer final : public ATimedScreenSwitcher {
    SB_OBJECT(SleepSwithcer)
public:
    void Fields(platform::FieldVisitor& v) override {
        v("_sleepTime", _sleepTime);
        v("_unscaledTime", _unscaledTime);
    }

    void Configure(float sleepTime, bool unscaledTime) {
        _sleepTime = sleepTime;
        _unscaledTime = unscaledTime;
    }

private:
    platform::Routine RunStep(bool showing) override;

    float _sleepTime = 0.5f;
    bool _unscaledTime = true;
};

} // namespace Modules::UICoreECS
