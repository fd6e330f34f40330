#pragma once
// Text as glyph quads: UTF-8 text laid out with a font atlas's metrics in a rectangle (screen
// pixels, y up), each line aligned left, centred or right, the block of lines centred vertically.
// Lines break only at '\n'. A text whose widest line is wider than its rectangle is drawn smaller,
// just enough to fit the rectangle's width, rather than spill over its neighbours or the screen's
// edge.
#include "platform/render/font_atlas.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

#include <cstddef>
#include <glm/glm.hpp>
#include <string_view>

namespace platform {

struct UiTextStyle {
    glm::vec2 PixelsPerEm{32.0f}; // x and y apart, so a squashed rectangle squashes its text
    TextAlignment Alignment = TextAlignment::Center;
    glm::vec4 Color{1.0f};
    bool ShrinkToFit = true;
    glm::vec4 OutlineColor{0.0f}; // clear: no outline
    float OutlineWidth = 0.0f;    // in ems
};

// The next code point of `text` from `at` (moved past it); U+FFFD for a malformed sequence.
char32_t NextCodepoint(std::string_view text, std::size_t& at);

// Appends a glyph quad for every visible character of `text`; glyphs entirely outside `visible`
// (the screen) are left out. Returns how many quads were added.
std::size_t AddText(const FontAtlas& font, std::string_view text, const Rect& area, const UiTextStyle& style,
                    const Rect& visible, UiDrawList& out, const Behaviour* source = nullptr);

// The width of the widest line and the height of the block of lines, in pixels at `pixelsPerEm`.
glm::vec2 MeasureText(const FontAtlas& font, std::string_view text, float pixelsPerEm);

} // namespace platform
