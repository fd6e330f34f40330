#include "physics_fixture.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// A 4 m square ground box whose top is at y = 0, its edge at x = 2.
platform::SceneObject& Ground(HeadlessEngine& engine) {
    auto& ground = PlaceObject(engine, "ground", {0, -0.5f, 0});
    AddBox(ground, {4, 1, 4});
    return ground;
}

float Height(platform::SceneObject& o) {
    return o.GetTransform().Position().y;
}

} // namespace

TEST(Rigidbody, ComesToRestOnTheGroundAndFallsOffItsEdge) {
    struct Case {
        const char* Name;
        bool Sphere;
    };
    for (const Case c : {Case{"sphere", true}, Case{"box", false}}) {
        SCOPED_TRACE(c.Name);
        HeadlessEngine engine;
        Ground(engine);
        auto& crate = PlaceObject(engine, "crate", {1, 3, 0});
        if (c.Sphere)
            AddSphere(crate, 0.5f);
        else
            AddBox(crate, {1, 1, 1});
        auto& body = AddBody(crate);

        engine.Steps(120);
        EXPECT_NEAR(Height(crate), 0.5f, 1e-3f);
        EXPECT_NEAR(glm::length(body.Velocity()), 0.0f, 1e-3f);
        const float rest = Height(crate);
        engine.Steps(60);
        EXPECT_FLOAT_EQ(Height(crate), rest) << "resting, not sinking or shaking";

        body.SetVelocity({3, 0, 0});
        engine.Steps(90); // 1.5 s: off the edge at x = 2 within half a second, then falling
        EXPECT_GT(crate.GetTransform().Position().x, 2.5f);
        EXPECT_LT(Height(crate), -0.5f);
        EXPECT_LT(body.Velocity().y, -1.0f);
    }
}

TEST(Rigidbody, KinematicBodiesPushAndAreNotPushed) {
    HeadlessEngine engine;
    Ground(engine);
    // Sunk into the ground by game code: a kinematic body stays where it was put.
    auto& post = PlaceObject(engine, "post", {-1, 0, 0});
    AddBox(post, {0.5f, 2, 0.5f});
    AddBody(post, true);
    // A dynamic box resting in the path of a kinematic plough.
    auto& crate = PlaceObject(engine, "crate", {0.5f, 0.5f, 0});
    AddBox(crate, {1, 1, 1});
    AddBody(crate);
    auto& plough = PlaceObject(engine, "plough", {0.5f, 0.5f, 1.5f});
    AddBox(plough, {0.5f, 1, 1});
    AddBody(plough, true, false);

    engine.Steps(30);
    EXPECT_EQ(post.GetTransform().Position(), glm::vec3(-1, 0, 0));
    glm::vec3 ploughAt = plough.GetTransform().Position();
    for (int i = 0; i < 60; ++i) {
        ploughAt.z -= 0.02f; // 1.2 m/s towards -z, through where the crate stood
        plough.GetTransform().SetPosition(ploughAt);
        engine.Steps(1);
    }
    EXPECT_EQ(plough.GetTransform().Position(), ploughAt) << "the crate did not push back";
    EXPECT_LT(crate.GetTransform().Position().z, ploughAt.z - 0.95f) << "the crate was shoved ahead of it";
    EXPECT_NEAR(Height(crate), 0.5f, 1e-3f);
}

TEST(Rigidbody, DynamicBodiesShareTheirPushesByMass) {
    HeadlessEngine engine;
    auto& light = PlaceObject(engine, "light", {0, 0, 0});
    AddSphere(light, 0.5f);
    AddBody(light, false, false).SetMass(1);
    auto& heavy = PlaceObject(engine, "heavy", {0.8f, 0, 0});
    AddSphere(heavy, 0.5f);
    AddBody(heavy, false, false).SetMass(3);
    engine.Steps(2);
    // 0.2 m of overlap: the light one moves three quarters of it.
    EXPECT_NEAR(light.GetTransform().Position().x, -0.15f, 1e-4f);
    EXPECT_NEAR(heavy.GetTransform().Position().x, 0.85f, 1e-4f);
}

TEST(Rigidbody, WithoutGravityItKeepsItsVelocity) {
    HeadlessEngine engine;
    auto& puck = PlaceObject(engine, "puck", {0, 5, 0});
    AddSphere(puck, 0.5f);
    auto& body = AddBody(puck, false, false);
    body.SetVelocity({0, 0, 4});
    engine.Steps(60); // 1 s of frames holds 50 physics steps of 0.02 s
    EXPECT_NEAR(puck.GetTransform().Position().z, 4.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Height(puck), 5.0f);
    body.SetUseGravity(true);
    engine.Steps(60);
    EXPECT_LT(body.Velocity().y, -9.0f);
}
