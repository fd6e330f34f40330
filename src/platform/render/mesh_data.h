#pragma once
// The unit primitives as triangle lists with normals (see Primitive for their sizes). Flat faces
// (box, wedge, plane, cylinder caps) have their own vertices so their edges stay sharp; round
// surfaces share vertices and smooth normals.
#include "platform/render/shape_renderer.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace platform {

struct MeshVertex {
    glm::vec3 Position;
    glm::vec3 Normal;
};

struct MeshData {
    std::vector<MeshVertex> Vertices;
    // Triangles whose cross(b - a, c - a) points outward; in the engine's left-handed world (x right,
    // y up, z forward) they are clockwise on screen when seen from outside.
    std::vector<uint16_t> Indices;
};

MeshData BuildPrimitive(Primitive shape);

} // namespace platform
