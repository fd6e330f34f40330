#include "ui/entities/switch_button_look.h"

#include "platform/core/engine.h"

namespace Modules::UICoreECS {

void ShowSwitchState(const platform::Ref<platform::SceneObject>& onView,
                     const platform::Ref<platform::SceneObject>& offView, bool on) {
    if (platform::SceneObject* active = onView.Get())
        active->SetActive(on);
    if (platform::SceneObject* inactive = offView.Get())
        inactive->SetActive(!on);
}

void PopSwitch(platform::Behaviour& control) {
    platform::Tweens& tweens = control.GetEngine().Tweening();
    // A second press during the pop starts it again from the top rather than finishing the first.
    tweens.Kill(control.GetTransform());
    // Unscaled time: the switch sits on menus shown while the game may be paused (time scale 0),
    // and the pop must still play there.
    platform::TweenOptions options;
    options.UnscaledTime = true;
    tweens.Scale(control.GetTransform(), SWITCH_POP_SCALE, glm::vec3(1.0f), SWITCH_POP_SECONDS, options);
}

} // namespace Modules::UICoreECS
