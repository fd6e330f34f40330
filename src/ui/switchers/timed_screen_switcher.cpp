/*
 * Starts, stops and completes the routine behind a timed chain step.
 */
#include "ui/switchers/timed_screen_switcher.h"

namespace Modules::UICoreECS {

void ATimedScreenSwitcher::StopChain() {
    if (_enumerator)
        StopRoutine(_enumerator);
    _enumerator = {};
}

void ATimedScreenSwitcher::Begin(int current, bool showing) {
    // Stored before either path, since both Finish and the routine hand on from this position.
    _current = current;
    if (!CanRunRoutine()) {
        Finish(showing);
        return;
    }
    _enumerator = StartRoutine(RunStep(showing));
}

void ATimedScreenSwitcher::HandOn(bool showing) {
    if (showing)
        ShowNext(_current);
    else
        HideNext(_current);
}

} // namespace Modules::UICoreECS
