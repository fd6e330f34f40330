#include "ui/entities/refusal_shake.h"

#include "platform/core/scene_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Modules::UICoreECS {

void RefusalShake::Advance(platform::Behaviour& control, float deltaTime) {
    if (_left <= 0.0f)
        return;
    _left = std::max(0.0f, _left - deltaTime);
    const float t = SECONDS - _left;
    const float x = _left > 0.0f
                        ? SWING * std::sin(t / SECONDS * 6.0f * std::numbers::pi_v<float>) * (_left / SECONDS)
                        : 0.0f;
    platform::Transform& transform = control.GetTransform();
    glm::vec3 at = transform.LocalPosition();
    at.x = x;
    transform.SetLocalPosition(at);
}

} // namespace Modules::UICoreECS
