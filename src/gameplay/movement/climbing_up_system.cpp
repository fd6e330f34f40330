#include "gameplay/movement/climbing_up_system.h"

#include "platform/core/transform.h"

namespace Modules::CT {

void ClimbingUpSystem::Run() {
    if (_gameplay.IsEmpty())
        return;
    for (ecs::Entity e : _actors) {
        ClimbingUpTag& pause = _world->Get<ClimbingUpTag>(e);
        if (pause.Timer < pause.AnimationTime) {
            pause.Timer += _timeService->DeltaTime;
            continue;
        }
        if (platform::Transform* transform = _world->Get<ViewHub::SceneView>(e).Transform.Get())
            transform->SetPosition(pause.FinalUpPos);
        if (AFormView* form = _world->Get<Actor>(e).CurrentForm.Get())
            form->OnStop();
        _world->Del<ClimbingUpTag>(e);
    }
}

} // namespace Modules::CT
