#pragma once
// AnimTween: plays one animator state from its start, then switches the animator off after
// `_endTime` seconds of game time, so the pose stays where the animation left it. Do() again while
// it runs restarts both the animation and the wait. Controls and wired events call it ("Do").
#include "platform/animation/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"
#include "platform/core/routine.h"

#include <string>
#include <string_view>

namespace Modules::Utils {

class AnimTween final : public platform::Behaviour {
    SB_OBJECT(AnimTween)
public:
    void Fields(platform::FieldVisitor& v) override {
        v("_animator", _animator);
        v("_animKey", _animKey);
        v("_endTime", _endTime);
    }
    bool CallMethod(std::string_view method) override;
    void OnDisable() override;

    // Warns and does nothing with no animator, or while its object is inactive (no routine could
    // switch the animator off again).
    void Do();
    // Whether a stop is pending. Deactivating the object ends the stop routine (the animator then
    // stays on).
    bool IsRunning() const { return static_cast<bool>(_stopper); }

private:
    platform::Routine StopLater();

    platform::Ref<platform::Animator> _animator;
    std::string _animKey;
    float _endTime = 0.0f;
    platform::RoutineHandle _stopper; // the pending stop, or none
};

} // namespace Modules::Utils
