#pragma once
// Contacts and rigid bodies as components. Collidied and Triggered are one-frame components:
// several contacts of one entity in a frame share one component, the last one winning.
#include "ecs/ecs.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

#include <optional>

namespace Modules::UPhysics {

// A collision contact began on the entity's object.
struct Collidied {
    std::optional<platform::Collision> Collision;
    ecs::Entity Other = ecs::Entity::Null(); // the other object's entity, or null
};

// Another collider entered the entity's trigger.
struct Triggered {
    platform::Ref<platform::Collider> Collider;
    ecs::Entity Other = ecs::Entity::Null();
};

// The rigid body of the entity's scene object.
struct RigidbodyComponent {
    platform::Ref<platform::Rigidbody> Rigidbody;
};

} // namespace Modules::UPhysics
