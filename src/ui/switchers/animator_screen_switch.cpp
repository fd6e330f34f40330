/*
 * Runs an animator state as a timed chain step. Show goes through the base class and Hide may skip
 * the animation; otherwise both reach RunStep, which plays, waits and hands on.
 */
#include "ui/switchers/animator_screen_switch.h"

namespace Modules::UICoreECS {

void AnimatorScreenSwitch::Fields(platform::FieldVisitor& v) {
    v("_anim", _anim);
    v("_showAnimKeyword", _showAnimKeyword);
    v("_hideAnimKeyword", _hideAnimKeyword);
    v("_animTime", _animTime);
    v("_hideTime", _hideTime);
    v("_hideAnim", _hideAnim);
}

void AnimatorScreenSwitch::Configure(platform::Animator* anim, const Settings& settings) {
    _anim = anim;
    _showAnimKeyword = settings.ShowState;
    _hideAnimKeyword = settings.HideState;
    _animTime = settings.AnimTime;
    _hideTime = settings.HideTime;
    _hideAnim = settings.HideAnim;
}

void AnimatorScreenSwitch::Hide(int current) {
    if (!_hideAnim) {
        // Begin is bypassed on this path, so the position HandOn reads must be stored here.
        _current = current;
        HandOn(false);
        return;
    }
    Begin(current, false);
}

void AnimatorScreenSwitch::StopChain() {
    // The routine is stopped first, then the animator it would have switched off itself.
    ATimedScreenSwitcher::StopChain();
    if (platform::Animator* anim = _anim.Get())
        anim->SetEnabled(false);
}

platform::Routine AnimatorScreenSwitch::RunStep(bool showing) {
    LockChain();
    const std::string state = showing ? _showAnimKeyword : _hideAnimKeyword;
    const float duration = showing ? _animTime : _hideTime;
    bool realTime = false;
    // Without an animator the step still waits its duration, in game time, so the chain's timing
    // holds.
    if (platform::Animator* anim = _anim.Get()) {
        anim->SetEnabled(true);
        anim->Play(state, 0, 0.0f);
        realTime = anim->UpdateMode() == platform::AnimatorUpdateMode::UnscaledTime;
    }
    if (realTime)
        co_await platform::WaitSecondsRealtime{duration};
    else
        co_await platform::WaitSeconds{duration};
    // The last pose is set explicitly: the wait and the animator's own clock may differ by a frame.
    if (platform::Animator* anim = _anim.Get())
        anim->Play(state, 0, 1.0f);
    // The animator stays enabled for one more frame so that it can apply the pose set above. It is
    // fetched anew after each wait, as it may be gone by then.
    co_await platform::WaitFrame{};
    if (platform::Animator* anim = _anim.Get())
        anim->SetEnabled(false);
    UnlockChain();
    HandOn(showing);
}

} // namespace Modules::UICoreECS
