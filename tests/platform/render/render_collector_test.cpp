#include "common/headless_engine.h"
#include "platform/camera/camera.h"
#include "platform/data/field_reader.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/box_collider.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/render_collector.h"
#include "platform/render/render_environment.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/shape_set.h"
#include "platform/ui/canvas.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace platform;

namespace {

struct View {
    testing_support::HeadlessEngine engine;
    RenderCollector collector;
    RenderFrame frame;

    View() {
        // Set back along -z with the default rotation, which looks toward +z and the origin, where
        // the shapes are placed.
        SceneObject& eye = engine->CreateObject("Eye");
        eye.GetTransform().SetPosition({0.0f, 2.0f, -6.0f});
        eye.AddBehaviour<Camera>().SetMain(true);
    }
    ShapeRenderer& Shape(Primitive kind, glm::vec4 color, bool lit = true, SceneObject* parent = nullptr) {
        SceneObject& o = engine->CreateObject("Shape");
        if (parent)
            o.SetParent(parent);
        auto& r = o.AddBehaviour<ShapeRenderer>();
        r.SetShape(kind);
        r.SetColor(color);
        r.SetLit(lit);
        return r;
    }
    // The engine steps first, so that objects added or changed since the last collect have been
    // through a frame before they are read.
    void Collect() {
        engine.Steps(1);
        collector.Collect(*engine, frame);
    }
};

} // namespace

TEST(RenderCollector, ShapesAreBatchedByPrimitiveLightAndSeeThroughWithSolidBatchesFirst) {
    View s;
    // Created first yet expected in the last batch, so the order must come from sorting and not
    // from creation.
    s.Shape(Primitive::Sphere, {1, 1, 1, 0.5f});
    s.Shape(Primitive::Box, {1, 0, 0, 1});
    s.Shape(Primitive::Box, {0, 1, 0, 1});
    s.Shape(Primitive::Box, {0, 0, 1, 1}, false);
    s.Shape(Primitive::Box, {0, 0, 0, 0}); // nothing to see
    s.Shape(Primitive::Box, {1, 1, 0, 1}).SetEnabled(false);
    s.Shape(Primitive::Box, {1, 0, 1, 1}).Owner().SetActive(false);
    s.Collect();
    ASSERT_EQ(s.frame.Batches.size(), 3u);
    EXPECT_EQ(s.frame.Batches[0].Instances.size(), 2u) << "the two lit solid boxes";
    EXPECT_FALSE(s.frame.Batches[1].Lit);
    EXPECT_TRUE(s.frame.Batches[2].Transparent) << "see-through last";
    // The two lit boxes, the unlit one and the sphere; the fully transparent, the disabled and the
    // inactive box are left out.
    EXPECT_EQ(s.frame.InstanceCount(), 4u);
    EXPECT_TRUE(s.frame.HasCamera);
    EXPECT_EQ(s.frame.Width, s.engine->GetScreen().Width());
}

TEST(RenderCollector, AChildIsPlacedThroughItsParentsAndAnEnvironmentSetsTheSky) {
    View s;
    SceneObject& parent = s.engine->CreateObject("Parent");
    parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    parent.GetTransform().SetLocalScale(glm::vec3(2.0f));
    ShapeRenderer& child = s.Shape(Primitive::Box, {1, 0, 0, 1}, true, &parent);
    child.Owner().GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    ReadFields(s.engine->CreateObject("Sky").AddBehaviour<RenderEnvironment>(), {{"_fogStart", 5.0}}, "",
               {"test"});
    s.Collect();
    EXPECT_FLOAT_EQ(s.frame.Environment.FogStart, 5.0f);
    const glm::mat4& world = s.frame.Batches.at(0).Instances.at(0).World;
    // The parent's scale applies to the child's offset: 10 + 2 * 1 is 12, and the child's own x
    // axis gets length 2.
    EXPECT_FLOAT_EQ(world[3].x, 12.0f);
    EXPECT_FLOAT_EQ(world[0].x, 2.0f);
}

TEST(RenderCollector, ABlobShadowLiesOnTheGroundBelowAndFadesWithHeight) {
    View s;
    SceneObject& ground = s.engine->CreateObject("Ground");
    ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddBehaviour<BoxCollider>().SetSize({20.0f, 1.0f, 20.0f});
    ground.AddBehaviour<ShapeRenderer>(); // drawn ground: shadows lie only on what is seen
    SceneObject& racer = s.engine->CreateObject("Racer");
    racer.AddBehaviour<BlobShadow>();
    s.Collect();
    ASSERT_EQ(s.frame.Shadows.size(), 1u);
    EXPECT_NEAR(s.frame.Shadows[0].Center.y, 0.02f, 1e-3f);
    const float onTheGround = s.frame.Shadows[0].Alpha;

    racer.GetTransform().SetPosition({0.0f, 4.0f, 0.0f});
    s.Collect();
    ASSERT_EQ(s.frame.Shadows.size(), 1u);
    EXPECT_LT(s.frame.Shadows[0].Alpha, onTheGround);

    racer.GetTransform().SetPosition({50.0f, 0.0f, 0.0f}); // off the ground
    s.Collect();
    EXPECT_TRUE(s.frame.Shadows.empty());
}

// A wall of height 3 whose face stands at z = 0, on ground that runs on both sides.
TEST(RenderCollector, ABlobShadowLiesOnDrawnFlatGroundNeverOverAnEdgeOrOnAnUnseenFloor) {
    View s;
    SceneObject& ground = s.engine->CreateObject("Ground");
    ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddBehaviour<BoxCollider>().SetSize({20.0f, 1.0f, 40.0f});
    ground.AddBehaviour<ShapeRenderer>();
    SceneObject& wall = s.engine->CreateObject("Wall");
    wall.GetTransform().SetPosition({0.0f, 1.5f, 5.0f});
    wall.AddBehaviour<BoxCollider>().SetSize({20.0f, 3.0f, 10.0f});
    wall.AddBehaviour<ShapeRenderer>();
    // A floor that is not drawn, as under a gap, in front of the ground's far end.
    SceneObject& pit = s.engine->CreateObject("Pit Floor");
    pit.GetTransform().SetPosition({30.0f, -3.0f, 0.0f});
    pit.AddBehaviour<BoxCollider>().SetSize({10.0f, 1.0f, 10.0f});
    SceneObject& racer = s.engine->CreateObject("Racer");
    const float radius = racer.AddBehaviour<BlobShadow>().Radius();

    struct Case {
        const char* where;
        glm::vec3 at;
        float groundY; // where the disc lies
        bool drawn;
        bool full; // the whole disc, not one shrunk at an edge
    };
    const Case cases[] = {
        {"on open ground", {0, 0, -5}, 0, true, true},
        {"at the foot of the face", {0, 0, -0.7f}, 0, true, true},
        {"climbing the face", {0, 1.0f, 0.1f}, 0, true, true},
        {"on top, away from the edge", {0, 3, 5}, 3, true, true},
        {"on top, at the edge", {0, 3, 0.2f}, 3, true, false},
        {"over a floor that is not drawn", {30, 0, 0}, 0, false, false},
    };
    for (const Case& c : cases) {
        racer.GetTransform().SetPosition(c.at);
        s.Collect();
        ASSERT_EQ(s.frame.Shadows.size(), c.drawn ? 1u : 0u) << c.where;
        if (!c.drawn)
            continue;
        const ShadowDisc& disc = s.frame.Shadows[0];
        EXPECT_NEAR(disc.Center.y, c.groundY + 0.02f, 0.05f)
            << c.where << ": lies flat on the ground under it";
        if (c.full)
            EXPECT_GT(disc.Radius, 0.9f * radius) << c.where << ": (shrinking only a little as it rises)";
        else
            EXPECT_LE(disc.Center.z - disc.Radius, 0.05f + 0.5f * radius)
                << c.where << ": hangs over the drop";
    }
}

// A set's items sorted along z; only those near the camera (6 units behind the origin) are
// gathered, and a set that follows the camera keeps its distance ahead of it.
TEST(RenderCollector, AShapeSetGathersItsItemsNearTheCameraInOneBatchPerKind) {
    View s;
    SceneObject& props = s.engine->CreateObject("Props");
    auto& set = props.AddBehaviour<ShapeSet>();
    std::vector<ShapeSetItem> items;
    for (int z = 500; z >= -100; z -= 10)
        items.push_back({z % 20 == 0 ? Primitive::Box : Primitive::Sphere,
                         true,
                         glm::translate(glm::mat4(1.0f), glm::vec3(5.0f, 0.0f, float(z))),
                         {1, 1, 1, 1}});
    set.SetItems(items);
    set.DrawDistance = 100.0f;
    set.DrawBehind = 20.0f;
    s.Collect();
    // z from -26 to 94 around the camera at -6: -20 ... 90, twelve items.
    EXPECT_EQ(s.frame.InstanceCount(), 12u);
    EXPECT_EQ(s.frame.Batches.size(), 2u);
    for (const ShapeBatch& b : s.frame.Batches)
        for (const ShapeInstance& i : b.Instances) {
            EXPECT_GE(i.World[3].z, -26.0f);
            EXPECT_LE(i.World[3].z, 94.0f);
        }

    SceneObject& skyline = s.engine->CreateObject("Skyline");
    auto& far = skyline.AddBehaviour<ShapeSet>();
    far.SetItems(
        {{Primitive::Box, true, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 100)), {1, 1, 1, 1}}});
    far.FollowCameraZ = true;
    set.SetItems({});
    s.Collect();
    ASSERT_EQ(s.frame.InstanceCount(), 1u);
    EXPECT_FLOAT_EQ(s.frame.Batches[0].Instances[0].World[3].z, 94.0f);
}

TEST(RenderCollector, AnEffectOnAScreenIsDrawnInFrontOfTheSceneAndUnderTheUi) {
    View s;
    SceneObject& ui = s.engine->CreateObject("UI");
    ui.AddBehaviour<Canvas>();
    SceneObject& effect = s.engine->CreateObject("Confetti");
    effect.SetParent(&ui);
    auto& confetti = effect.AddBehaviour<ParticleSystem>();
    ReadFields(confetti, {{"_kind", "confetti"}}, "", {"test"});
    s.Shape(Primitive::Box, {1, 0, 0, 1}, true, &ui); // a shape inside a UI tree is not drawn
    confetti.Play();
    s.Collect();
    EXPECT_TRUE(s.frame.OverUi.empty()) << "over the UI it would hide the buttons and labels";
    ASSERT_EQ(s.frame.Batches.size(), 1u) << "the confetti, not the shape inside the UI tree";
    // The skipped shape would be a single instance, so a count above 50 shows that the batch is
    // the confetti.
    EXPECT_GT(s.frame.InstanceCount(), 50u);
}
