/*
 * Builds small 3D scenes around a camera and checks which object a pointer at the screen centre
 * reaches. The table test asks the event system for its hit directly; the other two send taps
 * through the input path and read the journal that the crate's probe writes. World has already run
 * one frame when a table case alters it. Nothing steps the engine between that change and the
 * raycast, so the change has to count at once.
 */
#include "platform/camera/camera.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layers.h"
#include "platform/ui/physics_raycaster.h"
#include "ui_fixture.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using namespace testing_support;
using platform::SceneObject;
using Journal = std::vector<std::string>;

namespace {

constexpr int CRATE_LAYER = 8;

// A camera at the origin looking down +z with a physics raycaster, and a crate 10 m ahead: a tap at
// the screen centre looks straight at it.
struct World {
    World() {
        cameraObject = &ui.engine->CreateObject("camera");
        camera = &cameraObject->AddBehaviour<platform::Camera>();
        caster = &cameraObject->AddBehaviour<platform::PhysicsRaycaster>();
        crate = &Solid("crate", {0, 0, 10});
        crate->SetLayer(CRATE_LAYER);
        ui.Probe(*crate);
        ui.engine.Steps(1);
    }
    // The box is two units a side around `at`, so its near face lies one unit closer: the crate at
    // z 10 is met at distance 9, a wall at z 5 at distance 4.
    SceneObject& Solid(const char* name, const glm::vec3& at, bool trigger = false) {
        SceneObject& o = ui.engine->CreateObject(name);
        o.GetTransform().SetPosition(at);
        auto& box = o.AddBehaviour<platform::BoxCollider>();
        box.SetSize({2, 2, 2});
        box.SetIsTrigger(trigger);
        return o;
    }
    std::string HitName() {
        // Raycast takes pixels from the top left, yet the point needs no flip: on a screen 1920
        // high, y 960 maps to 1920 - 960 = 960.
        const platform::PointerHit hit = ui.engine->UIEvents().Raycast(CENTRE);
        return hit.Object ? hit.Object->Name() : std::string();
    }

    static constexpr glm::vec2 CENTRE{540, 960};
    UiScene ui;
    SceneObject *cameraObject, *crate;
    platform::Camera* camera;
    platform::PhysicsRaycaster* caster;
};

} // namespace

TEST(PhysicsRaycasterPresses, ReachTheNearestSolidColliderSeenThroughAnEnabledRaycaster) {
    struct WorldCase {
        const char* What;
        std::function<void(World&)> Arrange;
        const char* Expected;
    };
    const WorldCase cases[] = {
        {"the crate in view", [](World&) {}, "crate"},
        {"a trigger in front does not take the press",
         [](World& w) {
             w.Solid("zone", {0, 0, 5}, true);
         },
         "crate"},
        {"a nearer solid collider does",
         [](World& w) {
             w.Solid("wall", {0, 0, 5});
         },
         "wall"},
        {"a disabled raycaster sees nothing", [](World& w) { w.caster->SetEnabled(false); }, ""},
        {"a raycaster whose camera is disabled sees nothing", [](World& w) { w.camera->SetEnabled(false); },
         ""},
        {"a raycaster with no camera sees nothing", [](World& w) { w.ui.engine->Destroy(*w.camera); }, ""},
        {"the event mask leaves the crate's layer out",
         [](World& w) { w.caster->SetEventMask(~platform::LayerMask::Of(CRATE_LAYER)); }, ""},
        {"the crate lies beyond the raycaster's reach", [](World& w) { w.caster->SetMaxDistance(5.0f); }, ""},
        {"the crate turned away from",
         [](World& w) {
             w.cameraObject->GetTransform().SetRotation(
                 glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
         },
         ""},
        {"of two raycasters, the nearer hit wins",
         [](World& w) {
             SceneObject& rear = w.ui.engine->CreateObject("rear camera");
             rear.GetTransform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
             rear.AddBehaviour<platform::Camera>();
             rear.AddBehaviour<platform::PhysicsRaycaster>();
             // Its near face is 3 units from the rear camera while the crate is 9 from the first,
             // so distance decides, not the order the cameras were made in.
             w.Solid("behind", {0, 0, -4});
         },
         "behind"},
        {"a graphic over the view takes the press first",
         [](World& w) {
             w.ui.Box(w.ui.Canvas("hud"), "hud panel", {0, 0, 1080, 1920});
         },
         "hud panel"},
        {"a canvas without an enabled raycaster lets it through",
         [](World& w) {
             // The panel still covers the screen, but its canvas gets no GraphicRaycaster, so the
             // press is left to the physics hit.
             w.ui.Box(w.ui.Canvas("hud", 0, false), "hud panel", {0, 0, 1080, 1920});
         },
         "crate"},
    };
    for (const WorldCase& c : cases) {
        World world;
        c.Arrange(world);
        EXPECT_EQ(world.HitName(), c.Expected) << c.What;
    }
}

TEST(PhysicsRaycasterPresses, ClickTheColliderOrTheNearestAncestorTakingIt) {
    World world;
    world.ui.Tap(World::CENTRE); // the screen's centre, from either corner
    EXPECT_EQ(world.ui.Journal, (Journal{"Down crate", "Up crate", "Click crate"}));
    EXPECT_FALSE(world.ui.engine->UIEvents().Raycast(World::CENTRE).FromUI);

    // A collider on a child part presses its parent.
    world.ui.Journal.clear();
    // With the crate's own box disabled, the lid is what the ray meets. It has no probe, so the
    // press must climb to the crate.
    world.crate->GetComponent<platform::BoxCollider>()->SetEnabled(false);
    SceneObject& lid = world.Solid("lid", {0, 0, 0});
    lid.SetParent(world.crate);
    // Set after parenting, so the offset counts from the crate and puts the lid at world z 9.
    lid.GetTransform().SetLocalPosition({0, 0, -1});
    world.ui.Tap(World::CENTRE);
    EXPECT_EQ(world.ui.Journal, (Journal{"Down crate", "Up crate", "Click crate"}));
}

TEST(PhysicsRaycasterPresses, APressOnNothingReachesNoOne) {
    World world;
    world.ui.Tap({540, 100}); // well below the crate
    EXPECT_TRUE(world.ui.Journal.empty());
    EXPECT_TRUE(world.ui.engine.Log.Lines.empty());
}
