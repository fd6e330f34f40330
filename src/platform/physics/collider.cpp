/*
 * Ties a collider's life cycle to the physics world: enabling adds it, while disabling, destroying
 * or destructing removes it if _world is still set. Shape changes go through SyncTransform, which
 * does nothing for an unregistered collider.
 */
#include "platform/physics/collider.h"

#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"

namespace platform {

Collider::~Collider() {
    if (_world)
        _world->Remove(*this);
}

void Collider::Fields(FieldVisitor& v) {
    v("_isTrigger", _isTrigger);
    v("_center", _center);
}

void Collider::SetIsTrigger(bool trigger) {
    _isTrigger = trigger;
}

void Collider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

int Collider::Layer() const {
    return Owner().Layer();
}

WorldShape Collider::ComputeWorldShape() const {
    const Transform& t = GetTransform();
    // The centre goes through the full matrix, so a negative scale mirrors its position, while the
    // shape itself gets only absolute scale.
    const glm::vec3 center = glm::vec3(t.WorldMatrix() * glm::vec4(_center, 1.0f));
    return BuildShape(center, glm::mat3_cast(t.Rotation()), glm::abs(t.LossyScale()));
}

void Collider::SyncTransform() {
    if (_world)
        _world->Refresh(*this);
}

void Collider::ShapeChanged() {
    SyncTransform();
}

void Collider::OnEnable() {
    GetEngine().Physics().Add(*this);
}

void Collider::OnDisable() {
    if (_world)
        _world->Remove(*this);
}

void Collider::OnDestroy() {
    if (_world)
        _world->Remove(*this);
}

} // namespace platform
