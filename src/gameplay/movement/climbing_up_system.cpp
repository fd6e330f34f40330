/*
 * Counts each tagged actor's Timer up by the frame time, but only while an entity with
 * GamePlayState exists.
 */
#include "gameplay/movement/climbing_up_system.h"

#include "platform/core/transform.h"

namespace Modules::CT {

void ClimbingUpSystem::Run() {
    if (_gameplay.IsEmpty())
        return;
    _actors.Each(
        [&](ecs::Entity e, const Actor& actor, ClimbingUpTag& pause, const ViewHub::SceneView& view) {
            // The run that fills Timer still returns: with AnimationTime 0.5 and frames of 0.25,
            // the third run moves the actor.
            if (pause.Timer < pause.AnimationTime) {
                pause.Timer += _timeService->DeltaTime;
                return;
            }
            if (platform::Transform* transform = view.Transform.Get())
                transform->SetPosition(pause.FinalUpPos);
            if (AFormView* form = actor.CurrentForm.Get())
                form->OnStop();
            _world->Del<ClimbingUpTag>(e);
        });
}

} // namespace Modules::CT
