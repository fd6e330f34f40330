/*
 * Moves each climber straight to the wall's z and up towards the height of FinalPoint during a
 * race, keeping its own x.
 */
#include "gameplay/movement/climbing_system.h"

#include "platform/core/transform.h"

#include <glm/geometric.hpp>

namespace Modules::CT {

void ClimbingSystem::Run() {
    if (_gameplay.IsEmpty())
        return;
    const float dt = _timeService->DeltaTime;
    _actors.Each([&](const ClimbingTag& climb, const ViewHub::SceneView& view) {
        platform::Transform* transform = view.Transform.Get();
        if (!transform || !climb.FinalPoint)
            return;
        const glm::vec3 p = transform->Position();
        const glm::vec3 top = climb.FinalPoint->Position();
        const glm::vec3 target(p.x, top.y, top.z);
        const float distance = glm::distance(p, target);
        // At the target the distance is zero, and dividing by it would give an invalid position.
        const glm::vec3 direction = distance > 0.0f ? (target - p) / distance : glm::vec3(0.0f);
        const glm::vec3 step = direction * climb.Speed * dt;
        // With 0.1 left and a step of 3 * 0.05 = 0.15, the climber is set on the target instead of
        // passing it.
        if (distance < glm::length(step)) {
            transform->SetPosition(target);
        } else {
            // Onto the wall's face at once (z), then up along it.
            transform->SetPosition(glm::vec3(p.x + step.x, p.y + step.y, top.z));
        }
    });
}

} // namespace Modules::CT
