/*
 * Drives camera switching from a request in the ECS world to the position of the rendered camera.
 * Bound cameras become entities when the group is initialised; a SwitchCameraTag then names an id,
 * and the next Run enables the matching cameras, aims them, disables the others and removes the
 * tag. The Switching fixture wires this by hand, so its bindings must be complete before Init. The
 * last test builds the same group from a JSON scene.
 */
#include "camera/camera_bindings.h"
#include "camera/camera_components.h"
#include "camera/camera_switch_system.h"
#include "camera/camera_utils_provider.h"
#include "camera/camera_utils_types.h"
#include "camera/cameras_init_system.h"
#include "common/headless_engine.h"
#include "common/temp_dir.h"
#include "frame/ecs/ecs_startup.h"
#include "frame/ecs/frame_ecs_types.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace Modules::CameraUtils;
using testing_support::HeadlessEngine;

namespace {

// A scene with virtual cameras bound to ids, a target, and the camera group on a world.
struct Switching {
    // Members initialise from top to bottom: the object references need the engine, and both
    // Systems need the world. Destruction runs in reverse, so the group goes before the world it
    // was built on.
    HeadlessEngine engine;
    ecs::World world;
    ecs::Systems endFrame{world, "EndFrame"};
    ecs::Systems main{world};
    platform::SceneObject& bindingsObject = engine->CreateObject("bindings");
    CameraBindings& bindings = bindingsObject.AddBehaviour<CameraBindings>();
    platform::SceneObject& target = engine->CreateObject("target");
    platform::SceneObject& old = engine->CreateObject("old target");
    std::vector<platform::VirtualCamera*> cams;
    std::unique_ptr<ecs::Systems> group;

    // One camera per id, in this order; each starts enabled and aimed at "old target".
    explicit Switching(std::vector<int> ids) {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            auto& vc = engine->CreateObject("vc" + std::to_string(i)).AddBehaviour<platform::VirtualCamera>();
            vc.SetFollow(old.GetTransform());
            vc.SetLookAt(old.GetTransform());
            cams.push_back(&vc);
            bindings.Cameras.push_back({ids[i], &vc});
        }
        // The provider only assembles the group and can end with this constructor, while the group
        // lives on in the fixture. Init waits until the loop is done because it registers the
        // cameras bound by then.
        CameraUtilsProvider provider;
        provider._cameraBindings = &bindings;
        group = provider.GetSystems(world, endFrame, main);
        group->Init();
    }
    // Puts the request on an entity of its own. Cameras change only when the group next runs; an
    // empty `at` means no target.
    void Request(int id, bool lookAt, bool follow, platform::TransformRef at) {
        world.Get<SwitchCameraTag>(world.NewEntity()) = {lookAt, follow, at, id};
    }
    // One digit per camera in creation order: "010" means that just the second is enabled.
    std::string Enabled() const {
        std::string out;
        for (auto* vc : cams)
            out += vc->Enabled() ? '1' : '0';
        return out;
    }
};

} // namespace

TEST(CamerasInit, RegistersEveryEntryInOrderAndTouchesNothing) {
    HeadlessEngine engine;
    ecs::World world;
    auto& a = engine->CreateObject("a").AddBehaviour<platform::VirtualCamera>();
    auto& b = engine->CreateObject("b").AddBehaviour<platform::VirtualCamera>();
    // One camera starts enabled and the other disabled, so registration that forced either state
    // would fail the checks below.
    b.SetEnabled(false);
    auto& bindings = engine->CreateObject("bindings").AddBehaviour<CameraBindings>();
    bindings.Cameras = {{3, &a}, {0, nullptr}, {3, &b}};
    ecs::Systems systems(world);
    systems.Add<CamerasInitSystem>(&bindings);
    systems.Init();

    // Unqualified VirtualCamera is the ECS component holding an id and a camera reference;
    // platform::VirtualCamera is the behaviour it refers to.
    ecs::Filter<ecs::Inc<VirtualCamera>> registered(world);
    std::vector<std::pair<int, platform::VirtualCamera*>> seen;
    for (ecs::Entity e : registered)
        seen.emplace_back(world.Get<VirtualCamera>(e).id, world.Get<VirtualCamera>(e).Camera.Get());
    const std::vector<std::pair<int, platform::VirtualCamera*>> expected = {{3, &a}, {0, nullptr}, {3, &b}};
    EXPECT_EQ(seen, expected) << "a missing camera is registered all the same";
    EXPECT_TRUE(a.Enabled());
    EXPECT_FALSE(b.Enabled());
    EXPECT_FALSE(a.Follow());

    ecs::World empty;
    ecs::Systems none(empty);
    none.Add<CamerasInitSystem>(nullptr);
    none.Init();
    EXPECT_TRUE(ecs::Filter<ecs::Inc<VirtualCamera>>(empty).IsEmpty()) << "no bindings, no cameras";
}

TEST(CameraSwitch, ARequestEnablesItsIdTargetsItAndDisablesTheRest) {
    enum class Aim { Target, None, Old };
    // Each row is one request against fresh cameras. With ids {4, 7, 4} and a request for 4,
    // cameras 0 and 2 match, so they end enabled and aimed at the new target, while camera 1 goes
    // off and keeps the old one: "101".
    const struct {
        const char* What;
        std::vector<int> Ids;
        int Id;
        bool LookAt, Follow, NoTarget;
        const char* Enabled;
        Aim LookAtAfter, FollowAfter; // of the enabled cameras
    } cases[] = {
        {"follow and look at", {0, 1, 2}, 1, true, true, false, "010", Aim::Target, Aim::Target},
        {"follow only clears the look-at", {0, 1}, 0, false, true, false, "10", Aim::None, Aim::Target},
        {"look-at only clears the follow", {0, 1}, 0, true, false, false, "10", Aim::Target, Aim::None},
        {"neither flag clears both", {0, 1}, 1, false, false, false, "01", Aim::None, Aim::None},
        {"no target clears what it names", {0, 1}, 1, true, true, true, "01", Aim::None, Aim::None},
        {"a shared id makes all of them live",
         {4, 7, 4},
         4,
         true,
         true,
         false,
         "101",
         Aim::Target,
         Aim::Target},
        {"an unknown id leaves none enabled", {0, 1}, 9, true, true, false, "00", Aim::Old, Aim::Old},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Switching s(c.Ids);
        // With the last camera off beforehand, rows whose result ends in 1 pass only if the switch
        // really enables a camera.
        s.cams.back()->SetEnabled(false);
        s.Request(c.Id, c.LookAt, c.Follow,
                  c.NoTarget ? platform::TransformRef() : platform::TransformRef(s.target.GetTransform()));
        s.group->Run();
        EXPECT_EQ(s.Enabled(), c.Enabled);
        auto expect = [&](Aim aim) -> platform::Transform* {
            return aim == Aim::Target ? &s.target.GetTransform()
                   : aim == Aim::Old  ? &s.old.GetTransform()
                                      : nullptr;
        };
        // A camera that does not match must keep both old targets, since being disabled does not
        // change its aim. In the unknown id row no camera matches, so this rule covers all of
        // them.
        for (std::size_t i = 0; i < s.cams.size(); ++i) {
            const bool chosen = c.Ids[i] == c.Id;
            EXPECT_EQ(s.cams[i]->LookAt().Get(), chosen ? expect(c.LookAtAfter) : &s.old.GetTransform()) << i;
            EXPECT_EQ(s.cams[i]->Follow().Get(), chosen ? expect(c.FollowAfter) : &s.old.GetTransform()) << i;
            EXPECT_EQ(s.cams[i]->Priority(), 10) << "priorities are left alone";
        }
        EXPECT_TRUE((ecs::Filter<ecs::Inc<SwitchCameraTag>>(s.world).IsEmpty()));
        EXPECT_EQ(s.world.AliveCount(), c.Ids.size()) << "the request's entity went with it";
    }
}

TEST(CameraSwitch, RequestsApplyInOrderSoTheLastOneDecides) {
    Switching s({1, 2, 1});
    // Step by step for ids 1, 2, 1: the first request gives "101", the second "010" with camera 1
    // following the target, and the third "101" again with the aims of cameras 0 and 2 cleared.
    s.Request(1, true, true, s.target.GetTransform());
    s.Request(2, false, true, s.target.GetTransform());
    const ecs::Entity keeps = s.world.NewEntity();
    s.world.Get<SwitchCameraTag>(keeps) = {false, false, {}, 1};
    s.world.Get<int>(keeps) = 5; // something else lives on this entity
    s.group->Run();
    EXPECT_EQ(s.Enabled(), "101");
    EXPECT_EQ(s.cams[1]->Follow().Get(), &s.target.GetTransform()) << "disabling leaves targets alone";
    EXPECT_FALSE(s.cams[0]->Follow()) << "the last request cleared the id-1 targets";
    EXPECT_TRUE(s.world.IsAlive(keeps)) << "only the tag is removed";
    EXPECT_FALSE(s.world.Has<SwitchCameraTag>(keeps));

    s.group->Run();
    EXPECT_EQ(s.Enabled(), "101") << "no request, no change";
}

TEST(CameraSwitch, CamerasWhoseObjectIsGoneAreSkipped) {
    Switching s({0, 0});
    // Init has already registered both cameras, so the first one's entity remains and the switch
    // meets a reference whose camera no longer exists.
    s.engine->Destroy(s.cams[0]->Owner());
    s.engine.Steps(1);
    s.Request(0, true, true, s.target.GetTransform());
    s.group->Run();
    // Enabled() is not used here because it would go through the pointer to the destroyed camera.
    EXPECT_TRUE(s.cams[1]->Enabled());
    EXPECT_EQ(s.cams[1]->Follow().Get(), &s.target.GetTransform());
}

TEST(CameraUtilsProvider, BuildsTheCameraGroupFromASceneAndSwitchesTheRenderCamera) {
    testing_support::TempDir dir;
    // Each "ref" names the "id" of another entry. Binding 1 is the start camera with priority 20,
    // and binding 0 is the chase camera, which sets no priority. The Cut blend lets one step show
    // the whole change of view.
    dir.Write("scenes/game.scene.json", R"({"objects": [
      {"name": "render", "behaviours": [{"type": "Camera", "fields": {"_isMain": true}},
                                        {"type": "CameraBrain", "fields": {"_blendStyle": "Cut"}}]},
      {"name": "start", "behaviours": [{"type": "VirtualCamera", "id": "startCam",
                                         "fields": {"_priority": 20}}], "position": [0, 50, 0]},
      {"name": "chase", "behaviours": [{"type": "VirtualCamera", "id": "chaseCam"}], "position": [0, 9, 0]},
      {"name": "racer", "id": "racer", "position": [0, 0, 30]},
      {"name": "cameras", "behaviours": [
        {"type": "CameraBindings", "id": "bindings",
         "fields": {"Cameras": [{"ID": 1, "Camera": {"ref": "startCam"}}, {"ID": 0, "Camera": {"ref": "chaseCam"}}]}},
        {"type": "CameraUtilsProvider", "id": "provider", "fields": {"_cameraBindings": {"ref": "bindings"}}}]},
      {"name": "EcsStartup", "behaviours": [{"type": "EcsStartup",
                                             "fields": {"_systemProviders": [{"ref": "provider"}]}}]}]})");
    HeadlessEngine engine(platform::EngineConfig{dir.Str(), {"scenes/game.scene.json"}});
    RegisterCameraUtilsTypes(engine->Types());
    Modules::Root::ECS::RegisterFrameEcsTypes(engine->Types());
    engine->Boot();
    engine.Steps(1);
    platform::SceneObject* render = engine->ActiveScene()->FindRoot("render");
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->GetTransform().Position(), glm::vec3(0, 50, 0)) << "the higher priority shows first";

    auto* startup = Modules::Root::ECS::FindEcsStartup(engine.Get());
    ASSERT_NE(startup, nullptr);
    ASSERT_EQ(startup->Systems()->AllSystems().size(), 3u) << "time, the camera group, the end of frame";
    auto* group = dynamic_cast<ecs::Systems*>(startup->Systems()->AllSystems()[1]);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GroupName(), "CameraUtils");
    ASSERT_EQ(group->AllSystems().size(), 2u);
    EXPECT_NE(dynamic_cast<CamerasInitSystem*>(group->AllSystems()[0]), nullptr);
    EXPECT_NE(dynamic_cast<CameraSwitchSystem*>(group->AllSystems()[1]), nullptr);

    ecs::World& world = *startup->World();
    platform::SceneObject* racer = engine->ActiveScene()->FindRoot("racer");
    // Id 0 is the chase camera. The start camera keeps its higher priority, so the view can move
    // only because the switch disables it.
    world.Get<SwitchCameraTag>(world.NewEntity()) = {true, true, racer->GetTransform(), 0};
    engine.Steps(1);
    // The racer stands at (0, 0, 30), so this is an offset of (0, 4, -8) from it; the chase
    // object's authored position (0, 9, 0) no longer counts.
    EXPECT_EQ(render->GetTransform().Position(), glm::vec3(0, 4, 22)) << "the chase camera at its offset";
}
