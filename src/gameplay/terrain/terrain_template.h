#pragma once
// TerrainTemplate: on a segment's root scene object; spawning it gives the segment's entity its
// Terrain, the segment's area in world coordinates. Lengths are relative to the template's own
// position; the extra areas before and after let neighbouring segments overlap.
#include "gameplay/components/terrain_type.h"
#include "platform/core/scene_object.h"
#include "views/view_hub/view_element.h"

namespace Modules::CT {

class TerrainTemplate : public ViewHub::ViewElement {
    SB_OBJECT(TerrainTemplate)
public:
    void Fields(platform::FieldVisitor& v) override;
    // A segment that starts before it ends, with a width and extra areas of 0 or more, all within
    // the reach a track may have.
    platform::FieldProblem CheckFields() const override;

    float StartZ = 0.0f;
    float EndZ = 0.0f;
    float MinY = 0.0f; // MinY and MaxY only describe the segment to level tools
    float MaxY = 0.0f;
    float Width = 0.0f; // centred on the template's x
    Modules::CT::TerrainType TerrainType = Modules::CT::TerrainType::Running;
    platform::TransformRef FinalPoint;
    platform::TransformRef FinalUpPoint;
    float AdditionalAreaBeforeTerrain = 0.0f;
    float AdditionalAreaAfterTerrain = 0.0f;

protected:
    void OnSpawn(ecs::Entity entity, ecs::World& world) override;
};

} // namespace Modules::CT
