#include "gameplay/terrain/terrain_detection_system.h"

#include "platform/core/transform.h"

namespace Modules::CT {

void TerrainDetectionSystem::Run() {
    for (ecs::Entity actor : _actors) {
        const platform::Transform* transform = _world->Get<ViewHub::SceneView>(actor).Transform.Get();
        if (!transform)
            continue;
        const glm::vec3 p = transform->Position();
        ecs::Entity first = ecs::Entity::Null();
        ecs::Entity second = ecs::Entity::Null();
        // Which of two overlapping segments comes first is the filter's order; readers look at both.
        for (ecs::Entity segment : _terrains) {
            if (!Contains(_world->Get<Terrain>(segment), p.x, p.z))
                continue;
            if (first.IsNull()) {
                first = segment;
            } else {
                second = segment;
                break;
            }
        }
        if (first.IsNull())
            continue;
        OnTerrainTag& tag = _world->Get<OnTerrainTag>(actor);
        tag.TerrainEntity = first;
        tag.SecondTerrainEntity = second;
    }
}

} // namespace Modules::CT
