/*
 * Lets small scenes run for a number of frames and compares the contact messages noted by probes
 * with the expected journal. The trigger tests slide a kinematic sphere through a crate and look
 * for one begin followed by stays on both objects; the collision tests drop a body on the ground
 * and look for a single begin per landing. Disabling, deactivating and reactivating parts between
 * runs shows when a contact starts anew. Distances and frame counts are chosen together, so
 * changing a speed, size or position means working out the overlaps again.
 */
#include "physics_fixture.h"

#include <gtest/gtest.h>

using namespace testing_support;
using Journal = std::vector<std::string>;

namespace {

// Moves its object along +z at a steady speed, as game code moves a kinematic body.
class Mover : public platform::Behaviour {
    SB_OBJECT(Mover)
public:
    // Scaling by the frame time gives 3 m/s at any frame rate; at the 60 frames per second used
    // here that is 0.05 m a frame.
    void Update() override { GetTransform().Translate(Velocity * GetEngine().Time().DeltaTime()); }
    glm::vec3 Velocity{0, 0, 3};
};

// A kinematic sphere with a trigger that passes through a static crate (1 m box at z = 2).
struct SweepFixture {
    SweepFixture() {
        runner = &PlaceObject(engine, "runner", {0, 0, 0});
        AddSphere(*runner, 0.5f, true);
        AddBody(*runner, true, false);
        runner->AddBehaviour<Mover>();
        runnerProbe = &runner->AddBehaviour<ContactProbe>();
        crate = &PlaceObject(engine, "crate", {0, 0, 2});
        // The crate spans z = 1.5 to 2.5. With a radius of 0.5 the runner touches it from z = 1 to
        // z = 3, which takes from about frame 20 to frame 60.
        AddBox(*crate, {1, 1, 1});
        crateProbe = &crate->AddBehaviour<ContactProbe>();
    }
    HeadlessEngine engine;
    platform::SceneObject* runner;
    platform::SceneObject* crate;
    ContactProbe* runnerProbe;
    ContactProbe* crateProbe;
};

// Events with runs of the same line folded: {"TriggerEnter x", "TriggerStay x"} for enter, stay, stay.
Journal Folded(const Journal& events) {
    Journal out;
    for (auto& e : events)
        if (out.empty() || out.back() != e)
            out.push_back(e);
    return out;
}

} // namespace

TEST(Triggers, AMovingKinematicTriggerReportsBeginThenStayOnBothSides) {
    SweepFixture f;
    f.engine.Steps(30); // 1.5 m: overlapping from z = 1 on
    ASSERT_FALSE(f.runnerProbe->Events.empty());
    EXPECT_EQ(Folded(f.runnerProbe->Events), (Journal{"TriggerEnter crate", "TriggerStay crate"}));
    EXPECT_EQ(Folded(f.crateProbe->Events), (Journal{"TriggerEnter runner", "TriggerStay runner"}));
    // Two begins in a row would fold into one, so the raw journal is counted as well.
    EXPECT_EQ(f.runnerProbe->Count("TriggerEnter crate"), 1u);
    const std::size_t stays = f.runnerProbe->Count("TriggerStay crate");
    EXPECT_GE(stays, 1u);
    EXPECT_EQ(f.crateProbe->Events.size(), f.runnerProbe->Events.size());

    f.engine.Steps(60); // past z = 3: no longer overlapping
    // The runner is now at 4.5 m. Leaving adds no message of its own, so the folded journal is
    // unchanged.
    EXPECT_EQ(Folded(f.runnerProbe->Events), (Journal{"TriggerEnter crate", "TriggerStay crate"}));
    const std::size_t total = f.runnerProbe->Events.size();
    f.engine.Steps(10);
    EXPECT_EQ(f.runnerProbe->Events.size(), total) << "nothing once it has left";
}

TEST(Triggers, ADisabledTriggerStartsAgainWhenEnabled) {
    SweepFixture f;
    f.engine.Steps(30);
    auto* sphere = f.runner->GetComponent<platform::SphereCollider>();
    sphere->SetEnabled(false);
    // Cleared after disabling, so whatever appears next comes from the frames in which the sphere
    // is off.
    f.runnerProbe->Events.clear();
    f.engine.Steps(3);
    EXPECT_TRUE(f.runnerProbe->Events.empty());
    // Only the collider was off, so the runner kept moving and is at about 1.65 m, still inside
    // the crate. The new begin therefore comes from enabling the sphere and not from entering
    // again.
    sphere->SetEnabled(true);
    f.engine.Steps(3);
    EXPECT_EQ(Folded(f.runnerProbe->Events), (Journal{"TriggerEnter crate", "TriggerStay crate"}));
}

TEST(Triggers, StaticCollidersAloneNeverReport) {
    HeadlessEngine engine;
    auto& zone = PlaceObject(engine, "zone", {0, 0, 0});
    AddBox(zone, {4, 4, 4}, true);
    auto& zoneProbe = zone.AddBehaviour<ContactProbe>();
    auto& rock = PlaceObject(engine, "rock", {0, 0, 0});
    AddBox(rock, {1, 1, 1});
    // Both boxes are centred on the origin and overlap throughout, so silence cannot be due to
    // distance.
    engine.Steps(10);
    EXPECT_TRUE(zoneProbe.Events.empty()) << "a pair needs a rigid body on one side";
}

TEST(Contacts, AnInactiveObjectGetsNothingAndTakesPartInNothing) {
    SweepFixture f;
    f.crate->SetActive(false);
    // This brings the runner to 1.5 m, inside the space of the inactive crate, so activating the
    // crate makes an overlap at once.
    f.engine.Steps(30);
    EXPECT_TRUE(f.crateProbe->Events.empty());
    EXPECT_TRUE(f.runnerProbe->Events.empty()) << "an inactive collider is not there to touch";

    // Three frames hold two or three physics steps.
    f.crate->SetActive(true);
    f.engine.Steps(3);
    EXPECT_EQ(Folded(f.runnerProbe->Events), (Journal{"TriggerEnter crate", "TriggerStay crate"}));
    EXPECT_EQ(Folded(f.crateProbe->Events), (Journal{"TriggerEnter runner", "TriggerStay runner"}));

    // A disabled behaviour on an active object is skipped; the others on it are still told.
    const Journal before = f.crateProbe->Events;
    // The second probe joins a contact that has already begun, so it is told of stays without a
    // begin.
    auto& second = f.crate->AddBehaviour<ContactProbe>();
    f.crateProbe->SetEnabled(false);
    f.engine.Steps(3);
    EXPECT_EQ(f.crateProbe->Events, before);
    EXPECT_EQ(Folded(second.Events), (Journal{"TriggerStay runner"}));

    const Journal secondBefore = second.Events;
    f.runner->SetActive(false);
    f.engine.Steps(3);
    EXPECT_EQ(second.Events, secondBefore) << "the other side left";
}

TEST(Collisions, BeginOnceWhileTouchingAndAgainAfterParting) {
    HeadlessEngine engine;
    // The ground's top face is at y = 0, so the ball's centre rests at 0.5.
    auto& ground = PlaceObject(engine, "ground", {0, -0.5f, 0});
    AddBox(ground, {10, 1, 10});
    auto& groundProbe = ground.AddBehaviour<ContactProbe>();
    auto& ball = PlaceObject(engine, "ball", {0, 2, 0});
    AddSphere(ball, 0.5f);
    auto& body = AddBody(ball);
    auto& ballProbe = ball.AddBehaviour<ContactProbe>();

    engine.Steps(120); // falls 1.5 m, lands and rests
    // Compared without folding: a resting ball must not add further messages in the frames after
    // it lands.
    EXPECT_EQ(ballProbe.Events, (Journal{"CollisionEnter ground"}));
    EXPECT_EQ(groundProbe.Events, (Journal{"CollisionEnter ball"}));
    ASSERT_EQ(ballProbe.Collisions.size(), 1u);
    const platform::Collision& landing = ballProbe.Collisions[0];
    EXPECT_EQ(&landing.OtherCollider(), ground.GetComponent<platform::BoxCollider>());
    EXPECT_EQ(landing.OtherRigidbody(), nullptr);
    // The normal points from the other object towards the one being told: up for the ball, down
    // for the ground. The relative velocity is mirrored in the same way.
    EXPECT_NEAR(glm::distance(landing.Normal, glm::vec3(0, 1, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(landing.Point.y, 0.0f, 0.02f);
    EXPECT_LT(landing.RelativeVelocity.y, -4.0f) << "it was falling about 5.4 m/s";
    const platform::Collision& struck = groundProbe.Collisions[0];
    EXPECT_EQ(struck.OtherRigidbody(), &body);
    EXPECT_NEAR(glm::distance(struck.Normal, glm::vec3(0, -1, 0)), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(struck.RelativeVelocity.y, -landing.RelativeVelocity.y);

    // Lifting the ball clear ends the contact, and zeroing the velocity makes it a fresh fall from
    // rest. A drop of 2.5 m takes about 0.7 s, well within the two seconds of 120 frames.
    ball.GetTransform().SetPosition({0, 3, 0});
    body.SetVelocity(glm::vec3(0));
    engine.Steps(120);
    EXPECT_EQ(ballProbe.Events, (Journal{"CollisionEnter ground", "CollisionEnter ground"}));
}

TEST(Collisions, AChildColliderTellsItsObjectAndTheBodysObject) {
    HeadlessEngine engine;
    auto& ground = PlaceObject(engine, "ground", {0, -0.5f, 0});
    AddBox(ground, {10, 1, 10});
    auto& cart = PlaceObject(engine, "cart", {0, 1, 0});
    // The cart has a body but no collider of its own, so whatever it is told comes through the
    // wheel.
    AddBody(cart);
    auto& cartProbe = cart.AddBehaviour<ContactProbe>();
    auto& wheel = cart.AddChild(std::make_unique<platform::SceneObject>(engine.Get(), "wheel"));
    wheel.GetTransform().SetLocalPosition({0, -0.25f, 0});
    auto& wheelSphere = AddSphere(wheel, 0.25f);
    auto& wheelProbe = wheel.AddBehaviour<ContactProbe>();
    EXPECT_EQ(wheelSphere.AttachedRigidbody(), cart.GetComponent<platform::Rigidbody>());

    engine.Steps(60);
    EXPECT_EQ(wheelProbe.Events, (Journal{"CollisionEnter ground"}));
    EXPECT_EQ(cartProbe.Events, (Journal{"CollisionEnter ground"}));
    // The wheel's centre rests one radius, 0.25, above the ground and sits 0.25 below the cart,
    // which puts the cart at 0.5.
    EXPECT_NEAR(cart.GetTransform().Position().y, 0.5f, 0.01f) << "the child's sphere holds the body up";
}
