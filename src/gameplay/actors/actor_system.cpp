/*
 * Picks one reaction per frame for each actor's current form from its phase tags, tested in the
 * order moving, climbing, swimming, flying, with OnStop when none fits. A climb that lacks either
 * end point is passed over as if the tag were absent. Reaching the top adds ClimbingUpTag, which
 * the filter excludes, so the actor gets no further reaction from here until that tag is gone.
 */
#include "gameplay/actors/actor_system.h"

#include "platform/core/transform.h"

#include <glm/geometric.hpp>

namespace Modules::CT {

void ActorSystem::Run() {
    if (_gameplay.IsEmpty())
        return;
    _actors.Each([&](ecs::Entity e, const Actor& actor, const ViewHub::SceneView& view) {
        AFormView* form = actor.CurrentForm.Get();
        platform::Transform* transform = view.Transform.Get();
        if (!form || !transform)
            return;
        if (_world->Has<MovingTag>(e)) {
            form->OnMove();
        } else if (const ClimbingTag* climb = _world->TryGet<ClimbingTag>(e);
                   climb && climb->FinalPoint && climb->FinalUpPoint) {
            const glm::vec3 p = transform->Position();
            const glm::vec3 top = climb->FinalPoint->Position();
            // The actor keeps its own x on the wall, so only height and depth decide the end.
            if (glm::distance(p, glm::vec3(p.x, top.y, top.z)) < CLIMB_END_DISTANCE) {
                form->OnClimbEnd();
                const glm::vec3 up = climb->FinalUpPoint->Position();
                ClimbingUpTag& pause = _world->Get<ClimbingUpTag>(e);
                // The actor keeps its x here too: from x = 2 with the up point at (0, 5, 30), the
                // target is (2, 5, 30).
                pause.FinalUpPos = glm::vec3(p.x, up.y, up.z);
                pause.AnimationTime = CLIMB_UP_TIME;
            } else {
                form->OnClimb();
            }
        } else if (_world->Has<SwimmingTag>(e)) {
            form->OnSwim();
        } else if (_world->Has<FlyingTag>(e)) {
            form->OnFly();
        } else {
            form->OnStop();
        }
    });
}

} // namespace Modules::CT
