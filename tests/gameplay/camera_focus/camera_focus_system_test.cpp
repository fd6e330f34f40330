#include "camera/camera_components.h"
#include "common/headless_engine.h"
#include "flow/states/game_states.h"
#include "gameplay/camera_focus/camera_focus.h"
#include "gameplay/camera_focus/camera_focus_system.h"
#include "gameplay/camera_focus/camera_focus_template.h"
#include "gameplay/camera_focus/camera_framing.h"
#include "gameplay/components/actor.h"
#include "gameplay/components/terrain.h"
#include "gameplay/finish/finish_components.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "views/view_hub/scene_view.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Modules::CT;
using Modules::ViewHub::SceneView;
using testing_support::HeadlessEngine;

namespace {

// A spawned focus object, racers made on demand, and virtual cameras registered by id.
struct Focus {
    HeadlessEngine engine;
    ecs::World world;
    ecs::Systems systems{world};
    platform::SceneObject& object = engine->CreateObject("focus");
    ecs::Entity entity = world.NewEntity();
    std::vector<platform::VirtualCamera*> cams;

    explicit Focus(const CameraFraming* framing = nullptr) {
        object.GetTransform().SetPosition({0, 0, -3});
        object.AddBehaviour<CameraFocusTemplate>().Spawn(entity, world);
        systems.Add<CameraFocusSystem>(framing);
        systems.Init();
    }
    ecs::Entity Racer(const std::string& name, const glm::vec3& at, bool player = true) {
        platform::SceneObject& o = engine->CreateObject(name);
        o.GetTransform().SetPosition(at);
        const ecs::Entity e = world.NewEntity();
        world.Get<Actor>(e);
        world.Get<SceneView>(e) = {&o, o.GetTransform()};
        if (player)
            world.Get<PlayerTag>(e);
        return e;
    }
    platform::VirtualCamera& Camera(int id) {
        auto& vc =
            engine->CreateObject("vc" + std::to_string(cams.size())).AddBehaviour<platform::VirtualCamera>();
        cams.push_back(&vc);
        world.Get<Modules::CameraUtils::VirtualCamera>(world.NewEntity()) = {id, &vc};
        return vc;
    }
    ecs::Entity State(bool playing) {
        const ecs::Entity state = world.NewEntity();
        world.Get<Modules::EventGroup::GameState>(state);
        if (playing)
            world.Get<Modules::EventGroup::GamePlayState>(state);
        else
            world.Get<Modules::EventGroup::NextLevelState>(state);
        return state;
    }
    ecs::Entity Failed() {
        const ecs::Entity state = world.NewEntity();
        world.Get<Modules::EventGroup::GameState>(state);
        world.Get<Modules::EventGroup::RoundFailedState>(state);
        return state;
    }
    glm::vec3 At() const { return object.GetTransform().Position(); }
    bool Inited() { return world.Get<CameraFocus>(entity).Inited; }
    bool PointsAtFocus(const platform::VirtualCamera& vc) const {
        return vc.Follow().Get() == &object.GetTransform() && vc.LookAt().Get() == &object.GetTransform();
    }
};

} // namespace

TEST(CameraFocusTemplate, SpawningMakesAnUnboundFocusWithItsSceneView) {
    Focus f;
    ASSERT_TRUE(f.world.Has<CameraFocus>(f.entity));
    EXPECT_FALSE(f.Inited());
    EXPECT_EQ(f.world.Get<SceneView>(f.entity).SceneObject.Get(), &f.object);
    f.engine.Steps(1);
    EXPECT_EQ(f.object.GetComponent<CameraFocusTemplate>(), nullptr) << "the template goes once spawned";
}

TEST(CameraFocusSystem, FollowsThePlayersPositionAndBindsTheCamerasOnce) {
    Focus f;
    // The camera of id 2 is registered first and one camera of id 0 starts disabled, so neither
    // registration order nor the earlier enabled flags can produce the expected result by chance.
    platform::VirtualCamera& side = f.Camera(2);
    platform::VirtualCamera& gameplay = f.Camera(0);
    platform::VirtualCamera& alsoGameplay = f.Camera(0);
    alsoGameplay.SetEnabled(false);
    const ecs::Entity player = f.Racer("player", {1, 0, 5});
    // Player and focus get different rotations, so a copied rotation would be noticed below.
    f.world.Get<SceneView>(player).Transform->SetRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
    f.Racer("opponent", {9, 0, 50}, false);
    f.object.GetTransform().SetRotation(glm::angleAxis(0.5f, glm::vec3(1, 0, 0)));
    const glm::quat focusRotation = f.object.GetTransform().Rotation();

    f.systems.Run();
    EXPECT_EQ(f.At(), glm::vec3(1, 0, 5));
    EXPECT_EQ(f.object.GetTransform().Rotation(), focusRotation) << "rotation is not copied";
    EXPECT_TRUE(f.Inited());
    EXPECT_FALSE(side.Enabled());
    EXPECT_TRUE(gameplay.Enabled());
    EXPECT_TRUE(alsoGameplay.Enabled()) << "every camera of id 0";
    for (auto* vc : f.cams)
        EXPECT_TRUE(f.PointsAtFocus(*vc)) << vc->Owner().Name();

    // Bound once: later changes to the cameras stand, and the focus keeps following.
    gameplay.SetEnabled(false);
    // Each change is the reverse of what binding does. A second binding would disable this camera,
    // enable the other one and restore the follow target, and the checks below would fail.
    side.SetEnabled(true);
    side.SetFollow({});
    platform::VirtualCamera& late = f.Camera(0);
    late.SetEnabled(false);
    f.world.Get<SceneView>(player).Transform->SetPosition({1, 0, 12});
    f.systems.Run();
    EXPECT_EQ(f.At(), glm::vec3(1, 0, 12));
    EXPECT_FALSE(gameplay.Enabled());
    EXPECT_TRUE(side.Enabled());
    EXPECT_FALSE(side.Follow());
    EXPECT_FALSE(late.Enabled()) << "a camera registered later is not bound";
}

TEST(CameraFocusSystem, WithoutAPlayerTheFocusStaysButTheCamerasAreBound) {
    Focus f;
    platform::VirtualCamera& vc = f.Camera(0);
    vc.SetEnabled(false);
    // An actor without PlayerTag must not be taken as a target in place of the missing player.
    f.Racer("opponent", {4, 0, 4}, false);
    f.systems.Run();
    EXPECT_EQ(f.At(), glm::vec3(0, 0, -3));
    EXPECT_TRUE(f.Inited());
    EXPECT_TRUE(vc.Enabled());
    EXPECT_TRUE(f.PointsAtFocus(vc));
}

TEST(CameraFocusSystem, TheRoundFailedStateHoldsEverythingUntilItIsLeft) {
    Focus f;
    platform::VirtualCamera& vc = f.Camera(0);
    vc.SetEnabled(false);
    const ecs::Entity player = f.Racer("player", {0, 0, 10});
    const ecs::Entity failed = f.Failed();
    // The racer moves from z 10 to 13 while the state holds. Once the state is gone, a single run
    // must put the focus at 13 and do the binding that was put off.
    for (int i = 0; i < 3; ++i) {
        f.world.Get<SceneView>(player).Transform->Translate({0, 0, 1});
        f.systems.Run();
    }
    EXPECT_EQ(f.At(), glm::vec3(0, 0, -3));
    EXPECT_FALSE(f.Inited()) << "not bound while failed";
    EXPECT_FALSE(vc.Enabled());

    f.world.DelEntity(failed);
    f.systems.Run();
    EXPECT_EQ(f.At(), glm::vec3(0, 0, 13));
    EXPECT_TRUE(vc.Enabled());
}

TEST(CameraFocusSystem, SeveralPlayersFollowTheFirstOfTheFilter) {
    Focus f;
    const ecs::Entity first = f.Racer("first", {0, 0, 20});
    f.Racer("second", {0, 0, 30});
    f.systems.Run();
    EXPECT_EQ(f.At(), glm::vec3(0, 0, 20));
    // With its tag removed the first racer leaves the filter, and the focus moves on to the second
    // in the next run.
    f.world.Del<PlayerTag>(first);
    f.systems.Run();
    EXPECT_EQ(f.At(), glm::vec3(0, 0, 30));
}

TEST(CameraFocusSystem, OnALandscapeScreenItTakesTheMiddleOfTheNearestSegmentAcross) {
    Focus f;
    // The middles across are (-4 + 4) / 2 = 0 and (6 + 10) / 2 = 8. The segments meet at z 20, so
    // z alone tells which one applies.
    f.world.Get<Terrain>(f.world.NewEntity()) = {.MinX = -4, .MaxX = 4, .StartZ = 0, .EndZ = 20};
    f.world.Get<Terrain>(f.world.NewEntity()) = {.MinX = 6, .MaxX = 10, .StartZ = 20, .EndZ = 40};
    const ecs::Entity player = f.Racer("player", {-3, 0, 10});
    const auto at = [&](glm::vec3 racer) {
        f.world.Get<SceneView>(player).Transform->SetPosition(racer);
        f.systems.Run();
        return f.At();
    };
    f.engine->GetScreen().SetSize(1080, 1920);
    EXPECT_EQ(at({-3, 0, 10}), glm::vec3(-3, 0, 10)) << "portrait: the racer";
    f.engine->GetScreen().SetSize(1920, 1080);
    // Only x is replaced; height and z stay the racer's, as the y of 1 in the first case shows.
    // Off the track the nearest end decides: z -5 lies before the start at 0 and takes middle 0, z
    // 55 lies beyond 40 and takes middle 8.
    const struct {
        glm::vec3 racer, focus;
        const char* where;
    } cases[] = {
        {{-3, 1, 10}, {0, 1, 10}, "on the first segment"},
        {{9, 0, 30}, {8, 0, 30}, "on the second"},
        {{-3, 0, -5}, {0, 0, -5}, "behind the start line: the first one ahead"},
        {{7, 0, 55}, {8, 0, 55}, "past the end: the last one"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(at(c.racer), c.focus) << c.where;
}

TEST(CameraFocusSystem, MissingOrDestroyedCamerasAreSkipped) {
    Focus f;
    platform::VirtualCamera& gone = f.Camera(0);
    // Two ways for a registered camera to be unusable: a null pointer from the start, and an
    // object destroyed after registration. The engine step after Destroy() lets the removal take
    // effect before the system runs.
    f.world.Get<Modules::CameraUtils::VirtualCamera>(f.world.NewEntity()) = {0, nullptr};
    platform::VirtualCamera& kept = f.Camera(1);
    f.engine->Destroy(gone.Owner());
    f.engine.Steps(1);
    f.systems.Run();
    EXPECT_TRUE(f.Inited());
    EXPECT_FALSE(kept.Enabled());
    EXPECT_TRUE(f.PointsAtFocus(kept));
}

TEST(CameraFocusSystem, TheRenderCameraEndsUpBehindThePlayer) {
    Focus f;
    platform::SceneObject& render = f.engine->CreateObject("render");
    render.AddBehaviour<platform::CameraBrain>();
    platform::VirtualCamera& vc = f.Camera(0);
    vc.SetFollowOffset({0, 4, -8});
    vc.SetDamping(glm::vec3(0.2f));
    const ecs::Entity player = f.Racer("player", {2, 0, 0});
    // 120 frames of 0.1 bring the racer to z 12, long enough for the damped camera to settle in x
    // and y, where the target stands still after the first frame.
    for (int frame = 0; frame < 120; ++frame) {
        f.world.Get<SceneView>(player).Transform->Translate({0, 0, 0.1f});
        f.systems.Run(); // the game's group runs in Update, before the brain's LateUpdate
        f.engine.Steps(1);
    }
    // The follow offset gives a goal of (2, 4, 4). In z the goal keeps moving, so the camera is
    // expected to lag behind it, but by less than one unit.
    const glm::vec3 goal = glm::vec3(2, 0, 12) + glm::vec3(0, 4, -8);
    const glm::vec3 at = render.GetTransform().Position();
    EXPECT_NEAR(at.x, goal.x, 1e-4f);
    EXPECT_NEAR(at.y, goal.y, 1e-4f);
    EXPECT_LT(at.z, goal.z) << "damped: it trails the moving racer";
    EXPECT_GT(at.z, goal.z - 1.0f);
}

namespace {

void Frame(CameraFraming& f) {
    f.Portrait = {{0, 5, -12}, 6, 0};
    f.Landscape = {{0, 4, -8}, 0, 0};
    f.PortraitStart = {{0, 6, -10}, 1.5f, 0};
    f.LandscapeStart = {{0, 4, -8}, 0, 0};
    f.PortraitFinish = {{0, 6, -14}, 7, 0};
    f.LandscapeFinish = {{0, 5, -10}, 2, 0};
}

// The angle below the camera's line of sight at which `point` is seen, in degrees.
float BelowSight(const glm::vec3& camera, const glm::vec3& focus, const glm::vec3& point) {
    const glm::vec3 sight = glm::normalize(focus - camera), to = glm::normalize(point - camera);
    return glm::degrees(std::asin(glm::clamp(sight.y, -1.0f, 1.0f)) -
                        std::asin(glm::clamp(to.y, -1.0f, 1.0f)));
}

} // namespace

// In portrait the focus lies ahead of the racer, the camera behind and above it: the racer in the
// lower third of the screen (more than a sixth of the view's height below its middle), the ground
// 20 units ahead above the middle (under the HUD at the top). Landscape keeps its framing.
TEST(CameraFocusSystem, AFramingLooksAheadInPortraitAndKeepsTheLandscapeShot) {
    CameraFraming framing;
    Frame(framing);
    Focus f(&framing);
    platform::VirtualCamera& gameplay = f.Camera(0);
    f.State(true);
    f.Racer("player", {1, 0, 10});
    f.engine->GetScreen().SetSize(390, 844);
    f.systems.Run();
    EXPECT_EQ(f.At(), glm::vec3(1, 0, 16));
    EXPECT_EQ(gameplay.FollowOffset(), framing.Portrait.FollowOffset);
    const glm::vec3 camera = f.At() + gameplay.FollowOffset();
    const float halfView = 0.5f * framing.VerticalFieldOfView;
    const float racer = BelowSight(camera, f.At(), {1, 0.5f, 10});
    EXPECT_GT(std::tan(glm::radians(racer)), std::tan(glm::radians(halfView)) / 3.0f) << "the lower third";
    EXPECT_LT(racer, halfView - 3.0f) << "on the screen";
    const float ahead = BelowSight(camera, f.At(), {1, 0, 30});
    EXPECT_LT(ahead, -5.0f) << "the ground 20 units ahead in the upper half";
    EXPECT_GT(ahead, -halfView * 0.6f) << "and below the HUD";

    f.engine->GetScreen().SetSize(1920, 1080);
    f.systems.Run();
    EXPECT_EQ(f.At(), glm::vec3(1, 0, 10));
    EXPECT_EQ(gameplay.FollowOffset(), framing.Landscape.FollowOffset);
}

// Five racers across the track at tap-to-start, on narrow screens: every one inside the view.
TEST(CameraFocusSystem, BeforeTheRaceTheShotPullsBackUntilTheWholeFieldFits) {
    CameraFraming framing;
    Frame(framing);
    for (const glm::ivec2 size : {glm::ivec2(390, 844), glm::ivec2(1080, 1920), glm::ivec2(1920, 1080)}) {
        Focus f(&framing);
        platform::VirtualCamera& gameplay = f.Camera(0);
        f.State(false);
        const float lanes[] = {-3.2f, -1.6f, 1.6f, 3.2f};
        for (const float x : lanes)
            f.Racer("opponent", {x, 0, 1}, false);
        f.Racer("player", {0, 0, 1});
        f.engine->GetScreen().SetSize(size.x, size.y);
        f.systems.Run();
        const glm::vec3 camera = f.At() + gameplay.FollowOffset();
        const glm::vec3 sight = glm::normalize(f.At() - camera);
        const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), sight));
        const float halfWidth =
            std::tan(glm::radians(0.5f * framing.VerticalFieldOfView)) * float(size.x) / float(size.y);
        for (const float x : {-3.2f - 0.5f, 3.2f + 0.5f}) { // the outer racers' outer sides
            const glm::vec3 to = glm::vec3(x, 0.5f, 1) - camera;
            EXPECT_LT(std::abs(glm::dot(to, right)) / glm::dot(to, sight), halfWidth)
                << size.x << "x" << size.y << ": the racer at " << x << " is off the screen";
        }
    }
}

// A tall wall coming: the shot widens about the racer (which keeps its place on the screen) so the
// wall's top stays in view; after the finish the finish shot takes over.
TEST(CameraFocusSystem, AWallAheadPullsTheShotBackAndTheFinishHasItsOwnShot) {
    CameraFraming framing;
    Frame(framing);
    Focus f(&framing);
    platform::VirtualCamera& gameplay = f.Camera(0);
    f.State(true);
    f.engine->GetScreen().SetSize(390, 844);
    platform::SceneObject& top = f.engine->CreateObject("top edge");
    top.GetTransform().SetPosition({0, 5, 20.5f});
    f.world.Get<Terrain>(f.world.NewEntity()) = {.MinX = -4,
                                                 .MaxX = 4,
                                                 .StartZ = 20,
                                                 .EndZ = 21,
                                                 .TerrainType = TerrainType::Climb,
                                                 .FinalPoint = top.GetTransform(),
                                                 .FinalUpPoint = {}};
    const ecs::Entity player = f.Racer("player", {0, 0, 0});
    const auto shot = [&](float z) {
        f.world.Get<SceneView>(player).Transform->SetPosition({0, 0, z});
        f.systems.Run();
        const glm::vec3 camera = f.At() + gameplay.FollowOffset();
        return std::pair{glm::length(gameplay.FollowOffset()), BelowSight(camera, f.At(), {0, 0, z})};
    };
    const auto [far, farRacer] = shot(0);
    const auto [near, nearRacer] = shot(18);
    EXPECT_FLOAT_EQ(far, glm::length(framing.Portrait.FollowOffset)) << "no wall near: the plain shot";
    EXPECT_GT(near, far * 1.3f) << "wider as the wall comes";
    EXPECT_NEAR(nearRacer, farRacer, 0.01f) << "the racer keeps its place on the screen";
    const glm::vec3 camera = f.At() + gameplay.FollowOffset();
    EXPECT_LT(BelowSight(camera, f.At(), {0, 5, 20}), -0.0f) << "the wall's top above the middle";
    EXPECT_GT(BelowSight(camera, f.At(), {0, 5, 20}), -0.5f * framing.VerticalFieldOfView) << "and in view";

    f.world.Get<Finished>(player);
    shot(60);
    EXPECT_EQ(gameplay.FollowOffset(), framing.PortraitFinish.FollowOffset);
    EXPECT_EQ(f.At(), glm::vec3(0, 0, 67));
}
