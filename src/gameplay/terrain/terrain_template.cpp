#include "gameplay/terrain/terrain_template.h"

#include "gameplay/components/terrain.h"
#include "gameplay/components/transform_field.h"
#include "platform/core/fields.h"
#include "platform/data/data_files.h"
#include "platform/data/object_node_builder.h"

#include <cmath>
#include <string>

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

platform::FieldProblem TerrainTemplate::CheckFields() const {
    const auto text = [](float value) {
        return platform::DescribeJson(static_cast<double>(value));
    };
    // A segment beyond this reach is one no racer gets to in a race, and where a float's steps are
    // coarser than a frame's move.
    const struct {
        const char* Field;
        float Value;
    } lengths[] = {{"StartZ", StartZ},
                   {"EndZ", EndZ},
                   {"Width", Width},
                   {"AdditionalAreaBeforeTerrain", AdditionalAreaBeforeTerrain},
                   {"AdditionalAreaAfterTerrain", AdditionalAreaAfterTerrain}};
    for (const auto& length : lengths)
        if (std::fabs(length.Value) > platform::MAX_LOCAL_POSITION)
            return {"/" + std::string(length.Field), "expected a length within " +
                                                         text(platform::MAX_LOCAL_POSITION) +
                                                         " units, found " + text(length.Value)};
    if (EndZ < StartZ)
        return {"/EndZ", "the segment ends (EndZ " + text(EndZ) + ") before it starts (StartZ " +
                             text(StartZ) + "): no racer would ever stand on it"};
    if (Width < 0.0f)
        return {"/Width", "expected a width of 0 or more, found " + text(Width)};
    if (AdditionalAreaBeforeTerrain < 0.0f)
        return {"/AdditionalAreaBeforeTerrain",
                "expected an extra length of 0 or more, found " + text(AdditionalAreaBeforeTerrain)};
    if (AdditionalAreaAfterTerrain < 0.0f)
        return {"/AdditionalAreaAfterTerrain",
                "expected an extra length of 0 or more, found " + text(AdditionalAreaAfterTerrain)};
    return {};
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
