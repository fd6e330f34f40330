#pragma once
// UiDrawList: the laid-out UI of a frame as quads, in drawing order (canvas order, then scene
// order), in screen pixels from the bottom left.
#include <glm/glm.hpp>
#include <vector>

namespace platform {

struct UiQuad {
    glm::vec4 Rect{0.0f}; // x, y, width, height
    glm::vec4 Color{1.0f};
    float CornerRadius = 0.0f;
};

struct UiDrawList {
    std::vector<UiQuad> Quads;
    void Clear() { Quads.clear(); }
};

} // namespace platform
