#pragma once
// The kinds that form choice and blocking compare: of a segment entity and of an actor's form.
#include "ecs/world.h"
#include "gameplay/components/actor.h"
#include "gameplay/components/terrain.h"

namespace Modules::CT {

// Null for the null entity or an entity without Terrain.
inline TerrainType SegmentKind(ecs::World& world, ecs::Entity segment) {
    const Terrain* terrain = world.TryGet<Terrain>(segment);
    return terrain ? terrain->TerrainType : TerrainType::Null;
}

// Null when the actor has no current form.
inline TerrainType FormKind(const Actor& actor) {
    const AFormView* form = actor.CurrentForm.Get();
    return form ? form->TerrainType : TerrainType::Null;
}

} // namespace Modules::CT
