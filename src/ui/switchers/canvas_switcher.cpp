/*
 * Switches a canvas and its ray caster together as an instant chain step; either may be unset, and
 * the step hands on regardless.
 */
#include "ui/switchers/canvas_switcher.h"

namespace Modules::UICoreECS {

void CanvasSwitcher::Show(int current) {
    Switch(true);
    ShowNext(current);
}

void CanvasSwitcher::Hide(int current) {
    Switch(false);
    HideNext(current);
}

void CanvasSwitcher::Switch(bool on) {
    if (platform::Canvas* canvas = _canvas.Get())
        canvas->SetEnabled(on);
    if (platform::GraphicRaycaster* raycaster = _raycaster.Get())
        raycaster->SetEnabled(on);
}

} // namespace Modules::UICoreECS
