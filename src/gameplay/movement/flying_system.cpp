/*
 * Moves each flying actor in a straight line through y and z at its tag's Speed, only while the
 * gameplay state exists.
 */
#include "gameplay/movement/flying_system.h"

#include "platform/core/transform.h"

#include <glm/geometric.hpp>

namespace Modules::CT {

void FlyingSystem::Run() {
    if (_gameplay.IsEmpty())
        return;
    const float dt = _timeService->DeltaTime;
    _actors.Each([&](const FlyingTag& fly, const ViewHub::SceneView& view) {
        platform::Transform* transform = view.Transform.Get();
        if (!transform || !fly.FinalPoint)
            return;
        const glm::vec3 p = transform->Position();
        const glm::vec3 landing = fly.FinalPoint->Position();
        const glm::vec3 target(p.x, landing.y, landing.z);
        const float distance = glm::distance(target, p);
        const float step = fly.Speed * dt;
        // With a step of zero or more, this branch also takes distance 0, which would divide by
        // zero below.
        if (distance <= step) {
            transform->SetPosition(target);
        } else {
            // At distance 5 and step 2, this covers 2/5 of the remaining vector.
            transform->SetPosition(p + (target - p) / distance * step);
        }
    });
}

} // namespace Modules::CT
