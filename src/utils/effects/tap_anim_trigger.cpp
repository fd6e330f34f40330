/*
 * Awake settles which animator is used, and OnPointerDown then sets the trigger on it.
 */
#include "utils/effects/tap_anim_trigger.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace Modules::Utils {

void TapAnimTrigger::Awake() {
    if (_animator)
        return;
    platform::Log& log = GetEngine().GetLog();
    // Both warnings use this text, so they name the type and the object.
    const std::string context = std::string(TypeName()) + " on '" + Owner().Name() + "'";
    log.Warning(std::string(ANIMATOR_NOT_SET_WARNING) + " (" + context + ")");
    _animator = Owner().GetComponentInChildren<platform::Animator>();
    if (!_animator)
        log.Warning(context + ": no animator on its object or below it either; presses set no trigger");
}

void TapAnimTrigger::OnPointerDown(const platform::PointerEventData&) {
    // Looked up and tested at the press, since Awake may have ended with none.
    if (platform::Animator* animator = _animator.Get())
        animator->SetTrigger(_triggerKey);
}

} // namespace Modules::Utils
