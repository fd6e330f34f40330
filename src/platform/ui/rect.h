#pragma once
// Rect: an axis-aligned rectangle in screen pixels, origin at the bottom left, y up (the way the
// platform reports the safe area). Pointer input is top-left based: convert with FromTopLeft.
#include <glm/glm.hpp>

namespace platform {

struct Rect {
    float X = 0.0f, Y = 0.0f, Width = 0.0f, Height = 0.0f;

    glm::vec2 Min() const { return {X, Y}; }
    glm::vec2 Max() const { return {X + Width, Y + Height}; }
    glm::vec2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
    // Edges included, so a tap on a shared edge finds the topmost of the two.
    bool Contains(const glm::vec2& p) const {
        return p.x >= X && p.y >= Y && p.x <= X + Width && p.y <= Y + Height;
    }
    bool operator==(const Rect&) const = default;
};

} // namespace platform
