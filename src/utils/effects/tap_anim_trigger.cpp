#include "utils/effects/tap_anim_trigger.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace Modules::Utils {

namespace {

// Depth first, past switched-off objects. While an object wakes its children are not marked active
// yet, so the engine's active-only search would never look below it here.
platform::Animator* FirstAnimatorAtOrBelow(const platform::SceneObject& object) {
    if (!object.ActiveSelf())
        return nullptr;
    if (auto* own = object.GetComponent<platform::Animator>())
        return own;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (auto* found = FirstAnimatorAtOrBelow(object.Child(i)))
            return found;
    return nullptr;
}

} // namespace

void TapAnimTrigger::Awake() {
    if (_animator)
        return;
    platform::Log& log = GetEngine().GetLog();
    const std::string context = std::string(TypeName()) + " on '" + Owner().Name() + "'";
    log.Warning(std::string(ANIMATOR_NOT_SET_WARNING) + " (" + context + ")");
    _animator = FirstAnimatorAtOrBelow(Owner());
    if (!_animator)
        log.Warning(context + ": no animator on its object or below it either; presses set no trigger");
}

void TapAnimTrigger::OnPointerDown(const platform::PointerEventData&) {
    if (platform::Animator* animator = _animator.Get())
        animator->SetTrigger(_triggerKey);
}

} // namespace Modules::Utils
