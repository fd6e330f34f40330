/*
 * Plays an animator state from its beginning when told to, and switches the animator off after
 * _endTime seconds of game time. _stopper holds the pending switch-off.
 */
#include "utils/effects/anim_tween.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace Modules::Utils {

bool AnimTween::CallMethod(std::string_view method) {
    if (method != "Do")
        return false;
    Do();
    return true;
}

void AnimTween::OnDisable() {
    // Deactivating the object stops its routines; switching only this behaviour off does not.
    if (!Owner().ActiveInHierarchy())
        _stopper = {};
}

void AnimTween::Do() {
    platform::Animator* animator = _animator.Get();
    if (!animator || !Owner().ActiveInHierarchy()) {
        GetEngine().GetLog().Warning("AnimTween on '" + Owner().Name() + "': " +
                                     (animator ? "its object is inactive, so nothing would switch the "
                                                 "animator off; nothing played"
                                               : "no animator set; nothing played"));
        return;
    }
    // A pending switch-off would cut the new play short: with _endTime 1, a second Do at 0.6 would
    // lose its animator at 1.0 instead of 1.6.
    if (_stopper)
        StopRoutine(_stopper);
    _stopper = {};
    animator->SetEnabled(true);
    animator->Play(_animKey, 0, 0.0f);
    _stopper = StartRoutine(StopLater());
}

platform::Routine AnimTween::StopLater() {
    co_await platform::WaitSeconds{_endTime};
    if (platform::Animator* animator = _animator.Get())
        animator->SetEnabled(false);
    // Cleared at the end so that a later Do does not try to stop a finished routine.
    _stopper = {};
}

} // namespace Modules::Utils
