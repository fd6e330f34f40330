#include "gameplay/movement/swimming_system.h"

#include "gameplay/movement/track_step.h"

namespace Modules::CT {

void SwimmingSystem::Run() {
    if (_gameplay.IsEmpty())
        return;
    for (ecs::Entity e : _actors)
        if (platform::Transform* transform = _world->Get<ViewHub::SceneView>(e).Transform.Get())
            StepAlongTrack(*transform, _world->Get<SwimmingTag>(e).Speed, _timeService->DeltaTime);
}

} // namespace Modules::CT
