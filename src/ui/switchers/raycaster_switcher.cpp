/*
 * Switches a ray caster on or off as an instant chain step; with none set, the step does nothing
 * but hand on.
 */
#include "ui/switchers/raycaster_switcher.h"

namespace Modules::UICoreECS {

void RaycasterSwitcher::Show(int current) {
    if (platform::GraphicRaycaster* raycaster = _raycaster.Get())
        raycaster->SetEnabled(true);
    ShowNext(current);
}

void RaycasterSwitcher::Hide(int current) {
    if (platform::GraphicRaycaster* raycaster = _raycaster.Get())
        raycaster->SetEnabled(false);
    HideNext(current);
}

} // namespace Modules::UICoreECS
