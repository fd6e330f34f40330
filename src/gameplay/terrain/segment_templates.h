/*
 * Declares classes that derive from TerrainTemplate and add nothing but data fields. Where a class
 * has its own Fields, it passes the base's fields to the visitor first and then its own. None
 * overrides OnSpawn, so a segment's bounds come from the base's StartZ, EndZ, Width and extra
 * areas, and changing Length or Hight alone does not move them.
 */
#pragma once
// The five segment templates level files use. In the game each behaves exactly like
// TerrainTemplate; their own fields describe the segment's visual pieces to level tools, which lay
// them out from the size fields ("Hight" is spelled as level files have it).
#include "gameplay/components/transform_field.h"
#include "gameplay/terrain/terrain_template.h"

#include <glm/glm.hpp>

namespace Modules::CT {

// The class does not fix the segment's kind: that is the inherited TerrainType field, which starts
// as Running in all five classes.
class RunningTerrain final : public TerrainTemplate {
    SB_OBJECT(RunningTerrain)
public:
    void Fields(platform::FieldVisitor& v) override {
        // Without the base call, StartZ and EndZ would stay 0 and the segment would spawn with an
        // empty z-range that holds no actor.
        TerrainTemplate::Fields(v);
        TransformField(v, "TerrainTransform", TerrainTransform);
        v("DefaultTerrainPos", DefaultTerrainPos);
        v("DefaultTerrainScale", DefaultTerrainScale);
        v("Length", Length);
    }

    platform::TransformRef TerrainTransform; // the ground strip
    glm::vec3 DefaultTerrainPos{0.0f};
    // Scales start at 1 and positions at 0, so untouched defaults describe an unscaled, unshifted
    // piece.
    glm::vec3 DefaultTerrainScale{1.0f};
    float Length = 1.0f;
};

class WaterTerrain final : public TerrainTemplate {
    SB_OBJECT(WaterTerrain)
public:
    void Fields(platform::FieldVisitor& v) override {
        TerrainTemplate::Fields(v);
        TransformField(v, "WaterTransform", WaterTransform);
        TransformField(v, "PoolSideTransform", PoolSideTransform);
        v("DefaultWaterPos", DefaultWaterPos);
        v("DefaultWaterScale", DefaultWaterScale);
        v("PoolSideZOffset", PoolSideZOffset);
        v("PoolSideYOffset", PoolSideYOffset);
        v("Length", Length);
    }

    platform::TransformRef WaterTransform;
    platform::TransformRef PoolSideTransform;
    glm::vec3 DefaultWaterPos{0.0f};
    glm::vec3 DefaultWaterScale{1.0f};
    // The pool side has offsets in z and y only, with no default position or scale as the water
    // has.
    float PoolSideZOffset = 0.0f;
    float PoolSideYOffset = 0.0f;
    float Length = 1.0f;
};

class ClimbTerrain final : public TerrainTemplate {
    SB_OBJECT(ClimbTerrain)
public:
    void Fields(platform::FieldVisitor& v) override {
        TerrainTemplate::Fields(v);
        TransformField(v, "HillTransform", HillTransform);
        v("DefaultHillPos", DefaultHillPos);
        v("DefaultHillScale", DefaultHillScale);
        v("DefaultFinalPointPos", DefaultFinalPointPos);
        v("Hight", Hight);
    }

    platform::TransformRef HillTransform; // the wall
    glm::vec3 DefaultHillPos{0.0f};
    glm::vec3 DefaultHillScale{1.0f};
    // A plain vector, separate from the inherited FinalPoint reference; OnSpawn copies that
    // reference into Terrain, not this value.
    glm::vec3 DefaultFinalPointPos{0.0f};
    float Hight = 1.0f; // wall height in multiples of the default
};

class FlyTerrain final : public TerrainTemplate {
    SB_OBJECT(FlyTerrain)
public:
    void Fields(platform::FieldVisitor& v) override {
        TerrainTemplate::Fields(v);
        TransformField(v, "HillTransform", HillTransform);
        TransformField(v, "LandingTransform", LandingTransform);
        TransformField(v, "LandTransform", LandTransform);
        v("DefaultLandingPos", DefaultLandingPos);
        v("DefaultHillPos", DefaultHillPos);
        v("DefaultHillScale", DefaultHillScale);
        v("DefaultFinalPointPos", DefaultFinalPointPos);
        v("LandY", LandY);
        v("LandZScaleMult", LandZScaleMult);
        v("Hight", Hight);
        v("Length", Length);
    }

    // Three pieces are referenced here, but only the hill has both a default position and a
    // default scale.
    platform::TransformRef HillTransform;
    platform::TransformRef LandingTransform;
    platform::TransformRef LandTransform;
    glm::vec3 DefaultLandingPos{0.0f};
    glm::vec3 DefaultHillPos{0.0f};
    glm::vec3 DefaultHillScale{1.0f};
    glm::vec3 DefaultFinalPointPos{0.0f};
    float LandY = 0.0f;
    float LandZScaleMult = 1.0f;
    float Hight = 1.0f;
    float Length = 1.0f;
};

// Adds no fields, so the inherited Fields handles all of its data.
class ObstaclesTerrain final : public TerrainTemplate {
    SB_OBJECT(ObstaclesTerrain)
};

} // namespace Modules::CT
