/*
 * Holds the rotation, damping and easing maths that camera movement is built from, as functions
 * without state.
 */
#include "platform/camera/camera_pose.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float NEGLIGIBLE_RESIDUAL = 0.01f;
constexpr float MIN_LENGTH = 1e-6f;
} // namespace

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up, const glm::quat& fallback) {
    const float length = glm::length(forward);
    if (length < MIN_LENGTH)
        return fallback;
    const glm::vec3 f = forward / length;
    glm::vec3 right = glm::cross(up, f);
    // The cross product vanishes when forward is parallel to up, and normalizing it would give
    // NaN.
    if (glm::length(right) < MIN_LENGTH)
        right = glm::cross(std::abs(f.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0), f);
    right = glm::normalize(right);
    const glm::vec3 u = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, u, f)));
}

float DampFraction(float dampingTime, float deltaTime) {
    if (dampingTime <= 0.0f)
        return 1.0f;
    if (deltaTime <= 0.0f)
        return 0.0f;
    // With damping 0.3, a 0.15 s step closes 90%; two of them leave 0.1 * 0.1 = 1%, the same as
    // one 0.3 s step.
    return 1.0f - std::pow(NEGLIGIBLE_RESIDUAL, deltaTime / dampingTime);
}

float EaseInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

} // namespace platform
