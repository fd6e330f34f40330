#include "gameplay/obstacles/block_form_changing_system.h"

#include "gameplay/components/form_change.h"
#include "gameplay/components/terrain_kind.h"

namespace Modules::CT {

bool BlockFormChangingSystem::IsBlocked(TerrainType form, TerrainType first, bool hasSecond,
                                        TerrainType second) {
    if (form == TerrainType::Climb &&
        (first == TerrainType::Climb || (hasSecond && second == TerrainType::Climb)))
        return true;
    if (hasSecond)
        return false;
    const bool placeForOneForm =
        first == TerrainType::Water || first == TerrainType::Climb || first == TerrainType::Fly;
    return placeForOneForm && first == form;
}

void BlockFormChangingSystem::Run() {
    for (ecs::Entity e : _actors) {
        const OnTerrainTag& on = _world->Get<OnTerrainTag>(e);
        const bool hasSecond = !on.SecondTerrainEntity.IsNull();
        if (IsBlocked(FormKind(_world->Get<Actor>(e)), SegmentKind(*_world, on.TerrainEntity), hasSecond,
                      SegmentKind(*_world, on.SecondTerrainEntity)))
            _world->Get<BlockFormChanging>(e);
    }
    for (ecs::Entity e : _climbers)
        _world->Get<BlockFormChanging>(e);
}

} // namespace Modules::CT
