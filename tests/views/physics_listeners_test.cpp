/*
 * Checks how physics contacts reach the ECS: a listener on the box puts a Triggered or Collidied
 * component on its entity when the sphere arrives. Contact builds the scene, MoveTo causes the
 * hit, and the tests then read the component and the other entity it names. That entity is looked
 * up from the hit object through its parents. The end-of-frame systems, run by hand, clear the
 * trigger component. The last test covers RigidbodyRef without a physics step.
 */
#include "common/headless_engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "views/uphysics/physics_listeners.h"
#include "views/uphysics/uphysics_provider.h"
#include "views/view_hub/entity_ref.h"

#include <gtest/gtest.h>

using namespace Modules::UPhysics;
using Modules::ViewHub::EntityRef;
using testing_support::HeadlessEngine;

namespace {

// A listened box and a kinematic sphere that moves through it along +z; the sphere's object is
// the child of `carrier`, which may carry the EntityRef.
struct Contact {
    // Must stay ahead of the scene objects below, since members are initialised in declaration
    // order and those are created through the engine.
    HeadlessEngine engine;
    ecs::World world;
    ecs::Systems endFrame{world, "EndFrame"};
    ecs::Entity listened = world.NewEntity();
    platform::SceneObject& box = engine->CreateObject("box");
    platform::SceneObject& carrier = engine->CreateObject("carrier");
    platform::SceneObject& mover =
        carrier.AddChild(std::make_unique<platform::SceneObject>(engine.Get(), "mover"));

    explicit Contact(bool trigger) {
        // Gives the entity a component that stays, so it is not left empty when the end-of-frame
        // group removes the contact component.
        world.Get<Marker>(listened);
        box.AddBehaviour<platform::BoxCollider>().SetIsTrigger(trigger);
        if (trigger)
            box.AddBehaviour<TriggerListener>().EntityInit(listened, world, true);
        else
            box.AddBehaviour<CollisionListener>().EntityInit(listened, world, true);
        // Starts the sphere away from the box, so that the later move to z = 0 begins a contact.
        carrier.GetTransform().SetPosition({0, 0, -3});
        mover.AddBehaviour<platform::SphereCollider>();
        mover.AddBehaviour<platform::Rigidbody>().SetIsKinematic(true);
        UPhysicsProvider provider;
        provider.GetSystems(world, endFrame, endFrame);
        endFrame.Init();
    }
    // Moves the carrier to z and steps one frame (contacts come from the physics step).
    void MoveTo(float z) {
        carrier.GetTransform().SetPosition({0, 0, z});
        // Only the engine advances here; endFrame is left to the test, so the contact component is
        // still there to be read.
        engine.Steps(2);
    }
    struct Marker {};
};

} // namespace

TEST(PhysicsListeners, ATriggerEnteredByAnObjectWithoutEntityReportsTheNullEntity) {
    Contact c(true);
    c.MoveTo(0);
    ASSERT_TRUE(c.world.Has<Triggered>(c.listened));
    EXPECT_TRUE(c.world.Get<Triggered>(c.listened).Other.IsNull());
    EXPECT_EQ(c.world.Get<Triggered>(c.listened).Collider->Owner().Name(), "mover");
    c.endFrame.Run();
    EXPECT_FALSE(c.world.Has<Triggered>(c.listened)) << "gone after the end-of-frame group";
}

TEST(PhysicsListeners, ATriggerNamesTheEntityOfTheNearestAncestorWithOne) {
    Contact c(true);
    const ecs::Entity carrierEntity = c.world.NewEntity();
    c.world.Get<Contact::Marker>(carrierEntity);
    // Set before MoveTo because the entity is looked up when the contact happens. The sphere's own
    // object has no EntityRef, so the search has to go up to the carrier.
    c.carrier.AddBehaviour<EntityRef>().Entity = carrierEntity;
    c.MoveTo(0);
    ASSERT_TRUE(c.world.Has<Triggered>(c.listened));
    EXPECT_EQ(c.world.Get<Triggered>(c.listened).Other, carrierEntity);
}

TEST(PhysicsListeners, ACollisionWithAChildOfAnEntityReportsTheParentsEntity) {
    Contact c(false);
    const ecs::Entity carrierEntity = c.world.NewEntity();
    c.world.Get<Contact::Marker>(carrierEntity);
    c.carrier.AddBehaviour<EntityRef>().Entity = carrierEntity;
    c.MoveTo(0);
    ASSERT_TRUE(c.world.Has<Collidied>(c.listened));
    const Collidied& hit = c.world.Get<Collidied>(c.listened);
    EXPECT_EQ(hit.Other, carrierEntity);
    ASSERT_TRUE(hit.Collision.has_value());
    // The two answers differ on purpose: `Other` is the parent's entity, while the collision still
    // names the child that was hit.
    EXPECT_EQ(hit.Collision->OtherObject().Name(), "mover");
}

TEST(PhysicsListeners, ARigidbodyRefPutsItsBodyOnTheEntity) {
    HeadlessEngine engine;
    ecs::World world;
    auto& object = engine->CreateObject("body");
    auto& body = object.AddBehaviour<platform::Rigidbody>();
    auto& ref = object.AddBehaviour<RigidbodyRef>();
    // Has to be set before EntityInit, which puts this body into the entity's component.
    ref._rb = &body;
    const ecs::Entity e = world.NewEntity();
    ref.EntityInit(e, world, true);
    EXPECT_EQ(world.Get<RigidbodyComponent>(e).Rigidbody.Get(), &body);
}
