/*
 * Carries a racer's authored fields into its Actor component at spawn, so the gameplay systems
 * work from the component and not from this scene object.
 */
#include "gameplay/actors/actor_template.h"

#include "gameplay/components/actor.h"
#include "gameplay/components/transform_field.h"
#include "platform/core/fields.h"

namespace Modules::CT {

void ActorTemplate::Fields(platform::FieldVisitor& v) {
    ViewElement::Fields(v);
    v("IsPlayer", IsPlayer);
    v("Forms", Forms);
    v("FirstForms", FirstForms);
    v("SwapFx", SwapFx);
    v("ObstaclesLayerMask", ObstaclesLayerMask);
    TransformField(v, "SphereCastOrigin", SphereCastOrigin);
    TransformField(v, "SphereCastEnd", SphereCastEnd);
    v("SphereCastRadius", SphereCastRadius);
}

void ActorTemplate::OnSpawn(ecs::Entity entity, ecs::World& world) {
    ViewElement::OnSpawn(entity, world);
    Actor& actor = world.Get<Actor>(entity);
    actor.Forms = Forms;
    // Only records which form is current; ActorSystem sends its reactions to this one.
    actor.CurrentForm = FirstForms;
    actor.SwapFx = SwapFx;
    actor.ObstaclesLayerMask = ObstaclesLayerMask;
    actor.SphereCastOrigin = SphereCastOrigin;
    actor.SphereCastEnd = SphereCastEnd;
    actor.SphereCastRadius = SphereCastRadius;
    // The tag decides who drives the racer: ArtificialIdiotSystem filters on AI, while the camera
    // focus looks for PlayerTag.
    if (IsPlayer)
        world.Get<PlayerTag>(entity);
    else
        world.Get<AI>(entity) = AI{};
}

} // namespace Modules::CT
