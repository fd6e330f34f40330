/*
 * Gives chain steps their shared plumbing: passing control to the next position and taking or
 * clearing the screen's lock. The screen stored by Init owns the chains, so without it handing on
 * ends the run and locking does nothing.
 */
#include "ui/switchers/screen_switcher.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "ui/screens/ecs_ui_screen.h"

namespace Modules::UICoreECS {

bool AScreenSwitcher::CallMethod(std::string_view method) {
    if (method == "Show")
        Show();
    else if (method == "Hide")
        Hide();
    else
        return false;
    return true;
}

void AScreenSwitcher::Init(ECSUIScreen& screen) {
    _uiScreen = &screen;
}

void AScreenSwitcher::ShowNext(int current) {
    ECSUIScreen* screen = _uiScreen.Get();
    if (!screen)
        return;
    // Show(0) hands on with current 0 and, if the chain has a next switcher, calls its Show(1), so
    // each step learns its own position from the one before.
    if (AScreenSwitcher* next = screen->Next(screen->ShowSwitchersChain(), current))
        next->Show(current + 1);
}

void AScreenSwitcher::HideNext(int current) {
    ECSUIScreen* screen = _uiScreen.Get();
    if (!screen)
        return;
    if (AScreenSwitcher* next = screen->Next(screen->HideSwitchersChain(), current))
        next->Hide(current + 1);
}

void AScreenSwitcher::LockChain() {
    if (ECSUIScreen* screen = _uiScreen.Get())
        screen->LockSwithcer(this);
}

void AScreenSwitcher::UnlockChain() {
    // Timed steps call this before handing on; called afterwards, it could clear the lock the next
    // step has just taken.
    if (ECSUIScreen* screen = _uiScreen.Get())
        screen->UnlockSwithcer(false);
}

bool AScreenSwitcher::CanRunRoutine() const {
    // The whole parent hierarchy counts: an active object under an inactive parent also gets the
    // warning and false.
    if (Owner().ActiveInHierarchy())
        return true;
    GetEngine().GetLog().Warning(std::string(TypeName()) + " on '" + Owner().Name() +
                                 "' cannot run its timed step while its object is inactive; the step "
                                 "completes at once (put the switcher on an object that is active "
                                 "while the chain runs)");
    return false;
}

} // namespace Modules::UICoreECS
