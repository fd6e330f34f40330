#pragma once
// The scooter: the water form. On dry ground it shows no movement of its own.
#include "gameplay/actors/form_view.h"
#include "platform/animation/animator.h"
#include "platform/particles/particle_system.h"

#include <string>

namespace Modules::CT {

class ScooterFormView final : public AFormView {
    SB_OBJECT(ScooterFormView)
public:
    void Fields(platform::FieldVisitor& v) override;
    void Start() override;
    void OnStop() override;
    void OnSwim() override;

    platform::Ref<platform::Animator> Animator;
    std::string SwimParamName;
    std::string AnimationSpeedName;
    float AnimationSpeed = 1.0f;
    platform::Ref<platform::ParticleSystem> Trail;
};

} // namespace Modules::CT
