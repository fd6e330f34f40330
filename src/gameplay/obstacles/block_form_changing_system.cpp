/*
 * Compares the kind each actor's form is built for with the one or two segments in its
 * OnTerrainTag, and tags the blocked actors.
 */
#include "gameplay/obstacles/block_form_changing_system.h"

#include "gameplay/components/form_change.h"
#include "gameplay/components/terrain_kind.h"

namespace Modules::CT {

bool BlockFormChangingSystem::IsBlocked(TerrainType form, TerrainType first, bool hasSecond,
                                        TerrainType second) {
    if (form == TerrainType::Climb &&
        (first == TerrainType::Climb || (hasSecond && second == TerrainType::Climb)))
        return true;
    // At a border the actor must be free to switch: a Water form on Water and Running is not
    // blocked.
    if (hasSecond)
        return false;
    const bool placeForOneForm =
        first == TerrainType::Water || first == TerrainType::Climb || first == TerrainType::Fly;
    return placeForOneForm && first == form;
}

void BlockFormChangingSystem::Run() {
    _actors.Each([&](ecs::Entity e, const Actor& actor, const OnTerrainTag& on) {
        const bool hasSecond = !on.SecondTerrainEntity.IsNull();
        // For a null second entity, hasSecond is false and IsBlocked ignores the second kind.
        if (IsBlocked(FormKind(actor), SegmentKind(*_world, on.TerrainEntity), hasSecond,
                      SegmentKind(*_world, on.SecondTerrainEntity)))
            _world->Get<BlockFormChanging>(e);
    });
    // Terrain detection skips actors in the pause, so the loop above can miss them.
    _climbers.Each([&](ecs::Entity e) { _world->Get<BlockFormChanging>(e); });
}

} // namespace Modules::CT
