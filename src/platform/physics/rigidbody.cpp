/*
 * Ties a body's registration with the physics world to its being enabled. OnDisable, OnDestroy and
 * the destructor can follow one another, so each removes the body only while _world is set.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/physics/physics_world.h"

namespace platform {

Rigidbody::~Rigidbody() {
    if (_world)
        _world->Remove(*this);
}

// Only these settings are visited; velocity and registration state are not.
void Rigidbody::Fields(FieldVisitor& v) {
    v("_useGravity", _useGravity);
    v("_isKinematic", _isKinematic);
    v("_mass", _mass);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic && !_isKinematic)
        _hasLastPosition = false; // measure its motion from where game code takes over
    _isKinematic = kinematic;
}

void Rigidbody::OnEnable() {
    GetEngine().Physics().Add(*this);
}

void Rigidbody::OnDisable() {
    if (_world)
        _world->Remove(*this);
}

void Rigidbody::OnDestroy() {
    if (_world)
        _world->Remove(*this);
}

} // namespace platform
