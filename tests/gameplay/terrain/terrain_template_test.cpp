/*
 * Checks how a terrain segment placed in a scene becomes a Terrain component. The fixture nests a
 * wall under a moved parent, so local and world positions differ. One test spawns the element in
 * place and checks the area and references; the other allocates it, which makes a copy of the
 * object, and checks that the references follow the copy.
 */
#include "common/headless_engine.h"
#include "gameplay/components/terrain.h"
#include "gameplay/race_core_types.h"
#include "gameplay/terrain/segment_templates.h"
#include "gameplay/terrain/terrain_template.h"
#include "views/view_hub/scene_view.h"

#include <gtest/gtest.h>

using namespace Modules::CT;
using testing_support::HeadlessEngine;

namespace {

// A wall under a moved parent, with its points as children of the segment.
struct Wall {
    HeadlessEngine engine;
    ecs::World world;
    // Members are initialised in the order they are declared, so the engine must stay above the
    // objects made from it, and each parent above its children.
    platform::SceneObject& track = engine->CreateObject("track");
    platform::SceneObject& segment =
        track.AddChild(std::make_unique<platform::SceneObject>(engine.Get(), "wall"));
    platform::SceneObject& top =
        segment.AddChild(std::make_unique<platform::SceneObject>(engine.Get(), "top"));
    platform::SceneObject& up = segment.AddChild(std::make_unique<platform::SceneObject>(engine.Get(), "up"));
    ClimbTerrain& element = segment.AddBehaviour<ClimbTerrain>();

    Wall() {
        RegisterRaceCoreTypes(engine->Types());
        track.GetTransform().SetPosition({1, 0, 4});
        segment.GetTransform().SetLocalPosition({2, 0, 6}); // world (3, 0, 10)
        top.GetTransform().SetLocalPosition({0, 5, 3});
        up.GetTransform().SetLocalPosition({0, 5, 4});
        element.StartZ = 0;
        element.EndZ = 3;
        element.Width = 6;
        element.TerrainType = TerrainType::Climb;
        element.FinalPoint = top.GetTransform();
        element.FinalUpPoint = up.GetTransform();
        element.AdditionalAreaBeforeTerrain = 2;
        element.AdditionalAreaAfterTerrain = 0.5f;
    }
};

} // namespace

TEST(TerrainTemplate, SpawnsTheSegmentsAreaInWorldCoordinatesWithItsExtraAreas) {
    Wall w;
    const ecs::Entity e = w.world.NewEntity();
    w.element.Spawn(e, w.world);
    const Terrain& t = w.world.Get<Terrain>(e);
    EXPECT_FLOAT_EQ(t.StartZ, 8) << "10 + 0 - 2";
    // The world z of 10 plus EndZ 3 plus the extra area of 0.5 behind the wall.
    EXPECT_FLOAT_EQ(t.EndZ, 13.5f);
    // The width of 6 is centred on the world x of 3, which gives 0 to 6.
    EXPECT_FLOAT_EQ(t.MinX, 0);
    EXPECT_FLOAT_EQ(t.MaxX, 6);
    EXPECT_EQ(t.TerrainType, TerrainType::Climb);
    EXPECT_EQ(t.FinalPoint.Get(), &w.top.GetTransform());
    EXPECT_EQ(t.FinalUpPoint.Get(), &w.up.GetTransform());
    EXPECT_EQ(w.world.Get<Modules::ViewHub::SceneView>(e).SceneObject.Get(), &w.segment);
}

TEST(TerrainTemplate, ASpawnedCopyPointsAtItsOwnFinalPoints) {
    Wall w;
    const ecs::Entity e = w.world.NewEntity();
    w.element.Allocate(e, w.world);
    const Terrain& t = w.world.Get<Terrain>(e);
    platform::SceneObject* copy = w.world.Get<Modules::ViewHub::SceneView>(e).SceneObject.Get();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, &w.segment);
    ASSERT_TRUE(t.FinalPoint);
    // Comparing with the copy's own child matters: a reference left as it was would still point at
    // the original wall's top and look valid.
    EXPECT_EQ(&t.FinalPoint->Owner(), copy->FindChild("top"));
    EXPECT_EQ(&t.FinalUpPoint->Owner(), copy->FindChild("up"));
    // Neither parent is raised, so the point's local height of 5 is its world height too.
    EXPECT_FLOAT_EQ(t.FinalPoint->Position().y, 5);
}
