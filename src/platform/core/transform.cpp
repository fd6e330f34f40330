/*
 * Turns local position, rotation and scale into cached world values and back. Reads go through
 * World(), which calls Recompute only on a stale cache, and that in turn refreshes the parents
 * above. Setters end in MarkChanged, which pushes staleness down to the children; the world-space
 * setters first convert into the parent's space.
 */
#include "platform/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace platform {

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), _localPosition);
    m *= glm::mat4_cast(_localRotation);
    // Gives translation * rotation * scale, so a point is scaled first and moved last: with no
    // rotation, scale 2 and position (5,0,0), the point (1,0,0) lands on (7,0,0).
    return glm::scale(m, _localScale);
}

thread_local std::uint64_t Transform::_threadChanges = 0;

void Transform::Recompute() const {
    if (_parent) {
        const WorldValues& up = _parent->World();
        _world.Matrix = up.Matrix * LocalMatrix();
        _world.Position = glm::vec3(up.Matrix * glm::vec4(_localPosition, 1.0f));
        _world.Rotation = up.Rotation * _localRotation;
        // Multiplied per axis without regard to rotation, so under a rotated, unevenly scaled
        // parent it only approximates what Matrix does.
        _world.Scale = up.Scale * _localScale;
    } else {
        _world.Matrix = LocalMatrix();
        _world.Position = _localPosition;
        _world.Rotation = _localRotation;
        _world.Scale = _localScale;
    }
    _stale = false;
}

void Transform::MarkChanged() {
    // Several changes between two reads therefore count once, and the walk down stops early.
    if (_stale)
        return; // and so is everything below
    _stale = true;
    ++_changes;
    ++_threadChanges;
    for (Transform* child : _children)
        child->MarkChanged();
}

void Transform::SetPosition(const glm::vec3& world) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const glm::quat& world) {
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * world : world);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(WorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1.0f));
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor)
            return true;
    return false;
}

} // namespace platform
