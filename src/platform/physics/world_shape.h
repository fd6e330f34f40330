#pragma once
// A collider's shape placed in the world: what the narrow phase and the casts work on. Colliders
// rebuild it from their transform; the physics world keeps the last one.
#include "platform/physics/aabb.h"

#include <glm/glm.hpp>

namespace platform {

enum class ShapeKind { Box, Sphere, Capsule };

struct WorldShape {
    ShapeKind Kind = ShapeKind::Sphere;
    glm::vec3 Center{0.0f};      // box and sphere; a capsule's segment midpoint
    glm::mat3 Axes{1.0f};        // box: its local x, y, z as world directions (columns)
    glm::vec3 HalfExtents{0.0f}; // box
    float Radius = 0.0f;         // sphere and capsule
    glm::vec3 SegmentA{0.0f};    // capsule: the ends of its core segment (equal to Center for a sphere)
    glm::vec3 SegmentB{0.0f};

    static WorldShape Box(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& halfExtents);
    static WorldShape Sphere(const glm::vec3& center, float radius);
    static WorldShape Capsule(const glm::vec3& a, const glm::vec3& b, float radius);

    Aabb Bounds() const;
    void Translate(const glm::vec3& offset);
};

} // namespace platform
