#pragma once
// Collision: what OnCollisionEnter tells a behaviour about the contact that began. Seen from the
// receiver: the normal points from the other collider towards the receiver's, and the relative
// velocity is the receiver's body velocity minus the other's (each zero without a body), taken
// before the step pushed them apart. A copy may be kept past the callback: OtherAlive() tells
// whether the other collider still exists.
#include "platform/core/object.h"

#include <glm/glm.hpp>

namespace platform {

class Collider;
class Rigidbody;
class SceneObject;

struct Collision {
    Collision(Collider& other, const glm::vec3& point, const glm::vec3& normal,
              const glm::vec3& relativeVelocity);

    bool OtherAlive() const { return static_cast<bool>(_other); }
    Collider& OtherCollider() const { return *_other; }
    SceneObject& OtherObject() const;
    // The body the other collider moves with, or nullptr when it is static.
    Rigidbody* OtherRigidbody() const;

    glm::vec3 Point;
    glm::vec3 Normal;
    glm::vec3 RelativeVelocity;

private:
    Ref<Collider> _other;
};

} // namespace platform
