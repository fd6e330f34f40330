/*
 * Tests two ways of dealing with obstacles: a sensor that stops a racer in front of one, and a
 * trigger that switches off those it touches. The sensor tests run a small group of systems frame
 * by frame and compare the blocked tag with the moving tag, so they cover the effect on the chosen
 * action as well. The trigger tests step the physics engine instead and look at whether the
 * obstacle objects are still active.
 */
#include "gameplay/actions/choose_action_system.h"
#include "gameplay/actors/race_world.h"
#include "gameplay/obstacles/bulldozer_trigger.h"
#include "gameplay/obstacles/obstacles_sensor_system.h"
#include "gameplay/terrain/terrain_detection_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

#include <gtest/gtest.h>

using namespace race_test;

namespace {

// A bike on running ground with a one-unit obstacle whose front face is at z = 6, on the sensed
// layer; the sensor reaches 2.3 ahead of the racer's centre (length 2, radius 0.3).
struct Field : RaceWorld {
    Field() {
        config.Runner = 5;
        Add<ObstaclesSensorSystem>();
        Add<TerrainDetectionSystem>();
        // The sensor is added ahead of the action choice, which needs the blocked tag of the same
        // frame to hold the racer back. The system is handed the address of config, so the member
        // has to outlive its runs.
        Add<ChooseActionSystem>(&config);
        Segment(TerrainType::Running, 0, 20);
        obstacle = &Box("obstacle", {0, 0.5f, 6.5f}, OBSTACLE_LAYER);
        racer = AddRacer("racer", TerrainType::Running, {0, 0, 5});
    }
    // The collider keeps its default size of one unit, so a box centred at z = 6.5 spans 6 to 7.
    platform::SceneObject& Box(const std::string& name, const glm::vec3& at, int layer) {
        platform::SceneObject& box = Point(name, at);
        box.SetLayer(layer);
        box.AddBehaviour<platform::BoxCollider>();
        return box;
    }
    // Runs one frame and tells whether the racer was blocked and whether it got to run.
    std::pair<bool, bool> Sense() {
        Group.Init();
        Group.Run();
        // Both tags are read before EndFrame, because they describe the frame just run and closing
        // it clears the way for the next one.
        const std::pair<bool, bool> seen{World.Has<BlockedByObstaclesTag>(racer.Entity),
                                         World.Has<MovingTag>(racer.Entity)};
        EndFrame();
        return seen;
    }
    MoveConfig config;
    Racer racer;
    platform::SceneObject* obstacle = nullptr;
};

} // namespace

TEST(ObstaclesSensor, AnObstacleAheadStopsTheBikeUntilItIsRemoved) {
    Field w;
    EXPECT_EQ(w.Sense(), std::make_pair(true, false));
    // An inactive object drops out of the sensing, which is also how the bulldozer trigger clears
    // the way.
    w.obstacle->SetActive(false);
    EXPECT_EQ(w.Sense(), std::make_pair(false, true)) << "runs on in the first frame that senses nothing";
}

TEST(ObstaclesSensor, ReachesOnlyAsFarAsTheEndPointAndOnlyTheSensedLayers) {
    Field w;
    w.Place(w.racer, {0, 0, 3.6f}); // reach ends at 5.9
    EXPECT_FALSE(w.Sense().first);
    w.Place(w.racer, {0, 0, 3.8f}); // reach ends at 6.1
    EXPECT_TRUE(w.Sense().first);
    // The racer stays at 3.8, where it was just blocked, so the layer is the one thing that
    // differs.
    w.obstacle->SetLayer(OBSTACLE_LAYER + 1);
    EXPECT_FALSE(w.Sense().first);
}

TEST(ObstaclesSensor, LooksStraightAlongTheTrackWhereverTheEndPointLies) {
    Field w;
    // The end point gives the reach by its distance but not the direction: 2 away plus the radius
    // of 0.3 still makes 2.3, so from z = 5 the look ends at 7.3 and meets the box.
    w.racer.SensorEnd->GetTransform().SetLocalPosition({2, 0.5f, 0}); // to the side, 2 away
    EXPECT_TRUE(w.Sense().first);
    // Half a turn about the vertical axis. A look that followed the facing would go from z = 5
    // back to 2.7 and miss the box.
    w.racer.Root->GetTransform().SetRotation(glm::angleAxis(3.14159f, glm::vec3(0, 1, 0))); // facing back
    EXPECT_TRUE(w.Sense().first);
    // The racer still faces back here, so a look along its facing would cover 8 down to 5.7 and
    // hit the box; looking up the track finds nothing.
    w.Place(w.racer, {0, 0, 8}); // past the obstacle
    EXPECT_FALSE(w.Sense().first);
}

TEST(BulldozerTrigger, SwitchesOffTouchedObstaclesOnlyAndPlaysItsEffectForEach) {
    RaceWorld w;
    platform::SceneObject& blade = w.Point("blade", {0, 0, 0});
    auto& trigger = blade.AddBehaviour<platform::BoxCollider>();
    trigger.SetIsTrigger(true);
    // Three units wide, so the blade spans x from -1.5 to 1.5 and meets the three boxes at -1, 0
    // and 1 in one move.
    trigger.SetSize({3, 1, 1});
    blade.AddBehaviour<platform::Rigidbody>().SetIsKinematic(true);
    auto& bulldozer = blade.AddBehaviour<BulldozerTrigger>();
    // Two layers that are not neighbours show that the mask is tested bit by bit, not as a single
    // layer or a range.
    bulldozer.ObstaclesLayers =
        platform::LayerMask::Of(OBSTACLE_LAYER) | platform::LayerMask::Of(OBSTACLE_LAYER + 2);
    bulldozer.ParticleSystem = &w.Point("debris", {0, 0, 0}).AddBehaviour<platform::ParticleSystem>();

    auto box = [&](const char* name, float x, int layer) -> platform::SceneObject& {
        platform::SceneObject& o = w.Point(name, {x, 0, 3});
        o.SetLayer(layer);
        o.AddBehaviour<platform::BoxCollider>();
        return o;
    };
    platform::SceneObject& rock = box("rock", -1, OBSTACLE_LAYER);
    platform::SceneObject& crate = box("crate", 1, OBSTACLE_LAYER + 2);
    platform::SceneObject& wall = box("wall", 0, 0);
    // The blade ends at z = 0.5 and the boxes begin at 2.5, so these steps must leave them alone.
    w.Engine.Steps(3);
    EXPECT_TRUE(rock.ActiveSelf() && crate.ActiveSelf()) << "not touched yet";
    blade.GetTransform().SetPosition({0, 0, 3});
    w.Engine.Steps(3);
    EXPECT_FALSE(rock.ActiveSelf());
    EXPECT_FALSE(crate.ActiveSelf());
    EXPECT_TRUE(wall.ActiveSelf()) << "not on an obstacle layer";
    // One play for the rock and one for the crate; the wall adds none although it is touched too.
    EXPECT_EQ(bulldozer.ParticleSystem->PlayCount(), 2);
}

TEST(BulldozerTrigger, ActsOnContactsThatLast) {
    RaceWorld w;
    platform::SceneObject& blade = w.Point("blade", {0, 0, 0});
    blade.AddBehaviour<platform::BoxCollider>().SetIsTrigger(true);
    blade.AddBehaviour<platform::Rigidbody>().SetIsKinematic(true);
    auto& bulldozer = blade.AddBehaviour<BulldozerTrigger>();
    // Blade and rock overlap from the start, as the rock spans z from 0 to 1 and the blade -0.5 to
    // 0.5.
    platform::SceneObject& rock = w.Point("rock", {0, 0, 0.5f});
    rock.SetLayer(OBSTACLE_LAYER);
    rock.AddBehaviour<platform::BoxCollider>();
    bulldozer.SetEnabled(false); // the contact begins while the trigger looks away
    w.Engine.Steps(2);
    ASSERT_TRUE(rock.ActiveSelf());
    bulldozer.ObstaclesLayers = platform::LayerMask::Of(OBSTACLE_LAYER);
    bulldozer.SetEnabled(true);
    // Nothing has moved since the contact began, so a trigger that reacted to new contacts alone
    // would leave the rock active.
    w.Engine.Steps(2);
    EXPECT_FALSE(rock.ActiveSelf()) << "removed while the contact stays";
}
