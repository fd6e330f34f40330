#pragma once
// FontAtlas: one TrueType font baked once into a single-channel texture of signed distance fields
// (printable ASCII and a few more glyphs), so a glyph baked at BAKE_SIZE stays sharp drawn at any
// size. Sizes and offsets below are in baked pixels, y up from the baseline; texture rows are
// stored top row first, and v counts rows from the first one.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

struct FontGlyph {
    glm::vec2 Offset{0.0f}; // from the pen on the baseline to the bitmap's bottom-left corner
    glm::vec2 Size{0.0f};   // bitmap size (zero for blanks such as the space)
    glm::vec4 Uv{0.0f};     // u0, v of the bitmap's bottom row, u1, v of its top row
    float Advance = 0.0f;
};

class FontAtlas {
public:
    static constexpr float BAKE_SIZE = 64.0f; // pixels per em
    static constexpr int SDF_PADDING = 8;     // baked pixels of field around each glyph
    static constexpr int EDGE_VALUE = 128;    // the texel value on a glyph's outline
    // Texel steps per baked pixel of distance: the field spans SDF_PADDING pixels either side.
    static constexpr float VALUE_PER_PIXEL = float(EDGE_VALUE) / float(SDF_PADDING);

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Reads a .ttf file (stdio) and bakes it; on failure the atlas is left as it was and `error`
    // says why.
    bool LoadFile(const std::string& path, std::string* error = nullptr);
    bool LoadMemory(std::vector<unsigned char> fontData, std::string* error = nullptr);
    // The same bake spread over several calls, for a start-up that gives each frame a little time:
    // Begin reads the font (false and `error` when it is unusable, the atlas left as it was); each
    // ContinueLoad bakes glyphs while `more()` holds, at least one, and returns true once the atlas
    // is complete.
    bool BeginLoadFile(const std::string& path, std::string* error = nullptr);
    bool BeginLoadMemory(std::vector<unsigned char> fontData, std::string* error = nullptr);
    bool ContinueLoad(const std::function<bool()>& more);
    bool Loading() const { return _pending != nullptr; }
    bool Loaded() const { return _width > 0; }
    const std::string& Source() const { return _source; }

    // The baked glyph, or nullptr when the font has none for that code point.
    const FontGlyph* Find(char32_t codepoint) const;
    // The baked glyph, '?' for one that is missing.
    const FontGlyph& Glyph(char32_t codepoint) const;
    // Extra advance between two glyphs (negative: closer).
    float Kerning(char32_t left, char32_t right) const;
    float Ascent() const { return _ascent; }   // above the baseline
    float Descent() const { return _descent; } // below it (negative)
    float LineGap() const { return _lineGap; }

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    // Changes whenever the atlas is baked again, so an uploaded copy knows when it is stale.
    uint32_t Revision() const { return _revision; }

    // The code points every atlas bakes.
    static std::vector<char32_t> BakedCodepoints();

private:
    struct Font;
    struct Pending;
    void Finish();
    std::unique_ptr<Font> _font;
    std::unique_ptr<Pending> _pending;
    std::unordered_map<char32_t, FontGlyph> _glyphs;
    float _ascent = 0.0f, _descent = 0.0f, _lineGap = 0.0f;
    int _width = 0, _height = 0;
    std::vector<uint8_t> _pixels;
    uint32_t _revision = 0;
    std::string _source;
};

} // namespace platform
