#pragma once
// The narrow phase: how far apart two shapes are, and which way to part them.
//
// Exact for sphere and capsule pairs, sphere-box and separated capsule-box. Where a capsule's core
// segment reaches inside a box, and for box-box, the parting direction is the separating axis of
// least overlap (face normals, and edge cross products); the box-box gap is the largest gap along
// those axes, which is the true distance for faces and may be shorter near edges and corners.
#include "platform/physics/world_shape.h"

#include <glm/glm.hpp>

namespace platform {

struct Contact {
    // Positive: the gap between the shapes; negative: how deep they overlap.
    float Separation = 0.0f;
    // Unit, from the second shape towards the first: moving the first by -Separation along it parts them.
    glm::vec3 Normal{0.0f, 1.0f, 0.0f};
    // A world point where they touch (the middle of the overlap, for overlapping shapes).
    glm::vec3 Point{0.0f};
};

Contact FindContact(const WorldShape& a, const WorldShape& b);

} // namespace platform
