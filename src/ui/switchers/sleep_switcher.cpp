#include "ui/switchers/sleep_switcher.h"

namespace Modules::UICoreECS {

void SleepSwithcer::Show(int current) {
    Begin(current, true);
}

void SleepSwithcer::Hide(int current) {
    Begin(current, false);
}

void SleepSwithcer::StopChain() {
    if (_enumerator)
        StopRoutine(_enumerator);
    _enumerator = {};
}

void SleepSwithcer::Begin(int current, bool showing) {
    _current = current;
    if (!CanRunRoutine()) {
        HandOn(showing);
        return;
    }
    _enumerator = StartRoutine(Sleep(showing));
}

platform::Routine SleepSwithcer::Sleep(bool showing) {
    LockChain();
    if (_unscaledTime)
        co_await platform::WaitSecondsRealtime{_sleepTime};
    else
        co_await platform::WaitSeconds{_sleepTime};
    UnlockChain();
    HandOn(showing);
}

void SleepSwithcer::HandOn(bool showing) {
    if (showing)
        ShowNext(_current);
    else
        HideNext(_current);
}

} // namespace Modules::UICoreECS
