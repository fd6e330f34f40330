/*
 * Reaches the hit object through HitCollider, which must not be null.
 */
#include "platform/physics/raycast_hit.h"

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

namespace platform {

SceneObject& RaycastHit::HitObject() const {
    return HitCollider->Owner();
}

} // namespace platform
