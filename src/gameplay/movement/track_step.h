#pragma once
// One frame of straight movement along the track: only z changes.
#include "platform/core/transform.h"

namespace Modules::CT {

inline void StepAlongTrack(platform::Transform& transform, float speed, float deltaTime) {
    transform.SetPosition(transform.Position() + glm::vec3(0.0f, 0.0f, 1.0f) * speed * deltaTime);
}

} // namespace Modules::CT
