/*
 * Checks SphereCast and Raycast on a PhysicsWorld through objects placed in a headless engine. The
 * tests cover the choice of hit (layer masks, triggers, nearest first), the distance, point and
 * normal reported, and how fresh the collider positions are. Many queries run right after a change
 * with no step between, because game code expects to find what it has just placed, moved or
 * switched off. Where several objects share a line, the name of the one hit tells which of them
 * the query could see.
 */
#include "physics_fixture.h"
#include "platform/physics/capsule_collider.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using namespace testing_support;
using platform::RaycastHit;

namespace {

constexpr int OBSTACLE_LAYER = 8;
constexpr int PICKUP_LAYER = 9;
const glm::vec3 FORWARD(0, 0, 1);

// The layers are named in the constructor so that Mask can look them up. engine is a member and is
// already built when the constructor body runs.
struct TrackFixture {
    TrackFixture() {
        auto& layers = engine->Physics().Layers();
        layers.SetName(OBSTACLE_LAYER, "Obstacle");
        layers.SetName(PICKUP_LAYER, "Pickup");
    }
    platform::PhysicsWorld& Physics() { return engine->Physics(); }
    // A name that was never set adds no bit, so a misspelt one gives an empty mask rather than an
    // error.
    int32_t Mask(const char* name) { return platform::LayerMask::GetMask(Physics().Layers(), name); }
    HeadlessEngine engine;
};

} // namespace

TEST(SphereCast, HitsAnObstacleOnTheMaskedLayerAndMissesItOnAnother) {
    TrackFixture f;
    auto& obstacle = PlaceObject(f.engine, "obstacle", {0, 0, 10}, OBSTACLE_LAYER);
    auto& box = AddBox(obstacle, {2, 2, 2});
    f.engine.Steps(1);

    RaycastHit hit;
    ASSERT_TRUE(f.Physics().SphereCast({0, 0, 0}, FORWARD, 0.5f, 20.0f, f.Mask("Obstacle"), hit));
    EXPECT_EQ(hit.HitCollider, &box);
    EXPECT_EQ(&hit.HitObject(), &obstacle);
    // Distance is how far the sphere's centre travels: the face is at z = 9 and the radius is 0.5,
    // giving 8.5. Point is on the face itself, at 9.
    EXPECT_NEAR(hit.Distance, 8.5f, 1e-4f);
    EXPECT_NEAR(glm::distance(hit.Point, glm::vec3(0, 0, 9)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(hit.Normal, glm::vec3(0, 0, -1)), 0.0f, 1e-4f);

    RaycastHit miss;
    EXPECT_FALSE(f.Physics().SphereCast({0, 0, 0}, FORWARD, 0.5f, 20.0f, f.Mask("Pickup"), miss));
    EXPECT_EQ(miss.HitCollider, nullptr) << "a miss leaves the hit as it was";
    // A reach of 8 ends half a metre short of the 8.5 needed, so the distance limit applies to the
    // centre as well.
    EXPECT_FALSE(f.Physics().SphereCast({0, 0, 0}, FORWARD, 0.5f, 8.0f, f.Mask("Obstacle"), miss))
        << "out of reach";
    obstacle.SetLayer(PICKUP_LAYER);
    EXPECT_TRUE(f.Physics().SphereCast({0, 0, 0}, FORWARD, 0.5f, 20.0f, f.Mask("Pickup"), miss))
        << "a layer change counts at once";
}

TEST(SphereCast, ReportsTheNearestOfManyAlongTheTrack) {
    TrackFixture f;
    // Lanes at x = -2, 0, 2; the sweep runs down the middle one with a radius that reaches no other.
    for (int i = 0; i < 200; ++i) {
        // i % 3 - 1 runs through -1, 0, 1. Side-lane boxes are 1 wide and begin at 1.5 from the
        // middle, well outside the sweep radius of 0.4.
        auto& o = PlaceObject(f.engine, "o" + std::to_string(i),
                              {static_cast<float>(i % 3 - 1) * 2.0f, 0, i * 1.5f}, OBSTACLE_LAYER);
        AddBox(o, {1, 1, 0.5f});
    }
    RaycastHit hit;
    const glm::vec3 origin(0, 0, 102.0f);
    ASSERT_TRUE(f.Physics().SphereCast(origin, FORWARD, 0.4f, 50.0f, platform::ALL_LAYERS, hit));
    // Middle-lane obstacles sit at z = 1.5 i with i = 1 (mod 3): o67 at z = 100.5 behind, o70 at 105 ahead.
    EXPECT_EQ(hit.HitObject().Name(), "o70");
    // Half the box depth (0.25) and the sphere radius (0.4) come off the gap of 3 between the
    // centres: 2.35.
    EXPECT_NEAR(hit.Distance, 105.0f - 0.25f - 0.4f - origin.z, 1e-3f);
    ASSERT_TRUE(f.Physics().SphereCast(origin, -FORWARD, 0.4f, 50.0f, platform::ALL_LAYERS, hit));
    EXPECT_EQ(hit.HitObject().Name(), "o67") << "and backwards";
}

TEST(Raycast, SkipsTheIgnoreRaycastLayerUnlessTheMaskNamesIt) {
    TrackFixture f;
    auto& hidden = PlaceObject(f.engine, "hidden", {0, 0, 5}, platform::IGNORE_RAYCAST_LAYER);
    AddBox(hidden, {2, 2, 1});
    auto& wall = PlaceObject(f.engine, "wall", {0, 0, 12});
    AddBox(wall, {2, 2, 1});

    RaycastHit hit;
    // The default mask leaves the hidden box out, although it stands nearer than the wall.
    ASSERT_TRUE(f.Physics().Raycast({0, 0, 0}, FORWARD, hit));
    EXPECT_EQ(hit.HitObject().Name(), "wall");
    EXPECT_NEAR(hit.Distance, 11.5f, 1e-4f);
    ASSERT_TRUE(f.Physics().Raycast({0, 0, 0}, FORWARD, hit, 100.0f, platform::ALL_LAYERS));
    EXPECT_EQ(hit.HitObject().Name(), "hidden");
    // The front of the wall is at 12 - 0.5 = 11.5, past the limit of 11.
    EXPECT_FALSE(f.Physics().Raycast({0, 0, 0}, FORWARD, hit, 11.0f)) << "the wall is beyond reach";
    EXPECT_FALSE(f.Physics().Raycast({0, 0, 0}, glm::vec3(0), hit)) << "no direction, no ray";
}

TEST(Raycast, HitsTriggersUnlessToldToIgnoreThem) {
    TrackFixture f;
    auto& gate = PlaceObject(f.engine, "gate", {0, 0, 5});
    AddBox(gate, {2, 2, 1}, true);
    auto& wall = PlaceObject(f.engine, "wall", {0, 0, 12});
    AddBox(wall, {2, 2, 1});
    RaycastHit hit;
    ASSERT_TRUE(f.Physics().Raycast({0, 0, 0}, FORWARD, hit));
    EXPECT_EQ(hit.HitObject().Name(), "gate");
    // The mask stays at its default, so the trigger setting alone lets the ray through the gate.
    ASSERT_TRUE(f.Physics().Raycast({0, 0, 0}, FORWARD, hit, 100.0f, platform::DEFAULT_RAYCAST_LAYERS,
                                    platform::QueryTriggers::Ignore));
    EXPECT_EQ(hit.HitObject().Name(), "wall");
}

TEST(Raycast, SeesShapesWhereTheirTransformsPutThem) {
    TrackFixture f;
    // A 2 m cube turned 45 degrees about y: its front edge points at the ray.
    auto& turned = PlaceObject(f.engine, "turned", {0, 0, 10});
    turned.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    AddBox(turned, {2, 2, 2});
    // A unit box under a parent scaled by 3 and offset by its centre.
    auto& parent = PlaceObject(f.engine, "parent", {10, 0, 10});
    parent.GetTransform().SetLocalScale(glm::vec3(3));
    auto& child = parent.AddChild(std::make_unique<platform::SceneObject>(f.engine.Get(), "child"));
    // The parent's scale applies to both size and centre offset: the box is 3 wide and its centre
    // is at z = 10 + 3 * 1 = 13.
    AddBox(child, {1, 1, 1}).SetCenter({0, 0, 1});
    // A capsule lying across the track (along x), 4 m long.
    auto& bar = PlaceObject(f.engine, "bar", {20, 0, 10});
    auto& capsule = bar.AddBehaviour<platform::CapsuleCollider>();
    capsule.SetDirection(0);
    // Height includes the rounded ends. With a radius of 0.5 the core reaches 1.5 either side of
    // the middle, from x = 18.5 to 21.5.
    capsule.SetHeight(4);
    capsule.SetRadius(0.5f);

    RaycastHit hit;
    ASSERT_TRUE(f.Physics().Raycast({0.5f, 0, 0}, FORWARD, hit));
    EXPECT_EQ(hit.HitObject().Name(), "turned");
    EXPECT_NEAR(hit.Distance, 10.5f - std::sqrt(2.0f), 1e-4f);
    // At y = 1.4 the ray meets the box because its scaled half height is 1.5; unscaled it would be
    // 0.5.
    ASSERT_TRUE(f.Physics().Raycast({10, 1.4f, 0}, FORWARD, hit));
    EXPECT_EQ(hit.HitObject().Name(), "child");
    EXPECT_NEAR(hit.Distance, 10 + 3 * 1 - 1.5f, 1e-4f);
    ASSERT_TRUE(f.Physics().Raycast({21.8f, 0, 0}, FORWARD, hit));
    // The ray passes 0.3 from the cap centre at x = 21.5, where the surface stands sqrt(0.25 -
    // 0.09) = 0.4 in front of it.
    EXPECT_NEAR(hit.Distance, 9.6f, 1e-4f) << "the rounded end, 1.5 m from the middle";
}

TEST(Raycast, FindsObjectsPlacedOrMovedJustBefore) {
    TrackFixture f;
    f.engine.Steps(1);
    // Placed after it was made, in the same frame: the usual way templates are put down.
    auto& crate = f.engine->CreateObject("crate");
    // The collider is attached while the crate is still where it was created, so the query must
    // use the later position.
    AddBox(crate, {1, 1, 1});
    crate.GetTransform().SetPosition({0, 0, 30});
    RaycastHit hit;
    ASSERT_TRUE(f.Physics().Raycast({0, 0, 0}, FORWARD, hit));
    EXPECT_NEAR(hit.Distance, 29.5f, 1e-4f);

    // A kinematic body moved by game code between steps is seen where it is now.
    auto& cart = PlaceObject(f.engine, "cart", {5, 0, 40});
    AddBox(cart, {1, 1, 1});
    AddBody(cart, true);
    f.engine.Steps(2); // two frames hold at least one physics step
    // Moves the cart from beside the ray onto it, in front of the crate at z = 30, so a stale
    // position would report the crate.
    cart.GetTransform().SetPosition({0, 0, 20});
    ASSERT_TRUE(f.Physics().Raycast({0, 0, 0}, FORWARD, hit));
    EXPECT_EQ(hit.HitObject().Name(), "cart");

    // So is a dynamic body that the step pushed out of the ground just before.
    auto& ground = PlaceObject(f.engine, "ground", {20, -1, 50});
    AddBox(ground, {4, 1, 4});
    // The ground's top is at -0.5 and the ball's bottom at -0.7, an overlap of 0.2 for the step to
    // resolve.
    auto& ball = PlaceObject(f.engine, "ball", {20, -0.2f, 50}); // sunk into the ground: pushed out
    AddSphere(ball, 0.5f);
    AddBody(ball);
    f.engine.Steps(2);
    ball.GetTransform().SetPosition({0, 0, 5});
    ASSERT_TRUE(f.Physics().Raycast({0, 0, 0}, FORWARD, hit));
    EXPECT_EQ(hit.HitObject().Name(), "ball");
    // Out of the way again; at z = 5 the ball would hide the crate in the check below.
    ball.GetTransform().SetPosition({20, 0, 50});

    // A static collider moved later is read again when told to.
    crate.GetTransform().SetPosition({0, 0, 10});
    // The crate has no body. The cart still stands at z = 20, so a crate left at its old place, z
    // = 30, would lose to it.
    crate.GetComponent<platform::BoxCollider>()->SyncTransform();
    ASSERT_TRUE(f.Physics().Raycast({0, 0, 0}, FORWARD, hit));
    EXPECT_EQ(hit.HitObject().Name(), "crate");
}

TEST(Raycast, InactiveOrDisabledCollidersAreNotThere) {
    TrackFixture f;
    auto& near = PlaceObject(f.engine, "near", {0, 0, 5});
    auto& nearBox = AddBox(near, {2, 2, 1});
    auto& far = PlaceObject(f.engine, "far", {0, 0, 15});
    AddBox(far, {2, 2, 1});
    RaycastHit hit;
    // Deactivating the object and disabling its collider are tried separately, and each takes
    // effect without a step.
    near.SetActive(false);
    ASSERT_TRUE(f.Physics().Raycast({0, 0, 0}, FORWARD, hit));
    EXPECT_EQ(hit.HitObject().Name(), "far");
    near.SetActive(true);
    nearBox.SetEnabled(false);
    ASSERT_TRUE(f.Physics().Raycast({0, 0, 0}, FORWARD, hit));
    EXPECT_EQ(hit.HitObject().Name(), "far");
    nearBox.SetEnabled(true);
    ASSERT_TRUE(f.Physics().Raycast({0, 0, 0}, FORWARD, hit));
    EXPECT_EQ(hit.HitObject().Name(), "near");
    f.engine->Destroy(near);
    // Destroy is followed by a step before the query, so this does not show that the collider
    // vanishes at once.
    f.engine.Steps(1);
    ASSERT_TRUE(f.Physics().Raycast({0, 0, 0}, FORWARD, hit));
    EXPECT_EQ(hit.HitObject().Name(), "far");
}
