#include "gameplay/obstacles/obstacles_sensor_system.h"

#include "gameplay/components/form_change.h"
#include "platform/physics/physics_world.h"

#include <glm/geometric.hpp>

namespace Modules::CT {

void ObstaclesSensorSystem::Run() {
    platform::PhysicsWorld& physics = _engine->Physics();
    _actors.Each([&](ecs::Entity e, const Actor& actor) {
        if (!actor.SphereCastOrigin || !actor.SphereCastEnd)
            return;
        const glm::vec3 origin = actor.SphereCastOrigin->Position();
        // Only the end point's distance counts: the sensor looks along the track whatever the
        // actor's facing or where the end point lies.
        const float length = glm::distance(origin, actor.SphereCastEnd->Position());
        platform::RaycastHit hit;
        if (physics.SphereCast(origin, glm::vec3(0.0f, 0.0f, 1.0f), actor.SphereCastRadius, length,
                               actor.ObstaclesLayerMask, hit))
            _world->Get<BlockedByObstaclesTag>(e);
    });
}

} // namespace Modules::CT
