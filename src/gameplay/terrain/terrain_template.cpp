/*
 * Passes the segment's fields to the visitor and, at spawn, turns its relative lengths into world
 * bounds in the entity's Terrain.
 */
#include "gameplay/terrain/terrain_template.h"

#include "gameplay/components/terrain.h"
#include "gameplay/components/transform_field.h"
#include "platform/core/fields.h"

namespace Modules::CT {

void TerrainTemplate::Fields(platform::FieldVisitor& v) {
    ViewElement::Fields(v);
    v("StartZ", StartZ);
    v("EndZ", EndZ);
    v("MinY", MinY);
    v("MaxY", MaxY);
    v("Width", Width);
    v("TerrainType", TerrainType);
    TransformField(v, "FinalPoint", FinalPoint);
    TransformField(v, "FinalUpPoint", FinalUpPoint);
    v("AdditionalAreaBeforeTerrain", AdditionalAreaBeforeTerrain);
    v("AdditionalAreaAfterTerrain", AdditionalAreaAfterTerrain);
}

void TerrainTemplate::OnSpawn(ecs::Entity entity, ecs::World& world) {
    ViewElement::OnSpawn(entity, world);
    // Only the position is used, and it is read once, so moving the template later leaves the
    // bounds behind.
    const glm::vec3 p = GetTransform().Position();
    Terrain& terrain = world.Get<Terrain>(entity);
    // At z 100, with StartZ 0, EndZ 20 and extra areas 2 and 3, the range is 98 to 123.
    terrain.StartZ = p.z + StartZ - AdditionalAreaBeforeTerrain;
    terrain.EndZ = p.z + EndZ + AdditionalAreaAfterTerrain;
    terrain.MinX = p.x + Width * -0.5f;
    terrain.MaxX = p.x + Width * 0.5f;
    terrain.TerrainType = TerrainType;
    terrain.FinalPoint = FinalPoint;
    terrain.FinalUpPoint = FinalUpPoint;
}

} // namespace Modules::CT
