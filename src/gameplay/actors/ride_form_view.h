#pragma once
// The bike and the bulldozer: forms that only ride, with one animator flag for moving.
#include "gameplay/actors/form_view.h"
#include "platform/animation/animator.h"

#include <string>

namespace Modules::CT {

class ARideFormView : public AFormView {
public:
    void Fields(platform::FieldVisitor& v) override;
    void Start() override;
    void OnMove() override;
    void OnStop() override;

    platform::Ref<platform::Animator> Animator;
    std::string MoveParamName;
    std::string AnimationSpeedName;
    float AnimationSpeed = 1.0f;
};

class BikeFormView final : public ARideFormView {
    SB_OBJECT(BikeFormView)
};

class BulldozerFormView final : public ARideFormView {
    SB_OBJECT(BulldozerFormView)
};

} // namespace Modules::CT
