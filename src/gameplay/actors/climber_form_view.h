#pragma once
// The climber: walks on flat ground and climbs walls. While it climbs its body is kinematic and
// without gravity, since the climbing movement places the actor itself.
#include "gameplay/actors/form_view.h"
#include "platform/animation/animator.h"
#include "platform/physics/rigidbody.h"

#include <string>

namespace Modules::CT {

class ClimberFormView final : public AFormView {
    SB_OBJECT(ClimberFormView)
public:
    void Fields(platform::FieldVisitor& v) override;
    void Start() override;
    void OnMove() override;
    void OnStop() override;
    void OnClimb() override;
    void OnClimbEnd() override;
    void OnDisable() override;

    platform::Ref<platform::Animator> Animator;
    std::string MoveParamName;
    std::string ClimbParamName;
    std::string ClimbUpParamName;
    platform::Ref<platform::Rigidbody> Rigidbody;
    std::string AnimationSpeedClimbName;
    std::string AnimationSpeedWalkName;
    float AnimationSpeedClimb = 1.0f;
    float AnimationSpeedWalk = 1.0f;

private:
    void SetFlags(bool move, bool climb, bool climbUp);
};

} // namespace Modules::CT
