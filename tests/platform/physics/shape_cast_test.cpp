/*
 * Checks CastSphere, which moves a sphere along a line until it touches one shape; a radius of 0
 * makes it a ray. A table gives hits with hand-worked distance, normal and point, and each is cast
 * again with a slightly short reach to show that it then misses. The second test collects the
 * misses: passing by, starting beyond the shape, and starting in contact with it.
 */
#include "platform/physics/shape_cast.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <limits>

using platform::CastResult;
using platform::CastSphere;
using platform::WorldShape;

namespace {

// An infinite reach, so that a miss comes from the geometry and not from the distance limit.
constexpr float FAR = std::numeric_limits<float>::infinity();
const glm::vec3 ALONG_Z(0, 0, 1);

glm::mat3 Turn(float degrees, const glm::vec3& axis) {
    return glm::mat3_cast(glm::angleAxis(glm::radians(degrees), axis));
}

struct CastCase {
    const char* Name;
    WorldShape Shape;
    glm::vec3 Origin;
    float Radius;
    // How far the sphere's centre travels before touching. Point is where the surfaces meet, one
    // radius further along the reversed normal.
    float Distance;
    glm::vec3 Normal;
    glm::vec3 Point;
};

} // namespace

TEST(ShapeCasts, DistanceNormalAndPointAlongZ) {
    const float r2 = std::sqrt(2.0f);
    const WorldShape cube = WorldShape::Box({0, 0, 10}, glm::mat3(1.0f), glm::vec3(1));
    const WorldShape turned = WorldShape::Box({0, 0, 10}, Turn(45, {0, 1, 0}), glm::vec3(1));
    const WorldShape tilted = WorldShape::Box({0, 0, 10}, Turn(30, {1, 0, 0}), glm::vec3(1));
    const WorldShape ball = WorldShape::Sphere({0, 0, 10}, 1);
    const WorldShape bar = WorldShape::Capsule({-1.5f, 0, 10}, {1.5f, 0, 10}, 0.5f);
    // The edge and corner are touched when the centre is exactly 1, the radius, away. At x = 1.5
    // the centre is 0.5 to the side of the edge, leaving sqrt(1 - 0.25) = 0.866 along z, so it
    // travels 9 - 0.866 = 8.134. At the corner it is 0.5 off on two axes, leaving sqrt(1 - 0.5) =
    // 0.707.
    const float edgeRise = std::sqrt(1.0f - 0.25f), cornerRise = std::sqrt(1.0f - 0.5f);
    const float tiltFace = 1.0f / std::cos(glm::radians(30.0f)); // the face plane's z offset from the centre
    const CastCase cases[] = {
        {"ray onto a box face", cube, {0.5f, 0.5f, 0}, 0, 9, {0, 0, -1}, {0.5f, 0.5f, 9}},
        {"sphere onto a box face", cube, {0.5f, 0.5f, 0}, 0.5f, 8.5f, {0, 0, -1}, {0.5f, 0.5f, 9}},
        {"sphere onto a box edge", cube, {1.5f, 0, 0}, 1, 9 - edgeRise, {0.5f, 0, -edgeRise}, {1, 0, 9}},
        {"sphere onto a box corner",
         cube,
         {1.5f, 1.5f, 0},
         1,
         9 - cornerRise,
         {0.5f, 0.5f, -cornerRise},
         {1, 1, 9}},
        {"ray onto a box turned about y",
         turned,
         {0.5f, 0, 0},
         0,
         10.5f - r2,
         glm::vec3(1, 0, -1) / r2,
         {0.5f, 0, 10.5f - r2}},
        {"sphere onto a box turned about y",
         turned,
         {0.5f, 0, 0},
         0.25f,
         10.5f - 1.25f * r2,
         glm::vec3(1, 0, -1) / r2,
         {0.5f - 0.25f / r2, 0, 10.5f - 1.25f * r2 + 0.25f / r2}},
        {"ray onto a box tilted about x",
         tilted,
         {0, 0, 0},
         0,
         10 - tiltFace,
         Turn(30, {1, 0, 0}) * glm::vec3(0, 0, -1),
         {0, 0, 10 - tiltFace}},
        {"ray onto a sphere", ball, {0, 0, 0}, 0, 9, {0, 0, -1}, {0, 0, 9}},
        {"sphere onto a sphere, off centre",
         ball,
         {0.9f, 0, 0},
         0.5f,
         10 - std::sqrt(1.5f * 1.5f - 0.81f),
         glm::normalize(glm::vec3(0.9f, 0, -std::sqrt(1.5f * 1.5f - 0.81f))),
         {}},
        {"ray onto a capsule side", bar, {1.2f, 0, 0}, 0, 9.5f, {0, 0, -1}, {1.2f, 0, 9.5f}},
        {"ray onto a capsule cap", bar, {1.8f, 0, 0}, 0, 9.6f, {0.6f, 0, -0.8f}, {1.8f, 0, 9.6f}},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CastResult hit;
        ASSERT_TRUE(CastSphere(c.Shape, c.Origin, ALONG_Z, c.Radius, FAR, hit));
        EXPECT_NEAR(hit.Distance, c.Distance, 1e-4f);
        EXPECT_NEAR(glm::distance(hit.Normal, glm::normalize(c.Normal)), 0.0f, 1e-4f);
        // A zero point marks a case that does not state one, as with the off-centre sphere. No
        // stated point is the origin, since the shapes lie around z = 10.
        if (c.Point != glm::vec3(0.0f)) {
            EXPECT_NEAR(glm::distance(hit.Point, c.Point), 0.0f, 1e-4f);
        }
        EXPECT_FALSE(CastSphere(c.Shape, c.Origin, ALONG_Z, c.Radius, c.Distance - 0.01f, hit))
            << "out of reach when the distance stops short";
    }
}

TEST(ShapeCasts, MissesWhatItPassesByStartsInOrLeavesBehind) {
    const WorldShape cube = WorldShape::Box({0, 0, 10}, glm::mat3(1.0f), glm::vec3(1));
    CastResult hit;
    // The corner is 0.6 away on both axes, 0.849 in a straight line, so a radius of 0.8 clears it.
    // At 0.5 on both axes the distance is 0.707 and it hits.
    EXPECT_FALSE(CastSphere(cube, {1.6f, 1.6f, 0}, ALONG_Z, 0.8f, FAR, hit)) << "clears the rounded corner";
    EXPECT_TRUE(CastSphere(cube, {1.5f, 1.5f, 0}, ALONG_Z, 0.8f, FAR, hit)) << "but not a little further in";
    EXPECT_FALSE(CastSphere(cube, {0, 0, 12}, ALONG_Z, 0.5f, FAR, hit)) << "behind the cast";
    EXPECT_FALSE(CastSphere(cube, {0, 0, 10}, ALONG_Z, 0, FAR, hit)) << "a ray starting inside";
    // The sphere reaches z = 9.1, already 0.1 inside the face at 9, and contact at the start does
    // not count as a hit.
    EXPECT_FALSE(CastSphere(cube, {0, 0, 8.5f}, ALONG_Z, 0.6f, FAR, hit)) << "a sphere already touching";
    EXPECT_FALSE(CastSphere(cube, {1.5f, 1.5f, 9}, ALONG_Z, 0.8f, FAR, hit))
        << "overlapping the rounded corner";
    const WorldShape bar = WorldShape::Capsule({-1.5f, 0, 10}, {1.5f, 0, 10}, 0.5f);
    // The core ends at x = 1.5 and the cap adds 0.5, so the bar stops at 2.
    EXPECT_FALSE(CastSphere(bar, {2.05f, 0, 0}, ALONG_Z, 0, FAR, hit)) << "past the cap";
    EXPECT_FALSE(CastSphere(bar, {0, 0, 10.2f}, ALONG_Z, 0, FAR, hit)) << "starting inside";
}
