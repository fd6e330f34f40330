#pragma once
// View components that bring contact callbacks and rigid bodies into the ECS world.
#include "ecs/ecs.h"
#include "ecs/world_ref.h"
#include "views/uphysics/physics_components.h"
#include "views/view_hub/view_component.h"

namespace Modules::UPhysics {

// Puts Collidied on its entity when a collision begins on its object.
class CollisionListener final : public ViewHub::ViewComponent {
    SB_OBJECT(CollisionListener)
public:
    void EntityInit(ecs::Entity ecsEntity, ecs::World& ecsWorld, bool parentOnScene) override;
    void OnCollisionEnter(const platform::Collision& collision) override;
    ecs::Entity Entity = ecs::Entity::Null();

private:
    ecs::WorldRef _world; // null once the start-up has freed the world
};

// Puts Triggered on its entity when another collider enters its object's trigger.
class TriggerListener final : public ViewHub::ViewComponent {
    SB_OBJECT(TriggerListener)
public:
    void EntityInit(ecs::Entity ecsEntity, ecs::World& ecsWorld, bool parentOnScene) override;
    void OnTriggerEnter(platform::Collider& other) override;
    ecs::Entity Entity = ecs::Entity::Null();

private:
    ecs::WorldRef _world; // null once the start-up has freed the world
};

// Puts its object's rigid body on the entity as RigidbodyComponent.
class RigidbodyRef final : public ViewHub::ViewComponent {
    SB_OBJECT(RigidbodyRef)
public:
    void Fields(platform::FieldVisitor& v) override;
    void EntityInit(ecs::Entity ecsEntity, ecs::World& ecsWorld, bool parentOnScene) override;
    platform::Ref<platform::Rigidbody> _rb;
};

} // namespace Modules::UPhysics
