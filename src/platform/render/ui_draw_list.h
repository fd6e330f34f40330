#pragma once
// UiDrawList: the laid-out UI of a frame as shape quads in drawing order (canvas order, then each
// canvas's graphics depth first, parents before children), in screen pixels from the bottom left.
// Every quad is an instance of one shader that draws its kind as a signed distance field with an
// edge about a pixel wide, so a whole list goes to the GPU as one instanced draw.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace platform {

class Behaviour;
class FontAtlas;

enum class UiShape : uint8_t {
    // The quad's rectangle with rounded corners: P0.x corner radius, P0.y outline width (drawn
    // inside the edge, in OutlineColor; the fill may be clear to draw the outline alone).
    RoundedRect = 0,
    // The largest circle centred in the rectangle: P0.x ring thickness (0: a filled disc).
    Circle = 1,
    // A thick line from P0.xy to P0.zw with round caps, P1.x thick; the rectangle bounds it.
    Segment = 2,
    // Corners P0.xy, P0.zw and P1.xy; the rectangle bounds it.
    Triangle = 3,
    // A glyph of the font atlas: the rectangle shows the atlas area P0 (u0, v at the rectangle's
    // bottom, u1, v at its top); P1.x turns the atlas's distance values into screen pixels and
    // P1.y is the value on the glyph's edge; P1.z, the width in pixels of an outline in
    // OutlineColor around it (0: none).
    Glyph = 4,
};
constexpr int UI_SHAPE_COUNT = 5;

struct UiQuad {
    UiShape Shape = UiShape::RoundedRect;
    glm::vec4 Rect{0.0f};  // x, y, width, height: the area the shape lies in
    glm::vec4 Color{1.0f}; // straight (not premultiplied) alpha
    glm::vec4 P0{0.0f};    // per shape, see UiShape
    glm::vec4 P1{0.0f};
    glm::vec4 OutlineColor{0.0f};
    // The graphic (or slider) that made the quad, for tests and debugging; never dereferenced.
    const Behaviour* Source = nullptr;

    static UiQuad RoundedRect(const glm::vec4& rect, const glm::vec4& color, float radius,
                              float outlineWidth = 0.0f, const glm::vec4& outlineColor = glm::vec4(0.0f));
    static UiQuad Circle(const glm::vec2& centre, float radius, const glm::vec4& color,
                         float ringThickness = 0.0f);
    static UiQuad Segment(const glm::vec2& from, const glm::vec2& to, float thickness,
                          const glm::vec4& color);
    static UiQuad Triangle(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c,
                           const glm::vec4& color);
};

struct UiDrawList {
    int Width = 0; // the screen the list was laid out for, pixels
    int Height = 0;
    std::vector<UiQuad> Quads;
    // The atlas the glyph quads sample (owned by the UI builder); nullptr when no font is loaded.
    const FontAtlas* Font = nullptr;

    void Clear() {
        Quads.clear();
        Font = nullptr;
    }
};

inline UiQuad UiQuad::RoundedRect(const glm::vec4& rect, const glm::vec4& color, float radius,
                                  float outlineWidth, const glm::vec4& outlineColor) {
    UiQuad q;
    q.Shape = UiShape::RoundedRect;
    q.Rect = rect;
    q.Color = color;
    q.P0 = {radius, outlineWidth, 0.0f, 0.0f};
    q.OutlineColor = outlineColor;
    return q;
}

inline UiQuad UiQuad::Circle(const glm::vec2& centre, float radius, const glm::vec4& color,
                             float ringThickness) {
    UiQuad q;
    q.Shape = UiShape::Circle;
    q.Rect = {centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius};
    q.Color = color;
    q.P0 = {ringThickness, 0.0f, 0.0f, 0.0f};
    return q;
}

inline UiQuad UiQuad::Segment(const glm::vec2& from, const glm::vec2& to, float thickness,
                              const glm::vec4& color) {
    UiQuad q;
    q.Shape = UiShape::Segment;
    const float h = 0.5f * thickness;
    const glm::vec2 lo = glm::min(from, to) - h;
    const glm::vec2 hi = glm::max(from, to) + h;
    q.Rect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    q.Color = color;
    q.P0 = {from.x, from.y, to.x, to.y};
    q.P1 = {thickness, 0.0f, 0.0f, 0.0f};
    return q;
}

inline UiQuad UiQuad::Triangle(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c,
                               const glm::vec4& color) {
    UiQuad q;
    q.Shape = UiShape::Triangle;
    const glm::vec2 lo = glm::min(a, glm::min(b, c));
    const glm::vec2 hi = glm::max(a, glm::max(b, c));
    q.Rect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    q.Color = color;
    q.P0 = {a.x, a.y, b.x, b.y};
    q.P1 = {c.x, c.y, 0.0f, 0.0f};
    return q;
}

} // namespace platform
