/*
 * Pauses a chain for a set time, on the real or the game clock, then hands on.
 */
#include "ui/switchers/sleep_switcher.h"

namespace Modules::UICoreECS {

platform::Routine SleepSwithcer::RunStep(bool showing) {
    LockChain();
    if (_unscaledTime)
        co_await platform::WaitSecondsRealtime{_sleepTime};
    else
        co_await platform::WaitSeconds{_sleepTime};
    UnlockChain();
    HandOn(showing);
}

} // namespace Modules::UICoreECS
