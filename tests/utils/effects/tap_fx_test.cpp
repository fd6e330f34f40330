/*
 * Taps a crate in front of a camera and checks whether, where and how the effect is spawned. The
 * range sets up the camera, the effect template and the crate; a case may then change layers or
 * add walls before the tap. Tests that go through the input system exercise the whole path from
 * pointer to raycaster to handler, while the others call the handler directly to control what it
 * is told. Results are read by searching the loaded scenes for objects with the effect's name.
 */
#include "effects_fixture.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_registry.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layers.h"
#include "platform/ui/physics_raycaster.h"
#include "platform/ui/pointer_event_data.h"
#include "utils/effects/tap_fx.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <vector>

using Modules::Utils::TapFX;
using nlohmann::json;
using platform::SceneObject;

namespace {

// Writes down where its object stood when it woke.
class WakePosition final : public platform::Behaviour {
    SB_OBJECT(WakePosition)
public:
    // Keeps the position as it was at waking, so a move made afterwards does not alter it.
    void Awake() override { At = GetTransform().Position(); }
    // Starts at a point that no case expects, so an Awake that did not run shows up as a mismatch.
    glm::vec3 At{-1.0f};
};

// A main camera at the origin looking down +z, whose presses reach colliders, and a pressable crate
// 10 m ahead with a TapFX that spawns "spark" (a template turned 90 degrees, with a child). The
// screen is 1080 x 1920, so its centre looks straight at the crate.
struct Range {
    utils_tests::EffectsWorld w;
    SceneObject* crate = nullptr;
    TapFX* fx = nullptr;

    Range() {
        // Registered before the objects are made, because the spark template names this type.
        w.engine->Types().Register<WakePosition>();
        w.engine->GetScreen().SetSize(1080, 1920);
        SceneObject& eye = w.engine->CreateObject("camera");
        eye.AddBehaviour<platform::Camera>().SetMain(true);
        eye.AddBehaviour<platform::PhysicsRaycaster>();
        // The position and rotation are deliberately not zero: a spawned spark must show neither,
        // so a leftover from the template is noticed.
        w.Template("fx/spark.json", {{"name", "spark"},
                                     {"position", {5, 5, 5}},
                                     {"rotation", {0, 90, 0}},
                                     {"behaviours", {{{"type", "WakePosition"}}}},
                                     {"children", {{{"name", "glow"}}}}});
        crate =
            &w.Spawn({{"name", "crate"},
                      {"position", {0, 0, 10}},
                      {"behaviours",
                       {{{"type", "BoxCollider"}, {"fields", {{"_size", {2, 2, 2}}}}},
                        {{"type", "TapFX"}, {"fields", {{"Effect", {{"template", "fx/spark.json"}}}}}}}}});
        fx = crate->GetComponent<TapFX>();
        w.engine.Steps(1);
    }
    // The box is 2 m a side around the given point, so seen from the origin its near face is 1 m
    // closer: a wall at 30 is hit at 29.
    SceneObject& Solid(const char* name, const glm::vec3& at, int layer = platform::DEFAULT_LAYER) {
        SceneObject& o = w.engine->CreateObject(name);
        o.GetTransform().SetPosition(at);
        o.SetLayer(layer);
        o.AddBehaviour<platform::BoxCollider>().SetSize({2, 2, 2});
        return o;
    }
    // Goes through the engine's input, so the press has to find its target by the camera's
    // raycaster. Press and release get a frame each.
    void Tap(float x, float y) {
        w.engine->GetInput().PointerDown(x, y);
        w.engine.Steps(1);
        w.engine->GetInput().PointerUp(x, y);
        w.engine.Steps(1);
    }
    // Looks only at scene roots, so a spark parented to another object would not be counted.
    std::vector<SceneObject*> Sparks() {
        std::vector<SceneObject*> found;
        for (platform::Scene* scene : w.engine->LoadedScenes())
            for (SceneObject* root : scene->RootObjects())
                if (root->Name() == "spark")
                    found.push_back(root);
        return found;
    }
};

} // namespace

TEST(TapFX, ATapOnItsObjectSpawnsTheEffectWhereThePointerRayFirstHitsTheWorld) {
    struct Case {
        const char* What;
        std::function<void(Range&)> Arrange;
        bool Spawns;
        glm::vec3 At;
    };
    // Two rays are at work: the raycaster's, which delivers the press to the crate even on the
    // Ignore Raycast layer, and the effect's own, which passes through that layer to find the
    // spawn point.
    const Case cases[] = {
        {"the crate's near face", [](Range&) {}, true, {0, 0, 9}},
        {"the crate is on the Ignore Raycast layer, so the ray goes on to a wall behind it",
         [](Range& r) {
             r.crate->SetLayer(platform::IGNORE_RAYCAST_LAYER);
             r.Solid("wall", {0, 0, 30});
         },
         true,
         {0, 0, 29}},
        {"far away still counts: the ray has no length limit",
         [](Range& r) {
             r.crate->SetLayer(platform::IGNORE_RAYCAST_LAYER);
             r.Solid("far wall", {0, 0, 5000});
         },
         true,
         {0, 0, 4999}},
        {"the crate is on the Ignore Raycast layer and nothing is behind it: no hit, no spawn",
         [](Range& r) { r.crate->SetLayer(platform::IGNORE_RAYCAST_LAYER); },
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // A fresh range for each case, since the changes made to the crate's layer and the added
        // walls would otherwise carry over.
        Range r;
        c.Arrange(r);
        r.Tap(540, 960);
        const std::vector<SceneObject*> sparks = r.Sparks();
        // A wrong count ends the test here, so the index below is in range.
        ASSERT_EQ(sparks.size(), c.Spawns ? 1u : 0u);
        if (!c.Spawns)
            continue;
        SceneObject& spark = *sparks[0];
        EXPECT_NEAR(glm::distance(spark.GetTransform().Position(), c.At), 0.0f, 1e-3f);
        // A spark moved only after its creation would have woken at the template's (5, 5, 5).
        EXPECT_NEAR(glm::distance(spark.GetComponent<WakePosition>()->At, c.At), 0.0f, 1e-3f)
            << "in place before it wakes";
        // The quaternion takes w first, so this is the identity; the template's 90 degrees must
        // not survive.
        EXPECT_EQ(spark.GetTransform().Rotation(), glm::quat(1, 0, 0, 0)) << "no rotation";
        EXPECT_EQ(spark.Parent(), nullptr);
        EXPECT_EQ(spark.ChildCount(), 1u);
        EXPECT_EQ(r.w.Warnings(), 0u);
    }
}

TEST(TapFX, AimsAtThePointersCurrentPositionNotThePressesOwn) {
    Range r;
    // The pointer rests in the top left corner, where the camera sees nothing; the press claims the
    // centre, where the crate is.
    r.w.engine->GetInput().PointerMove(0, 0);
    r.w.engine.Steps(1);
    platform::PointerEventData press;
    press.Position = press.PressPosition = {540, 960};
    // Called directly, because a pointer resting in the corner would not reach the crate through
    // the raycaster.
    r.fx->OnPointerDown(press);
    EXPECT_TRUE(r.Sparks().empty());

    r.w.engine->GetInput().PointerMove(540, 960);
    r.w.engine.Steps(1);
    // This event is left at its defaults, so it is the pointer's move to the centre that accounts
    // for the spark.
    r.fx->OnPointerDown(platform::PointerEventData{});
    EXPECT_EQ(r.Sparks().size(), 1u);
}

TEST(TapFX, WithNoMainCameraWarnsAndSpawnsNothing) {
    Range r;
    // The camera stays in the scene but no longer counts as main, and the range made no other.
    r.w.engine->Cameras().Main()->SetMain(false);
    r.fx->OnPointerDown(platform::PointerEventData{});
    EXPECT_TRUE(r.Sparks().empty());
    EXPECT_TRUE(r.w.Logged("TapFX on 'crate': no main camera"));
}
