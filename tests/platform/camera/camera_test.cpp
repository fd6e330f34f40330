/*
 * Checks how a camera turns pixels into world rays and back, and which camera the registry treats
 * as main. Rays, screen points and the view and projection matrices are compared with one another,
 * so a change to one convention has to be made in the others too. Screen sizes are passed in with
 * every call, so no window is needed. The main camera depends on the order of enabling, which the
 * last test walks through.
 */
#include "common/headless_engine.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_registry.h"
#include "platform/core/scene_object.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <stdexcept>

using testing_support::HeadlessEngine;

namespace {

// A 4:3 screen, so width and height cannot be swapped unnoticed.
constexpr float W = 800.0f, H = 600.0f;

// The camera belongs to an object made by the engine, so the reference is good only while that
// object lives. The default rotation is the identity, with w given first.
platform::Camera& MakeCamera(HeadlessEngine& engine, const char* name, const glm::vec3& position,
                             const glm::quat& rotation = glm::quat(1, 0, 0, 0), bool main = true) {
    platform::SceneObject& o = engine->CreateObject(name);
    o.GetTransform().SetPosition(position);
    o.GetTransform().SetRotation(rotation);
    auto& camera = o.AddBehaviour<platform::Camera>();
    camera.SetMain(main);
    return camera;
}

float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
    // Rounding can push the dot product of two equal directions slightly past 1, where acos
    // returns NaN, hence the clamp. Neither vector may be zero.
    return glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

} // namespace

TEST(Camera, ScreenCentreRayStartsOnTheNearPlaneAndLooksForward) {
    HeadlessEngine engine;
    const glm::quat yaw = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    platform::Camera& camera = MakeCamera(engine, "cam", {1, 2, 3}, yaw);
    camera.SetNearClipPlane(0.5f);
    const platform::Ray ray = camera.ScreenPointToRay(W / 2, H / 2, W, H);
    const glm::vec3 forward = yaw * glm::vec3(0, 0, 1); // +x
    EXPECT_NEAR(glm::length(ray.Direction - forward), 0.0f, 1e-5f);
    // The ray begins on the near plane and not at the eye: half a unit along +x from (1, 2, 3) is
    // (1.5, 2, 3).
    EXPECT_NEAR(glm::length(ray.Origin - (glm::vec3(1, 2, 3) + forward * 0.5f)), 0.0f, 1e-5f);
}

TEST(Camera, ScreenEdgesMeetTheFieldOfViewWithTopLeftPixels) {
    HeadlessEngine engine;
    platform::Camera& camera = MakeCamera(engine, "cam", {0, 0, 0});
    camera.SetFieldOfView(60.0f);
    const glm::vec3 top = camera.ScreenPointToRay(W / 2, 0, W, H).Direction;
    const glm::vec3 bottom = camera.ScreenPointToRay(W / 2, H, W, H).Direction;
    const glm::vec3 left = camera.ScreenPointToRay(0, H / 2, W, H).Direction;
    EXPECT_GT(top.y, 0.0f) << "pixel rows count down from the top";
    EXPECT_LT(bottom.y, 0.0f);
    EXPECT_LT(left.x, 0.0f);
    // The field of view is the full vertical angle, so the top row is 30 degrees from the centre
    // at a setting of 60.
    EXPECT_NEAR(AngleBetween(top, {0, 0, 1}), 30.0f, 1e-3f);
    // The sideways angle follows from the aspect ratio: tan 30 is 0.577, times 800 / 600 is 0.770,
    // which is about 37.6 degrees.
    const float halfWidth = glm::degrees(std::atan(std::tan(glm::radians(30.0f)) * W / H));
    EXPECT_NEAR(AngleBetween(left, {0, 0, 1}), halfWidth, 1e-3f);
}

TEST(Camera, RaysAndScreenPointsAgreeWithTheMatrices) {
    HeadlessEngine engine;
    // The pitch is applied first and then the yaw. A tilted pose away from the origin makes the
    // check depend on the whole view matrix.
    const glm::quat pose = glm::angleAxis(glm::radians(-20.0f), glm::vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(15.0f), glm::vec3(1, 0, 0));
    platform::Camera& camera = MakeCamera(engine, "cam", {4, 6, -10}, pose);
    camera.SetFieldOfView(50.0f);
    const glm::mat4 clip = camera.ProjectionMatrix(W / H) * camera.ViewMatrix();
    const struct {
        // The last case lies outside the screen on two sides, so pixels must not be clamped to the
        // screen in either direction.
        float X, Y, Distance;
    } cases[] = {{400, 300, 5}, {0, 0, 12}, {800, 600, 3}, {123, 456, 40}, {-100, 700, 8}};
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
        const glm::vec3 world = camera.ScreenPointToRay(c.X, c.Y, W, H).GetPoint(c.Distance);
        const glm::vec3 screen = camera.WorldToScreenPoint(world, W, H);
        EXPECT_NEAR(screen.x, c.X, 1e-2f);
        EXPECT_NEAR(screen.y, c.Y, 1e-2f);
        const glm::vec4 p = clip * glm::vec4(world, 1.0f);
        // Clip space runs from -1 to 1 with y up, while pixels start at the top left, so y is
        // flipped. Pixel (0, 0) matches x = -1, y = 1.
        EXPECT_NEAR((p.x / p.w + 1.0f) * 0.5f * W, c.X, 1e-2f) << "the projection frames what the rays see";
        EXPECT_NEAR((1.0f - p.y / p.w) * 0.5f * H, c.Y, 1e-2f);
        // A point behind the camera has a negative w and could still divide to a plausible pixel,
        // so the sign is checked as well.
        EXPECT_GT(p.w, 0.0f);
    }
    EXPECT_LT(camera.WorldToScreenPoint({4, 6, -20}, W, H).z, 0.0f) << "behind the camera";
}

TEST(Camera, AnEmptyScreenIsRefused) {
    HeadlessEngine engine;
    platform::Camera& camera = MakeCamera(engine, "cam", {0, 0, 0});
    EXPECT_THROW(camera.ScreenPointToRay(1, 1, 0, 600), std::invalid_argument);
    EXPECT_THROW(camera.WorldToScreenPoint({0, 0, 1}, 800, -1), std::invalid_argument);
}

TEST(Camera, MainIsTheFirstEnabledCameraMarkedMain) {
    HeadlessEngine engine;
    platform::CameraRegistry& cameras = engine->Cameras();
    // With no cameras the registry answers null and does not throw.
    EXPECT_EQ(cameras.Main(), nullptr);
    platform::Camera& overlay = MakeCamera(engine, "overlay", {0, 0, 0}, glm::quat(1, 0, 0, 0), false);
    platform::Camera& first = MakeCamera(engine, "first", {0, 0, 0});
    platform::Camera& second = MakeCamera(engine, "second", {0, 0, 0});
    EXPECT_EQ(cameras.Main(), &first);
    // The registry counts enabled cameras whether or not they are marked main, so the overlay is
    // included.
    EXPECT_EQ(cameras.Cameras().size(), 3u);

    first.SetEnabled(false);
    EXPECT_EQ(cameras.Main(), &second);
    first.SetEnabled(true);
    EXPECT_EQ(cameras.Main(), &second) << "re-enabled cameras queue behind those already on";
    // Switching off the whole object takes its camera out of the running, just as disabling the
    // camera does.
    second.Owner().SetActive(false);
    EXPECT_EQ(cameras.Main(), &first);
    engine->Destroy(first.Owner());
    // The destroyed camera leaves when the frame ends, so a step is needed before Main is asked
    // again.
    engine.Steps(1);
    EXPECT_EQ(cameras.Main(), nullptr);
    // The overlay has been enabled all along, so marking it is enough and no step is needed.
    overlay.SetMain(true);
    EXPECT_EQ(cameras.Main(), &overlay);
}
