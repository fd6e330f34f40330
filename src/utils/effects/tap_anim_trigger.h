#pragma once
// TapAnimTrigger: a press on its object sets an animator trigger. With no animator set, it takes the
// first one on its object or below (warning "Animator not set" when its object is created); when
// there is none there either, it warns once more and presses do nothing.
#include "platform/animation/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"

#include <string>

namespace Modules::Utils {

class TapAnimTrigger final : public platform::Behaviour {
    SB_OBJECT(TapAnimTrigger)
public:
    static constexpr const char* ANIMATOR_NOT_SET_WARNING = "Animator not set";

    void Fields(platform::FieldVisitor& v) override {
        v("_triggerKey", _triggerKey);
        v("_animator", _animator);
    }
    void Awake() override;
    unsigned PointerHandlers() const override { return platform::POINTER_DOWN; }
    void OnPointerDown(const platform::PointerEventData& data) override;

    platform::Animator* GetAnimator() const { return _animator.Get(); }

private:
    std::string _triggerKey;
    platform::Ref<platform::Animator> _animator;
};

} // namespace Modules::Utils
