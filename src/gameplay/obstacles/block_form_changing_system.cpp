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

bool BlockFormChangingSystem::IsBlocked(ecs::World& world, ecs::Entity actor) {
    if (world.Has<ClimbingUpTag>(actor))
        return true;
    const OnTerrainTag* on = world.TryGet<OnTerrainTag>(actor);
    const Actor* racer = world.TryGet<Actor>(actor);
    if (!on || !racer)
        return false;
    return IsBlocked(FormKind(*racer), SegmentKind(world, on->TerrainEntity),
                     !on->SecondTerrainEntity.IsNull(), SegmentKind(world, on->SecondTerrainEntity));
}

void BlockFormChangingSystem::Run() {
    _actors.Each([&](ecs::Entity e) {
        if (IsBlocked(*_world, e))
            _world->Get<BlockFormChanging>(e);
    });
    _climbers.Each([&](ecs::Entity e) { _world->Get<BlockFormChanging>(e); });
}

} // namespace Modules::CT
