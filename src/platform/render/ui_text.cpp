#include "platform/render/ui_text.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

constexpr char32_t REPLACEMENT = U'\uFFFD';

// Text is a view into the caller's string, so a Line must not outlive it.
struct Line {
    std::string_view Text;
    float Width = 0.0f; // baked pixels
};

float LineWidth(const FontAtlas& font, std::string_view line) {
    float width = 0.0f;
    char32_t previous = 0;
    for (std::size_t at = 0; at < line.size();) {
        const char32_t c = NextCodepoint(line, at);
        // Zero stands for "no character yet", so the first glyph of a line gets no kerning.
        if (previous)
            width += font.Kerning(previous, c);
        width += font.Glyph(c).Advance;
        previous = c;
    }
    return width;
}

// Yields at least one line, even for empty text, so callers can subtract 1 from the count without
// wrapping. A trailing newline adds an empty last line: "a\n" gives "a" and "".
std::vector<Line> SplitLines(const FontAtlas& font, std::string_view text) {
    std::vector<Line> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line =
            text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        lines.push_back({line, LineWidth(font, line)});
        if (end == std::string_view::npos)
            return lines;
        start = end + 1;
    }
}

// `b` holds x, y, width and height; rectangles that merely touch at an edge do not overlap.
bool Overlaps(const Rect& a, const glm::vec4& b) {
    return b.x < a.X + a.Width && b.x + b.z > a.X && b.y < a.Y + a.Height && b.y + b.w > a.Y;
}

} // namespace

// `at` must be below text.size(), as the first byte is read unchecked. The lead byte gives the top
// bits and each following byte six more: E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
char32_t NextCodepoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned char>(text[i]);
    };
    const unsigned char lead = byte(at++);
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
    } else {
        return REPLACEMENT;
    }
    for (int i = 0; i < extra; ++i) {
        // The offending byte is not consumed, so the next call reads it as a lead byte and a
        // cut-off sequence does not swallow the character after it.
        if (at >= text.size() || (byte(at) & 0xC0) != 0x80)
            return REPLACEMENT;
        c = (c << 6) | (byte(at++) & 0x3F);
    }
    return c;
}

std::size_t AddText(const FontAtlas& font, std::string_view text, const Rect& area, const UiTextStyle& style,
                    const Rect& visible, UiDrawList& out, const Behaviour* source) {
    if (!font.Loaded() || text.empty())
        return 0;
    glm::vec2 scale = style.PixelsPerEm / FontAtlas::BAKE_SIZE;
    if (scale.x <= 0.0f || scale.y <= 0.0f)
        return 0;
    const std::vector<Line> lines = SplitLines(font, text);
    if (style.ShrinkToFit) {
        float widest = 0.0f;
        for (const Line& line : lines)
            widest = std::max(widest, line.Width * scale.x);
        if (widest > area.Width && area.Width > 0.0f)
            scale *= area.Width / widest;
    }
    const float lineHeight = (font.Ascent() - font.Descent() + font.LineGap()) * scale.y;
    const float blockHeight =
        (font.Ascent() - font.Descent()) * scale.y + lineHeight * static_cast<float>(lines.size() - 1);
    const float top = area.Y + 0.5f * area.Height + 0.5f * blockHeight;
    // Texel values to screen pixels of distance; the smaller scale keeps squashed text crisp.
    const float distanceScale = 255.0f / FontAtlas::VALUE_PER_PIXEL * std::min(scale.x, scale.y);
    const float edge = static_cast<float>(FontAtlas::EDGE_VALUE) / 255.0f;

    // The outline in screen pixels, kept within the distance the atlas holds around a glyph.
    const float outline = style.OutlineColor.a > 0.0f ? std::min(style.OutlineWidth * FontAtlas::BAKE_SIZE,
                                                                 0.9f * float(FontAtlas::SDF_PADDING)) *
                                                            std::min(scale.x, scale.y)
                                                      : 0.0f;
    std::size_t added = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float baseline = top - font.Ascent() * scale.y - lineHeight * static_cast<float>(i);
        const float width = lines[i].Width * scale.x;
        float pen = area.X;
        if (style.Alignment == TextAlignment::Center)
            pen = area.X + 0.5f * (area.Width - width);
        else if (style.Alignment == TextAlignment::Right)
            pen = area.X + area.Width - width;
        char32_t previous = 0;
        const std::string_view line = lines[i].Text;
        for (std::size_t at = 0; at < line.size();) {
            const char32_t c = NextCodepoint(line, at);
            if (previous)
                pen += font.Kerning(previous, c) * scale.x;
            previous = c;
            const FontGlyph& g = font.Glyph(c);
            const glm::vec4 rect(pen + g.Offset.x * scale.x, baseline + g.Offset.y * scale.y,
                                 g.Size.x * scale.x, g.Size.y * scale.y);
            pen += g.Advance * scale.x;
            if (g.Size.x <= 0.0f || !Overlaps(visible, rect))
                continue;
            UiQuad q;
            q.Shape = UiShape::Glyph;
            q.Rect = rect;
            q.Color = style.Color;
            q.P0 = g.Uv;
            q.P1 = {distanceScale, edge, outline, 0.0f};
            q.OutlineColor = style.OutlineColor;
            q.Source = source;
            out.Quads.push_back(q);
            ++added;
        }
    }
    return added;
}

// Empty text measures zero wide but one line high.
glm::vec2 MeasureText(const FontAtlas& font, std::string_view text, float pixelsPerEm) {
    if (!font.Loaded())
        return glm::vec2(0.0f);
    const float scale = pixelsPerEm / FontAtlas::BAKE_SIZE;
    const std::vector<Line> lines = SplitLines(font, text);
    float widest = 0.0f;
    for (const Line& line : lines)
        widest = std::max(widest, line.Width);
    const float lineHeight = font.Ascent() - font.Descent() + font.LineGap();
    const float height = font.Ascent() - font.Descent() + lineHeight * static_cast<float>(lines.size() - 1);
    return glm::vec2(widest, height) * scale;
}

} // namespace platform
