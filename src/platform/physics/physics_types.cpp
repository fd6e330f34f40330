/*
 * Hands the three collider classes and the rigid body class to the given registry, with one
 * Register call for each concrete type.
 */
#include "platform/physics/physics_types.h"

#include "platform/core/type_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace platform {

void RegisterPhysicsTypes(TypeRegistry& types) {
    types.Register<BoxCollider>();
    types.Register<SphereCollider>();
    types.Register<CapsuleCollider>();
    types.Register<Rigidbody>();
}

} // namespace platform
