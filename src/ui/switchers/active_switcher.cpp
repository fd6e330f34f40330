/*
 * Switches one scene object on or off as an instant chain step; with no object set, it still hands
 * on.
 */
#include "ui/switchers/active_switcher.h"

namespace Modules::UICoreECS {

void ActiveSwitcher::Show(int current) {
    if (platform::SceneObject* screen = _screen.Get())
        screen->SetActive(true);
    ShowNext(current);
}

void ActiveSwitcher::Hide(int current) {
    if (platform::SceneObject* screen = _screen.Get())
        screen->SetActive(false);
    HideNext(current);
}

} // namespace Modules::UICoreECS
