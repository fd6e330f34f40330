/*
 * Adds a size to the base collider's fields and builds the box shape from it; changing the size in
 * code also calls ShapeChanged.
 */
#include "platform/physics/box_collider.h"

#include "platform/core/fields.h"

namespace platform {

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("_size", _size);
}

void BoxCollider::SetSize(const glm::vec3& size) {
    _size = size;
    ShapeChanged();
}

WorldShape BoxCollider::BuildShape(const glm::vec3& center, const glm::mat3& axes,
                                   const glm::vec3& scale) const {
    // Half of each side, with the sign of the size dropped: (2, -4, 6) at scale 1 gives (1, 2, 3).
    return WorldShape::Box(center, axes, 0.5f * glm::abs(_size) * scale);
}

} // namespace platform
