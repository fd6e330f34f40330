#pragma once
// What an on/off switch on a menu (sound, vibration) does to show a press: the view that matches
// the setting, and a short pop of the control.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"

#include <glm/glm.hpp>

namespace Modules::UICoreECS {

inline constexpr glm::vec3 SWITCH_POP_SCALE{1.1f, 1.1f, 1.1f};
inline constexpr float SWITCH_POP_SECONDS = 0.2f;

// Shows `onView` while `on`, `offView` otherwise; either may be missing.
void ShowSwitchState(const platform::Ref<platform::SceneObject>& onView,
                     const platform::Ref<platform::SceneObject>& offView, bool on);

// Pops the switch's object from SWITCH_POP_SCALE back to its size.
void PopSwitch(platform::Behaviour& control);

} // namespace Modules::UICoreECS
