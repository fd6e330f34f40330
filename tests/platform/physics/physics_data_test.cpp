/*
 * Loads a scene file holding three colliders and a body, then uses raycasts to show that the
 * fields reached the physics world. Each ray starts beyond the previous object, so one scene
 * serves every check. The last part copies an object and casts at the copy. No step is run in
 * between, so the queries must see loaded and copied colliders without one.
 */
#include "common/temp_dir.h"
#include "physics_fixture.h"
#include "platform/core/scene.h"
#include "platform/data/instantiate.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_types.h"

#include <gtest/gtest.h>

using namespace testing_support;

TEST(PhysicsData, CollidersAndBodiesLoadFromSceneFilesAndCopy) {
    TempDir dir;
    dir.Write("scenes/track.scene.json", R"({"objects": [
      {"name": "ramp", "position": [0, 0, 10], "rotation": [0, 45, 0], "layer": 8,
       "behaviours": [{"type": "BoxCollider", "fields": {"_size": [2, 2, 2], "_center": [0, 1, 0]}}]},
      {"name": "gate", "position": [0, 0, 20],
       "behaviours": [{"type": "SphereCollider", "fields": {"_radius": 1.5, "_isTrigger": true}}]},
      {"name": "pole", "position": [0, 0, 30],
       "behaviours": [{"type": "CapsuleCollider", "fields": {"_radius": 0.25, "_height": 3, "_direction": 0}},
                      {"type": "Rigidbody", "fields": {"_useGravity": false, "_isKinematic": true, "_mass": 2}}]}
    ]})");
    HeadlessEngine engine(platform::EngineConfig{dir.Str(), {"scenes/track.scene.json"}});
    // The types must be known before Boot, which loads the scene whose behaviours name them.
    platform::RegisterPhysicsTypes(engine->Types());
    engine->Boot();
    platform::Scene& scene = *engine->ActiveScene();

    platform::RaycastHit hit;
    ASSERT_TRUE(engine->Physics().Raycast({0.5f, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.HitObject().Name(), "ramp");
    // The cube is turned 45 degrees, so its front edge is at z = 10 - sqrt(2) for x = 0, and the
    // surface recedes by 0.5 at x = 0.5. An unturned cube would give 9.
    EXPECT_NEAR(hit.Distance, 10.5f - std::sqrt(2.0f), 1e-4f);
    ASSERT_TRUE(engine->Physics().Raycast({0, 0, 15}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.HitObject().Name(), "gate");
    EXPECT_TRUE(hit.HitCollider->IsTrigger());
    EXPECT_NEAR(hit.Distance, 3.5f, 1e-4f);
    // Along x the capsule reaches 1.5 from its middle, so x = 1.4 hits. Standing upright it would
    // reach no further than its radius, 0.25.
    ASSERT_TRUE(engine->Physics().Raycast({1.4f, 0, 25}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.HitObject().Name(), "pole") << "lying along x";

    auto* body = scene.FindRoot("pole")->GetComponent<platform::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->UseGravity());
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FLOAT_EQ(body->Mass(), 2.0f);
    EXPECT_EQ(hit.HitCollider->AttachedRigidbody(), body);

    // A copy carries its fields and takes part as soon as it is placed.
    platform::SceneObject& copy = platform::Instantiate(*scene.FindRoot("gate"));
    copy.SetName("second gate");
    copy.GetTransform().SetPosition({0, 0, 5});
    ASSERT_TRUE(engine->Physics().Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.HitObject().Name(), "second gate");
    // The copied radius of 1.5 puts the surface at 5 - 1.5 = 3.5, ahead of the ramp.
    EXPECT_NEAR(hit.Distance, 3.5f, 1e-4f);
}
