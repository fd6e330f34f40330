/*
 * Builds the vertices and indices of one unit shape at a time, picked by BuildPrimitive. The faces
 * of the box, wedge and plane go through AddQuad and AddTriangle, which give each face its own
 * vertices and one normal; round surfaces go through AddLathe, which turns a profile around the y
 * axis. The helpers append to the MeshData they are handed and offset their indices by the vertex
 * count on entry, so a shape can be put together from several calls.
 */
#include "platform/render/mesh_data.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace platform {

namespace {

constexpr int SEGMENTS = 20; // around round shapes
constexpr int RINGS = 10;    // from pole to pole of a sphere

// The corners go round the edge of a flat face in the order that makes cross(b - a, c - a) point
// outward. The normal comes from a, b and c alone, so d must lie in their plane. For the +z side
// of the box, b - a is (1, 0, 0) and c - a is (1, 1, 0), which gives (0, 0, 1).
void AddQuad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const auto base = static_cast<uint16_t>(m.Vertices.size());
    for (const glm::vec3& p : {a, b, c, d})
        m.Vertices.push_back({p, n});
    // Two triangles share the diagonal from a to c: 0, 1, 2 and 0, 2, 3 when base is 0.
    m.Indices.insert(m.Indices.end(), {base, uint16_t(base + 1), uint16_t(base + 2), base, uint16_t(base + 2),
                                       uint16_t(base + 3)});
}

void AddTriangle(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const auto base = static_cast<uint16_t>(m.Vertices.size());
    for (const glm::vec3& p : {a, b, c})
        m.Vertices.push_back({p, n});
    m.Indices.insert(m.Indices.end(), {base, uint16_t(base + 1), uint16_t(base + 2)});
}

MeshData Box() {
    MeshData m;
    const float h = 0.5f;
    AddQuad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});     // +z
    AddQuad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}); // -z
    AddQuad(m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h});     // +x
    AddQuad(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}); // -x
    AddQuad(m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h});     // +y
    AddQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}); // -y
    return m;
}

MeshData Wedge() {
    MeshData m;
    const float h = 0.5f;
    AddQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}); // bottom
    AddQuad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}); // back (-z), full height
    AddQuad(m, {-h, -h, h}, {h, -h, h}, {h, h, -h}, {-h, h, -h});   // the slope
    AddTriangle(m, {h, -h, h}, {h, -h, -h}, {h, h, -h});            // +x side
    AddTriangle(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, -h});         // -x side
    return m;
}

MeshData Plane() {
    MeshData m;
    const float h = 0.5f;
    AddQuad(m, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {-h, 0, -h});
    return m;
}

// A surface of revolution around y: `profile(i)` gives (radius, y, normal radius, normal y) for
// ring i of `rings + 1`.
template <class Profile> void AddLathe(MeshData& m, int rings, Profile profile) {
    const auto base = static_cast<uint16_t>(m.Vertices.size());
    for (int i = 0; i <= rings; ++i) {
        const glm::vec4 p = profile(i);
        // Runs to SEGMENTS inclusive: the last column repeats the place of the first, so the index
        // loop can use s + 1 without wrapping round. One ring is thus 21 vertices.
        for (int s = 0; s <= SEGMENTS; ++s) {
            const float a = glm::two_pi<float>() * float(s) / SEGMENTS;
            const float cx = std::sin(a), cz = std::cos(a);
            m.Vertices.push_back(
                {{p.x * cx, p.y, p.x * cz}, glm::normalize(glm::vec3(p.z * cx, p.w, p.z * cz))});
        }
    }
    const int row = SEGMENTS + 1;
    for (int i = 0; i < rings; ++i)
        for (int s = 0; s < SEGMENTS; ++s) {
            const auto a = uint16_t(base + i * row + s), b = uint16_t(a + 1);
            const auto c = uint16_t(a + row), d = uint16_t(c + 1);
            // Ring i is below ring i + 1; seen from outside, a -> b -> c is counter-clockwise.
            m.Indices.insert(m.Indices.end(), {a, b, c, b, d, c});
        }
}

MeshData Sphere() {
    MeshData m;
    AddLathe(m, RINGS, [](int i) {
        const float t = glm::pi<float>() * float(i) / RINGS; // 0 at the bottom pole
        const float r = std::sin(t), y = -std::cos(t);
        return glm::vec4(0.5f * r, 0.5f * y, r, y);
    });
    return m;
}

MeshData Capsule() {
    MeshData m;
    constexpr int half = RINGS / 2;
    // Rings 0..half make the lower half sphere, half+1..2*half+1 the upper one; the straight part
    // joins ring half to ring half + 1.
    AddLathe(m, 2 * half + 1, [](int i) {
        const bool upper = i > half;
        // The equator is used twice: rings 5 and 6 both have k = 5, at y = -0.5 and 0.5 with the
        // same outward normals, and the quads between them are the straight side. The poles end up
        // at y = -1 and 1.
        const int k = upper ? i - 1 : i;
        const float t = glm::pi<float>() * float(k) / (2 * half);
        const float r = std::sin(t), y = -std::cos(t);
        return glm::vec4(0.5f * r, 0.5f * y + (upper ? 0.5f : -0.5f), r, y);
    });
    return m;
}

MeshData Cylinder() {
    MeshData m;
    AddLathe(m, 1, [](int i) { return glm::vec4(0.5f, i == 0 ? -0.5f : 0.5f, 1.0f, 0.0f); });
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap == 0 ? -0.5f : 0.5f;
        const glm::vec3 n{0.0f, cap == 0 ? -1.0f : 1.0f, 0.0f};
        // Read once the side, and then the first cap, are in place: 42 for the lower cap, 64 for
        // the upper one.
        const auto centre = static_cast<uint16_t>(m.Vertices.size());
        m.Vertices.push_back({{0.0f, y, 0.0f}, n});
        for (int s = 0; s <= SEGMENTS; ++s) {
            const float a = glm::two_pi<float>() * float(s) / SEGMENTS;
            m.Vertices.push_back({{0.5f * std::sin(a), y, 0.5f * std::cos(a)}, n});
        }
        for (int s = 0; s < SEGMENTS; ++s) {
            const auto a = uint16_t(centre + 1 + s), b = uint16_t(a + 1);
            // The two caps face opposite ways, so the lower one swaps a and b to keep its
            // triangles pointing outward.
            if (cap == 0)
                m.Indices.insert(m.Indices.end(), {centre, b, a});
            else
                m.Indices.insert(m.Indices.end(), {centre, a, b});
        }
    }
    return m;
}

} // namespace

MeshData BuildPrimitive(Primitive shape) {
    switch (shape) {
    case Primitive::Box:
        return Box();
    case Primitive::Sphere:
        return Sphere();
    case Primitive::Cylinder:
        return Cylinder();
    case Primitive::Capsule:
        return Capsule();
    case Primitive::Wedge:
        return Wedge();
    case Primitive::Plane:
        return Plane();
    }
    // Reached when shape holds a value outside the cases above.
    return Box();
}

} // namespace platform
