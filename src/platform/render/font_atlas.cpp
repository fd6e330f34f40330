#include "platform/render/font_atlas.h"

#include <algorithm>
#include <cstdio>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace platform {

// Info points into Data, so the two live and die together; Data must not be resized after
// stbtt_InitFont.
struct FontAtlas::Font {
    std::vector<unsigned char> Data; // stb reads the font from here for as long as it is used
    stbtt_fontinfo Info{};
    float Scale = 1.0f; // baked pixels per font unit
};

namespace {

constexpr int ATLAS_WIDTH = 1024;
constexpr int GAP = 1; // texels between glyphs, so filtering never reaches a neighbour

struct Baked {
    char32_t Codepoint;
    int Width, Height, XOff, YOff;
    unsigned char* Bitmap;
    float Advance;
};

} // namespace

// A bake under way: the font read, the glyphs baked so far.
struct FontAtlas::Pending {
    std::unique_ptr<Font> Face;
    std::string Source;
    std::vector<char32_t> Codepoints;
    std::size_t Next = 0;
    std::vector<Baked> Glyphs;
    ~Pending() {
        for (Baked& b : Glyphs)
            if (b.Bitmap)
                stbtt_FreeSDF(b.Bitmap, nullptr);
    }
};

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;
std::vector<char32_t> FontAtlas::BakedCodepoints() {
    std::vector<char32_t> codepoints;
    for (char32_t c = 32; c <= 126; ++c)
        codepoints.push_back(c);
    // A few beyond ASCII that game texts reach for: multiplication sign, degree, middle dot,
    // typographic apostrophe and quotes, bullet, ellipsis.
    for (char32_t c :
         {U'\u00D7', U'\u00B0', U'\u00B7', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2026'})
        codepoints.push_back(c);
    return codepoints;
}

bool FontAtlas::LoadFile(const std::string& path, std::string* error) {
    if (!BeginLoadFile(path, error))
        return false;
    ContinueLoad([] { return true; });
    return true;
}

bool FontAtlas::BeginLoadFile(const std::string& path, std::string* error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        if (error)
            *error = "cannot open '" + path + "'";
        return false;
    }
    std::vector<unsigned char> data;
    unsigned char chunk[16384];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        data.insert(data.end(), chunk, chunk + n);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        if (error)
            *error = "cannot read '" + path + "'";
        return false;
    }
    std::string why;
    if (!BeginLoadMemory(std::move(data), &why)) {
        if (error)
            *error = "'" + path + "': " + why;
        return false;
    }
    _pending->Source = path;
    return true;
}

bool FontAtlas::LoadMemory(std::vector<unsigned char> fontData, std::string* error) {
    if (!BeginLoadMemory(std::move(fontData), error))
        return false;
    ContinueLoad([] { return true; });
    return true;
}

bool FontAtlas::BeginLoadMemory(std::vector<unsigned char> fontData, std::string* error) {
    auto font = std::make_unique<Font>();
    font->Data = std::move(fontData);
    const int offset = font->Data.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->Data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->Info, font->Data.data(), offset)) {
        if (error)
            *error = "not a TrueType font";
        return false;
    }
    const stbtt_fontinfo& info = font->Info;
    font->Scale = stbtt_ScaleForMappingEmToPixels(&info, BAKE_SIZE);
    if (stbtt_FindGlyphIndex(&info, '?') == 0) {
        if (error)
            *error = "the font has no Latin glyphs";
        return false;
    }

    auto pending = std::make_unique<Pending>();
    pending->Face = std::move(font);
    pending->Source = "(memory)";
    pending->Codepoints = BakedCodepoints();
    _pending = std::move(pending);
    return true;
}

bool FontAtlas::ContinueLoad(const std::function<bool()>& more) {
    if (!_pending)
        return true;
    Pending& p = *_pending;
    const stbtt_fontinfo& info = p.Face->Info;
    do {
        if (p.Next == p.Codepoints.size()) {
            Finish();
            return true;
        }
        const char32_t c = p.Codepoints[p.Next++];
        if (stbtt_FindGlyphIndex(&info, static_cast<int>(c)) == 0)
            continue;
        Baked b{c, 0, 0, 0, 0, nullptr, 0.0f};
        b.Bitmap = stbtt_GetCodepointSDF(&info, p.Face->Scale, static_cast<int>(c), SDF_PADDING,
                                         static_cast<unsigned char>(EDGE_VALUE), VALUE_PER_PIXEL, &b.Width,
                                         &b.Height, &b.XOff, &b.YOff);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, static_cast<int>(c), &advance, &bearing);
        b.Advance = static_cast<float>(advance) * p.Face->Scale;
        p.Glyphs.push_back(b);
    } while (more());
    return false;
}

// Packs the baked glyphs into the texture and makes the atlas this bake's.
void FontAtlas::Finish() {
    std::unique_ptr<Pending> pending = std::move(_pending);
    std::vector<Baked>& baked = pending->Glyphs;
    std::unique_ptr<Font> font = std::move(pending->Face);
    const stbtt_fontinfo& info = font->Info;
    // Shelves, tallest glyphs first, so rows waste little height.
    std::vector<std::size_t> order(baked.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return baked[a].Height > baked[b].Height; });
    std::vector<glm::ivec2> at(baked.size());
    int x = GAP, y = GAP, shelf = 0;
    for (std::size_t i : order) {
        const Baked& b = baked[i];
        if (!b.Bitmap)
            continue;
        if (x + b.Width + GAP > ATLAS_WIDTH) {
            x = GAP;
            y += shelf + GAP;
            shelf = 0;
        }
        at[i] = {x, y};
        x += b.Width + GAP;
        shelf = std::max(shelf, b.Height);
    }
    const int height = std::max(1, y + shelf + GAP);

    std::vector<uint8_t> pixels(static_cast<std::size_t>(ATLAS_WIDTH) * height, 0);
    std::unordered_map<char32_t, FontGlyph> glyphs;
    for (std::size_t i = 0; i < baked.size(); ++i) {
        Baked& b = baked[i];
        FontGlyph g;
        g.Advance = b.Advance;
        if (b.Bitmap) {
            for (int row = 0; row < b.Height; ++row)
                std::copy_n(b.Bitmap + static_cast<std::size_t>(row) * b.Width, b.Width,
                            pixels.begin() +
                                static_cast<std::ptrdiff_t>((at[i].y + row) * ATLAS_WIDTH + at[i].x));
            stbtt_FreeSDF(b.Bitmap, nullptr);
            b.Bitmap = nullptr;
            g.Size = {static_cast<float>(b.Width), static_cast<float>(b.Height)};
            // stb measures the bitmap's top-left corner from the pen, y down.
            g.Offset = {static_cast<float>(b.XOff), -static_cast<float>(b.YOff + b.Height)};
            const float w = ATLAS_WIDTH, h = static_cast<float>(height);
            g.Uv = {at[i].x / w, (at[i].y + b.Height) / h, (at[i].x + b.Width) / w, at[i].y / h};
        }
        glyphs[b.Codepoint] = g;
    }

    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    _ascent = static_cast<float>(ascent) * font->Scale;
    _descent = static_cast<float>(descent) * font->Scale;
    _lineGap = static_cast<float>(lineGap) * font->Scale;
    _font = std::move(font);
    _glyphs = std::move(glyphs);
    _pixels = std::move(pixels);
    _width = ATLAS_WIDTH;
    _height = height;
    _source = pending->Source;
    ++_revision;
}

const FontGlyph* FontAtlas::Find(char32_t codepoint) const {
    const auto it = _glyphs.find(codepoint);
    return it == _glyphs.end() ? nullptr : &it->second;
}

const FontGlyph& FontAtlas::Glyph(char32_t codepoint) const {
    // Returned when nothing is loaded; static, so the reference outlives the call.
    static const FontGlyph none;
    if (const FontGlyph* g = Find(codepoint))
        return *g;
    const FontGlyph* fallback = Find(U'?');
    return fallback ? *fallback : none;
}

float FontAtlas::Kerning(char32_t left, char32_t right) const {
    if (!_font)
        return 0.0f;
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&_font->Info, static_cast<int>(left), static_cast<int>(right))) *
           _font->Scale;
}

} // namespace platform
