/*
 * Keeps a segment list and a range index over the same z-ranges, then tests each actor's x and z
 * against the candidates the index returns.
 */
#include "gameplay/terrain/terrain_detection_system.h"

#include "platform/core/transform.h"

namespace Modules::CT {

void TerrainDetectionSystem::IndexSegments() {
    _segments.clear();
    std::vector<platform::RangeIndex::Range> ranges;
    // Both lists get one entry per terrain in the same pass, because Run uses the index's results
    // as positions in _segments.
    _terrains.Each([&](ecs::Entity e, const Terrain& terrain) {
        _segments.push_back({e, &terrain});
        ranges.push_back({terrain.StartZ, terrain.EndZ});
    });
    _alongTrack.Build(ranges);
    _indexedChanges = _terrains.Changes();
}

void TerrainDetectionSystem::Run() {
    // The stored count starts at the largest 64-bit value, so a counter still at 0 also triggers
    // the first build.
    if (_terrains.Changes() != _indexedChanges)
        IndexSegments();
    _actors.Each([&](ecs::Entity actor, const ViewHub::SceneView& view) {
        const platform::Transform* transform = view.Transform.Get();
        if (!transform)
            return;
        const glm::vec3 p = transform->Position();
        ecs::Entity first = ecs::Entity::Null();
        ecs::Entity second = ecs::Entity::Null();
        // Which of two overlapping segments comes first is the filter's order; readers look at both.
        for (std::uint32_t i : _alongTrack.At(p.z)) {
            const Segment& segment = _segments[i];
            // An actor exactly at z 10, between segments 0 to 10 and 10 to 20, is on neither.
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
        // Written even when null, so no old second segment survives in the tag.
        tag.SecondTerrainEntity = second;
    });
}

} // namespace Modules::CT
