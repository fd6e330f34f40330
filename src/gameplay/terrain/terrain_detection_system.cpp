#include "gameplay/terrain/terrain_detection_system.h"

#include "platform/core/transform.h"

namespace Modules::CT {

void TerrainDetectionSystem::Run() {
    if (_terrains.Changes() != _indexedChanges) {
        std::vector<SegmentIndex::Segment> segments;
        segments.reserve(_terrains.Count());
        _terrains.Each([&](ecs::Entity e, const Terrain& terrain) { segments.push_back({e, &terrain}); });
        _index.Build(std::move(segments));
        _indexedChanges = _terrains.Changes();
    }
    _actors.Each([&](ecs::Entity actor, const ViewHub::SceneView& view) {
        const platform::Transform* transform = view.Transform.Get();
        if (!transform)
            return;
        const glm::vec3 p = transform->Position();
        ecs::Entity first = ecs::Entity::Null();
        ecs::Entity second = ecs::Entity::Null();
        // Which of two overlapping segments comes first is the filter's order; readers look at both.
        for (const SegmentIndex::Segment& segment : _index.Near(p.z)) {
            if (!Contains(*segment.Bounds, p.x, p.z))
                continue;
            if (first.IsNull()) {
                first = segment.Entity;
            } else {
                second = segment.Entity;
                break;
            }
        }
        if (first.IsNull())
            return;
        OnTerrainTag& tag = _world->Get<OnTerrainTag>(actor);
        tag.TerrainEntity = first;
        tag.SecondTerrainEntity = second;
    });
}

} // namespace Modules::CT
