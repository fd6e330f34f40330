/*
 * Checks FindContact against contacts worked out by hand for spheres, capsules and boxes. The
 * first test runs a table of shape pairs through ExpectContact, each pair in both orders, and
 * compares separation and normal. The second looks at the contact point, which the table leaves
 * out. Separation is the gap between the two surfaces and goes negative by the depth of overlap,
 * so one number covers both cases.
 */
#include "platform/physics/contact.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using platform::Contact;
using platform::FindContact;
using platform::WorldShape;

namespace {

// angleAxis takes radians, hence the conversion. The columns of the resulting matrix are the
// turned box axes, which is the form WorldShape::Box takes.
glm::mat3 TurnY(float degrees) {
    return glm::mat3_cast(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
}
glm::mat3 TurnZ(float degrees) {
    return glm::mat3_cast(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}

// Takes half extents: a half of 0.5 gives a cube with edges of 1. Without axes the box is aligned
// with the world.
WorldShape Cube(const glm::vec3& center, const glm::vec3& half, const glm::mat3& axes = glm::mat3(1.0f)) {
    return WorldShape::Box(center, axes, half);
}

struct ContactCase {
    const char* Name;
    WorldShape A, B;
    // Positive is a gap, negative an overlap. Unit spheres 3 apart give 3 - 2 = 1; at 1.5 apart
    // they give -0.5.
    float Separation;
    glm::vec3 Normal; // from B towards A
};

// Swapping the shapes must leave the separation alone and reverse the normal, since the normal
// points towards whichever shape was passed first. The table is therefore written for the order A,
// B, and flipped negates the normal here.
void ExpectContact(const ContactCase& c, const Contact& got, bool flipped) {
    SCOPED_TRACE(std::string(c.Name) + (flipped ? " (shapes swapped)" : ""));
    EXPECT_NEAR(got.Separation, c.Separation, 1e-4f);
    const glm::vec3 normal = flipped ? -c.Normal : c.Normal;
    EXPECT_NEAR(got.Normal.x, normal.x, 1e-4f);
    EXPECT_NEAR(got.Normal.y, normal.y, 1e-4f);
    EXPECT_NEAR(got.Normal.z, normal.z, 1e-4f);
}

} // namespace

TEST(Contacts, SeparationAndNormalForEveryShapePair) {
    const float r2 = std::sqrt(2.0f);
    // Box cases measure along the axis of least overlap. "Capsule core through a box" has its core
    // at y = 0.8 under a top face at 1, so leaving upwards takes 0.2 plus the radius 0.5, giving
    // -0.7. "Boxes side by side" overlap by 0.1 along x but 1.7 along y, so x wins. For the turned
    // box face, the sphere centre is 1.5 * r2 from the box centre along the diagonal, less the
    // half extent 1 and the radius 0.5.
    const ContactCase cases[] = {
        {"spheres apart",
         WorldShape::Sphere({3, 0, 0}, 1),
         WorldShape::Sphere({0, 0, 0}, 1),
         1.0f,
         {1, 0, 0}},
        {"spheres overlapping",
         WorldShape::Sphere({0, 1.5f, 0}, 1),
         WorldShape::Sphere({0, 0, 0}, 1),
         -0.5f,
         {0, 1, 0}},
        {"sphere above a box",
         WorldShape::Sphere({0, 1.2f, 0}, 0.5f),
         Cube({0, 0, 0}, glm::vec3(0.5f)),
         0.2f,
         {0, 1, 0}},
        {"sphere centre inside a flat box",
         WorldShape::Sphere({0.3f, 0.4f, 0}, 0.5f),
         Cube({0, 0, 0}, {2, 0.5f, 2}),
         -0.6f,
         {0, 1, 0}},
        {"sphere against a box edge", WorldShape::Sphere({1.3f, 1.3f, 0}, 0.5f),
         Cube({0, 0, 0}, glm::vec3(1)), 0.3f * r2 - 0.5f, glm::vec3(1, 1, 0) / r2},
        {"sphere against a turned box face", WorldShape::Sphere({1.5f, 0, 1.5f}, 0.5f),
         Cube({0, 0, 0}, glm::vec3(1), TurnY(45)), 1.5f * r2 - 1.0f - 0.5f, glm::vec3(1, 0, 1) / r2},
        {"capsule lying on a box",
         WorldShape::Capsule({-1, 0.9f, 0}, {1, 0.9f, 0}, 0.5f),
         Cube({0, 0, 0}, {2, 0.5f, 2}),
         -0.1f,
         {0, 1, 0}},
        {"capsule standing beside a box",
         WorldShape::Capsule({1.8f, -1, 0}, {1.8f, 1, 0}, 0.5f),
         Cube({0, 0, 0}, glm::vec3(1)),
         0.3f,
         {1, 0, 0}},
        {"capsule end near a box corner", WorldShape::Capsule({2, 2, 2}, {4, 4, 4}, 0.5f),
         Cube({0, 0, 0}, glm::vec3(1)), std::sqrt(3.0f) - 0.5f, glm::vec3(1) / std::sqrt(3.0f)},
        {"capsule core through a box",
         WorldShape::Capsule({-3, 0.8f, 0}, {3, 0.8f, 0}, 0.5f),
         Cube({0, 0, 0}, glm::vec3(1)),
         -0.7f,
         {0, 1, 0}},
        {"crossed capsules",
         WorldShape::Capsule({-2, 0.8f, 0}, {2, 0.8f, 0}, 0.5f),
         WorldShape::Capsule({0, 0, -2}, {0, 0, 2}, 0.5f),
         -0.2f,
         {0, 1, 0}},
        {"capsule and sphere",
         WorldShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
         WorldShape::Sphere({0, 2.4f, 0}, 1),
         -0.1f,
         {0, -1, 0}},
        {"turned box resting on a box",
         Cube({0.2f, 0.95f, 0.1f}, glm::vec3(0.5f), TurnY(45)),
         Cube({0, 0, 0}, {2, 0.5f, 2}),
         -0.05f,
         {0, 1, 0}},
        {"box corner above a box face",
         Cube({0, 0.5f + 0.5f * r2 + 0.1f, 0}, glm::vec3(0.5f), TurnZ(45)),
         Cube({0, 0, 0}, {2, 0.5f, 2}),
         0.1f,
         {0, 1, 0}},
        {"boxes side by side",
         Cube({1.9f, 0, 0}, glm::vec3(1)),
         Cube({0, 0.3f, 0}, glm::vec3(1)),
         -0.1f,
         {1, 0, 0}},
    };
    for (const ContactCase& c : cases) {
        ExpectContact(c, FindContact(c.A, c.B), false);
        ExpectContact(c, FindContact(c.B, c.A), true);
    }
}

TEST(Contacts, PointLiesWhereTheShapesMeet) {
    // A box resting on a wider one touches along its whole bottom face: the middle of it.
    const Contact resting = FindContact(Cube({3, 1, -2}, glm::vec3(0.5f)), Cube({0, 0, 0}, {5, 0.5f, 5}));
    // The bottom of the small box is at 1 - 0.5 = 0.5, level with the top of the wide one, so the
    // faces touch with no depth.
    EXPECT_NEAR(glm::distance(resting.Point, glm::vec3(3, 0.5f, -2)), 0.0f, 1e-4f);
    // Hanging half over the edge, it touches only where there is ground below.
    const Contact hanging = FindContact(Cube({5, 1, 0}, glm::vec3(0.5f)), Cube({0, 0, 0}, {5, 0.5f, 5}));
    // The upper box spans x from 4.5 to 5.5 while the ground ends at 5, so a point beyond 5 would
    // have nothing below it.
    EXPECT_LE(hanging.Point.x, 5.0f + 1e-4f);
    const Contact sphere =
        FindContact(WorldShape::Sphere({1.3f, 1.3f, 0}, 0.5f), Cube({0, 0, 0}, glm::vec3(1)));
    // The expected point is on the box edge itself. The sphere reaches past that edge, as its
    // centre is about 0.424 away and its radius is 0.5.
    EXPECT_NEAR(glm::distance(sphere.Point, glm::vec3(1, 1, 0)), 0.0f, 1e-4f);
}
