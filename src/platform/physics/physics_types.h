#pragma once
// Registers the physics behaviours (colliders, Rigidbody) for data files.
namespace platform {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& types);

} // namespace platform
