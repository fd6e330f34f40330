#pragma once
// ActorTemplate: on a racer's root scene object; spawning it makes the racer's entity an actor,
// the player's or an opponent. It does not switch forms on or off: the level must have the first
// form's object as the only active form.
#include "gameplay/actors/form_view.h"
#include "platform/core/scene_object.h"
#include "platform/particles/particle_system.h"
#include "views/view_hub/view_element.h"

#include <cstdint>
#include <vector>

namespace Modules::CT {

class ActorTemplate final : public ViewHub::ViewElement {
    SB_OBJECT(ActorTemplate)
public:
    void Fields(platform::FieldVisitor& v) override;

    bool IsPlayer = false;
    std::vector<platform::Ref<AFormView>> Forms;
    platform::Ref<AFormView> FirstForms; // the form shown at spawn
    platform::Ref<platform::ParticleSystem> SwapFx;
    int32_t ObstaclesLayerMask = 0;
    platform::TransformRef SphereCastOrigin;
    platform::TransformRef SphereCastEnd;
    float SphereCastRadius = 0.0f;

protected:
    void OnSpawn(ecs::Entity entity, ecs::World& world) override;
};

} // namespace Modules::CT
