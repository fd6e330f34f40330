#pragma once
// Where a camera is and which way it faces, and the small pieces of maths that virtual cameras and
// the brain share. Cameras look along their local +z with +y up, as every transform does.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

struct CameraPose {
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// The rotation whose forward is `forward` and whose up leans toward `up`; `fallback` when forward
// is zero. Looking straight along `up` picks the world's +z (or +x) to keep a defined roll.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up, const glm::quat& fallback);

// The share of the remaining gap to close in `deltaTime` when `dampingTime` is how long closing 99%
// of it takes; frame-rate independent. No damping (0 or less) closes it at once.
float DampFraction(float dampingTime, float deltaTime);

// 0 -> 0, 1 -> 1, slow at both ends.
float EaseInOut(float t);

} // namespace platform
