#include "gameplay/movement/flying_system.h"

#include "platform/core/transform.h"

#include <glm/geometric.hpp>

namespace Modules::CT {

void FlyingSystem::Run() {
    if (_gameplay.IsEmpty())
        return;
    const float dt = _timeService->DeltaTime;
    for (ecs::Entity e : _actors) {
        platform::Transform* transform = _world->Get<ViewHub::SceneView>(e).Transform.Get();
        const FlyingTag& fly = _world->Get<FlyingTag>(e);
        if (!transform || !fly.FinalPoint)
            continue;
        const glm::vec3 p = transform->Position();
        const glm::vec3 landing = fly.FinalPoint->Position();
        const glm::vec3 target(p.x, landing.y, landing.z);
        const float distance = glm::distance(target, p);
        const float step = fly.Speed * dt;
        if (distance <= step) {
            transform->SetPosition(target);
        } else {
            transform->SetPosition(p + (target - p) / distance * step);
        }
    }
}

} // namespace Modules::CT
