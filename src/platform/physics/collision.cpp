/*
 * Stores the contact's values and looks up the other object and body through the collider at each
 * call, so check OtherAlive() before using either on a kept copy.
 */
#include "platform/physics/collision.h"

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

namespace platform {

Collision::Collision(Collider& other, const glm::vec3& point, const glm::vec3& normal,
                     const glm::vec3& relativeVelocity)
    : Point(point), Normal(normal), RelativeVelocity(relativeVelocity), _other(&other) {
}

SceneObject& Collision::OtherObject() const {
    return _other->Owner();
}

Rigidbody* Collision::OtherRigidbody() const {
    return _other->AttachedRigidbody();
}

} // namespace platform
