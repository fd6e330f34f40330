/*
 * Holds a capsule's radius, height and axis and turns them into a world segment with a radius.
 * Each setter stores its value and calls ShapeChanged, so a registered collider is refreshed.
 * SetDirection rejects a bad axis before storing it, while Fields checks nothing, so BuildShape
 * accepts any axis and takes sizes as absolute values.
 */
#include "platform/physics/capsule_collider.h"

#include "platform/core/fields.h"
#include "platform/core/scene_object.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace platform {

void CapsuleCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("_radius", _radius);
    v("_height", _height);
    v("_direction", _direction);
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2)
        throw std::out_of_range("capsule direction " + std::to_string(axis) + " on '" + Owner().Name() +
                                "' is not an axis (0 x, 1 y, 2 z)");
    _direction = axis;
    ShapeChanged();
}

WorldShape CapsuleCollider::BuildShape(const glm::vec3& center, const glm::mat3& axes,
                                       const glm::vec3& scale) const {
    // Data may hold any number; an unknown axis reads as y rather than indexing out of bounds.
    const int along = _direction >= 0 && _direction <= 2 ? _direction : 1;
    const int side1 = (along + 1) % 3, side2 = (along + 2) % 3;
    const float radius = std::abs(_radius) * std::max(scale[side1], scale[side2]);
    const float halfHeight = 0.5f * std::abs(_height) * scale[along];
    // Height 2 and radius 0.5 at scale 1 put the segment ends 0.5 from the centre, and the caps
    // add the other 0.5. With radius 1.5 the clamp gives 0, so both ends meet.
    const glm::vec3 half = axes[along] * std::max(0.0f, halfHeight - radius);
    return WorldShape::Capsule(center - half, center + half, radius);
}

} // namespace platform
