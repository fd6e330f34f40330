#pragma once
// TerrainDetectionSystem: every frame, in every game state, records the one or two segments each
// actor stands on in OnTerrainTag. Height is ignored; an actor on no segment, or in its climb-up
// pause, gets no tag. Segments are found through an index along the track, built again whenever
// segments come or go (their bounds are written once, at spawn).
#include "ecs/ecs.h"
#include "gameplay/components/actor.h"
#include "gameplay/components/terrain.h"
#include "platform/core/range_index.h"
#include "views/view_hub/scene_view.h"

#include <cstdint>
#include <vector>

namespace Modules::CT {

class TerrainDetectionSystem final : public ecs::ISystem {
public:
    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_terrains);
        in(_actors);
    }
    void Run() override;

    // x bounds count as inside, z bounds do not.
    static bool Contains(const Terrain& terrain, float x, float z) {
        return terrain.MinX <= x && x <= terrain.MaxX && terrain.StartZ < z && z < terrain.EndZ;
    }

private:
    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<Terrain>> _terrains;
    ecs::Filter<ecs::Inc<Actor, ViewHub::SceneView>, ecs::Exc<ClimbingUpTag>> _actors;
    struct Segment {
        ecs::Entity Entity;
        const Terrain* Bounds; // components never move; the list is made again when segments change
    };
    void IndexSegments();

    std::vector<Segment> _segments; // in the filter's order
    platform::RangeIndex _alongTrack;
    std::uint64_t _indexedChanges = ~std::uint64_t{0};
};

} // namespace Modules::CT
