/*
 * Builds box, sphere and capsule shapes in world space, and bounds or moves them. Each builder
 * fills the fields its kind needs, which Bounds then picks by Kind.
 */
#include "platform/physics/world_shape.h"

namespace platform {

WorldShape WorldShape::Box(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& halfExtents) {
    WorldShape s;
    s.Kind = ShapeKind::Box;
    s.Center = s.SegmentA = s.SegmentB = center;
    s.Axes = axes;
    s.HalfExtents = halfExtents;
    return s;
}

WorldShape WorldShape::Sphere(const glm::vec3& center, float radius) {
    WorldShape s;
    s.Kind = ShapeKind::Sphere;
    s.Center = s.SegmentA = s.SegmentB = center;
    s.Radius = radius;
    return s;
}

WorldShape WorldShape::Capsule(const glm::vec3& a, const glm::vec3& b, float radius) {
    WorldShape s;
    s.Kind = ShapeKind::Capsule;
    s.Center = 0.5f * (a + b);
    s.SegmentA = a;
    s.SegmentB = b;
    s.Radius = radius;
    return s;
}

Aabb WorldShape::Bounds() const {
    if (Kind == ShapeKind::Box) {
        // Each world axis sums what the three box axes reach along it: a box with half extents of
        // 1, turned 45 degrees about z, reaches 0.707 + 0.707 = 1.41 in x.
        const glm::vec3 extent = glm::abs(Axes[0]) * HalfExtents.x + glm::abs(Axes[1]) * HalfExtents.y +
                                 glm::abs(Axes[2]) * HalfExtents.z;
        return {Center - extent, Center + extent};
    }
    const glm::vec3 r(Radius);
    // Equal ends make this the sphere's bounds too.
    return {glm::min(SegmentA, SegmentB) - r, glm::max(SegmentA, SegmentB) + r};
}

void WorldShape::Translate(const glm::vec3& offset) {
    Center += offset;
    SegmentA += offset;
    SegmentB += offset;
}

} // namespace platform
