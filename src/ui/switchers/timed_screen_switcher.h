#pragma once
// ATimedScreenSwitcher: a chain step that takes time (a slide, a pause, an animation). Showing and
// hiding both start the same routine, told which of the two it is running; the routine holds the
// screen's lock while it runs and hands on when it is done. StopChain stops it where it stands, so
// it never hands on. On an inactive object, where no routine can run, the step finishes at once.
#include "platform/core/routine.h"
#include "ui/switchers/screen_switcher.h"

namespace Modules::UICoreECS {

class ATimedScreenSwitcher : public AScreenSwitcher {
public:
    static constexpr const char* StaticTypeName() { return "ATimedScreenSwitcher"; }

    using AScreenSwitcher::Hide;
    using AScreenSwitcher::Show;
    void Show(int current) override { Begin(current, true); }
    void Hide(int current) override { Begin(current, false); }
    void StopChain() override;

protected:
    // Stores the position and starts the routine, or finishes at once when it cannot run.
    void Begin(int current, bool showing);
    // The routine of one step, showing or hiding; it ends by handing on.
    virtual platform::Routine RunStep(bool showing) = 0;
    // What stands in for the routine when it cannot run; the base hands on.
    virtual void Finish(bool showing) { HandOn(showing); }
    // Hands on to the next switcher of the chain being run, from the stored position.
    void HandOn(bool showing);

    int _current = 0;
    platform::RoutineHandle _enumerator;
};

} // namespace Modules::UICoreECS
