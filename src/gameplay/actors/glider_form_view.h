#pragma once
// The glider: walks on flat ground and glides over gaps. While it glides its body is kinematic and
// without gravity, since the flying movement places the actor itself.
#include "gameplay/actors/form_view.h"
#include "platform/animation/animator.h"
#include "platform/physics/rigidbody.h"

#include <string>

namespace Modules::CT {

class GliderFormView final : public AFormView {
    SB_OBJECT(GliderFormView)
public:
    void Fields(platform::FieldVisitor& v) override;
    void Start() override;
    void OnMove() override;
    void OnStop() override;
    void OnFly() override;
    void OnDisable() override;

    platform::Ref<platform::Animator> Animator;
    std::string MoveParamName;
    std::string FlyParamName;
    platform::Ref<platform::Rigidbody> Rigidbody;
    std::string AnimationSpeedFlyName;
    std::string AnimationSpeedWalkName;
    float AnimationSpeedFly = 1.0f;
    float AnimationSpeedWalk = 1.0f;

private:
    void SetFlags(bool move, bool fly);
};

} // namespace Modules::CT
