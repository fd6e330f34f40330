/*
 * Turns a sphere collider's radius and the object's scale into a world-space sphere.
 */
#include "platform/physics/sphere_collider.h"

#include "platform/core/fields.h"

#include <cmath>

namespace platform {

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("_radius", _radius);
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

WorldShape SphereCollider::BuildShape(const glm::vec3& center, const glm::mat3&,
                                      const glm::vec3& scale) const {
    // The sign of the radius is dropped: -0.5 under scale (1, 3, 2) gives 1.5.
    return WorldShape::Sphere(center, std::abs(_radius) * std::max({scale.x, scale.y, scale.z}));
}

} // namespace platform
