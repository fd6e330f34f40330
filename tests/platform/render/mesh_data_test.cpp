/*
 * Checks the winding of the built-in primitive meshes twice: in model space, where faces must
 * point away from the shape's centre, and on screen, where faces toward a camera must come out
 * clockwise. Both work from triangle corners, not from the stored vertex normals, because culling
 * depends on the order of the indices. A mesh can pass the first test and still vanish if the
 * camera's matrices mirror the picture, which the second one catches.
 */
#include "common/headless_engine.h"
#include "platform/camera/camera.h"
#include "platform/render/mesh_data.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Both tests loop over this list, so a primitive that is not in it goes unchecked.
constexpr Primitive ALL[] = {Primitive::Box,     Primitive::Sphere, Primitive::Cylinder,
                             Primitive::Capsule, Primitive::Wedge,  Primitive::Plane};

// Three indices make a triangle: corner 1 of triangle 2 is Indices[7].
glm::vec3 Corner(const MeshData& m, std::size_t t, int k) {
    return m.Vertices[m.Indices[t * 3 + std::size_t(k)]].Position;
}

} // namespace

TEST(MeshData, EveryTriangleFacesOutwardAndStaysInsideTheUnitBounds) {
    for (Primitive p : ALL) {
        SCOPED_TRACE(static_cast<int>(p));
        const MeshData m = BuildPrimitive(p);
        ASSERT_FALSE(m.Indices.empty());
        ASSERT_EQ(m.Indices.size() % 3, 0u);
        // The capsule is two units tall, the others stay within one.
        const float yLimit = p == Primitive::Capsule ? 1.0f : 0.5f;
        for (const MeshVertex& v : m.Vertices) {
            EXPECT_LE(std::abs(v.Position.x), 0.5f + 1e-5f);
            EXPECT_LE(std::abs(v.Position.y), yLimit + 1e-5f);
            EXPECT_LE(std::abs(v.Position.z), 0.5f + 1e-5f);
            EXPECT_NEAR(glm::length(v.Normal), 1.0f, 1e-4f);
        }
        if (p == Primitive::Plane)
            continue; // open: it faces +y
        // The centroid of a convex shape lies inside it, so every face's normal points away from it.
        const glm::vec3 centre =
            p == Primitive::Wedge ? glm::vec3(0.0f, -1.0f / 6.0f, -1.0f / 6.0f) : glm::vec3(0.0f);
        // For the wedge, -1/6 is the mean of -0.5, -0.5 and 0.5, the corner coordinates of a right
        // triangle that fills half the unit square.
        for (std::size_t t = 0; t < m.Indices.size() / 3; ++t) {
            const glm::vec3 a = Corner(m, t, 0), b = Corner(m, t, 1), c = Corner(m, t, 2);
            const glm::vec3 n = glm::cross(b - a, c - a);
            if (glm::length(n) < 1e-6f)
                continue; // the degenerate triangles at a sphere's poles
            EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f - centre), 0.0f) << "triangle " << t;
        }
    }
}

// The GL pass culls with clockwise front faces: the faces a camera sees must come out clockwise.
TEST(MeshData, FacesTowardTheCameraAreClockwiseOnScreen) {
    testing_support::HeadlessEngine engine;
    SceneObject& eye = engine->CreateObject("Eye");
    // Off the axis and above the shapes, so that the plane, which faces +y, is seen from its
    // front.
    eye.GetTransform().SetPosition({0.3f, 0.8f, -4.0f});
    auto& camera = eye.AddBehaviour<Camera>();
    const glm::mat4 viewProj = camera.ProjectionMatrix(1.0f) * camera.ViewMatrix();
    const glm::vec3 eyeAt = eye.GetTransform().Position();
    for (Primitive p : ALL) {
        SCOPED_TRACE(static_cast<int>(p));
        const MeshData m = BuildPrimitive(p);
        int seen = 0;
        for (std::size_t t = 0; t < m.Indices.size() / 3; ++t) {
            const glm::vec3 a = Corner(m, t, 0), b = Corner(m, t, 1), c = Corner(m, t, 2);
            const glm::vec3 n = glm::cross(b - a, c - a);
            // Edge-on faces, within about 3 degrees, have almost no area on screen, so rounding
            // could flip their sign. The length test has to come first, as a zero normal cannot be
            // normalised.
            if (glm::length(n) < 1e-6f ||
                std::abs(glm::dot(glm::normalize(n), glm::normalize(eyeAt - a))) < 0.05f)
                continue;
            auto ndc = [&](glm::vec3 v) {
                const glm::vec4 clip = viewProj * glm::vec4(v, 1.0f);
                return glm::vec2(clip) / clip.w;
            };
            const glm::vec2 pa = ndc(a), pb = ndc(b), pc = ndc(c);
            // Twice the signed area, negative for clockwise with y up: (0,0), (0,1), (1,0) gives 0
            // * 0 - 1 * 1 = -1.
            const float area = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
            const bool facing = glm::dot(n, eyeAt - a) > 0.0f;
            // Tested both ways: a face turned away must come out counter-clockwise.
            EXPECT_EQ(area < 0.0f, facing) << "triangle " << t;
            seen += facing;
        }
        // Fails if every triangle was skipped or turned away, when the loop would have proved
        // little.
        EXPECT_GT(seen, 0);
    }
}
