#pragma once
// Sweeping a sphere (radius 0: a ray) against one shape. Exact for every shape and any rotation:
// the sweep is a ray against the shape grown by the radius (a box grows rounded edges and corners).
#include "platform/physics/world_shape.h"

#include <glm/glm.hpp>

namespace platform {

struct CastResult {
    float Distance = 0.0f; // how far the sphere's centre travelled before it touched
    glm::vec3 Point{0.0f}; // where it touched the shape
    glm::vec3 Normal{0.0f, 1.0f, 0.0f};
};

// `dir` is a unit vector. A shape the sphere already overlaps at `origin` is not hit (for a ray:
// a shape the origin is inside of), so a cast never reports what it starts in.
bool CastSphere(const WorldShape& shape, const glm::vec3& origin, const glm::vec3& dir, float radius,
                float maxDistance, CastResult& out);

} // namespace platform
