#pragma once
// What a pointer event tells the behaviour it reaches.
#include <glm/glm.hpp>

namespace platform {

struct PointerEventData {
    int PointerId = 0;             // 0: the first touch, or the mouse
    glm::vec2 Position{0.0f};      // screen pixels from the top left
    glm::vec2 PressPosition{0.0f}; // where the press began
};

} // namespace platform
