#pragma once
// SleepSwithcer (the type name data files use): waits _sleepTime seconds, of real time by default
// (so it keeps going on a paused game) or of game time, then hands on. It holds the screen's lock
// while it waits.
#include "platform/core/routine.h"
#include "ui/switchers/screen_switcher.h"

namespace Modules::UICoreECS {

class SleepSwithcer final : public AScreenSwitcher {
    SB_OBJECT(SleepSwithcer)
public:
    using AScreenSwitcher::Hide;
    using AScreenSwitcher::Show;
    void Fields(platform::FieldVisitor& v) override {
        v("_sleepTime", _sleepTime);
        v("_unscaledTime", _unscaledTime);
    }
    void Show(int current) override;
    void Hide(int current) override;
    void StopChain() override;

    void Configure(float sleepTime, bool unscaledTime) {
        _sleepTime = sleepTime;
        _unscaledTime = unscaledTime;
    }

private:
    void Begin(int current, bool showing);
    platform::Routine Sleep(bool showing);
    void HandOn(bool showing);

    float _sleepTime = 0.5f;
    bool _unscaledTime = true;
    int _current = 0;
    platform::RoutineHandle _enumerator;
};

} // namespace Modules::UICoreECS
