#pragma once
// Terrain: a segment of the track as a rectangle in the x-z plane (extra areas included), written
// once at spawn. OnTerrainTag: the one or two segments an actor stands on in this frame.
#include "ecs/entity.h"
#include "gameplay/components/terrain_type.h"
#include "platform/core/scene_object.h"

namespace Modules::CT {

struct Terrain {
    float MinX = 0.0f;
    float MaxX = 0.0f;
    float StartZ = 0.0f;
    float EndZ = 0.0f;
    Modules::CT::TerrainType TerrainType = Modules::CT::TerrainType::Null;
    // Climb: the top edge; Fly: the landing point.
    platform::TransformRef FinalPoint;
    // Climb: where the climber stands after getting over the edge.
    platform::TransformRef FinalUpPoint;
};

struct OnTerrainTag {
    ecs::Entity TerrainEntity = ecs::Entity::Null();
    ecs::Entity SecondTerrainEntity = ecs::Entity::Null(); // null when only one segment matches
};

} // namespace Modules::CT
