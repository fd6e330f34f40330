/*
 * Decodes a PNG into RGBA bytes and answers questions about its colours by visiting pixels one at
 * a time. Share tests a region with a caller's predicate, while the two colour measures share one
 * coarse histogram, rebuilt on each call.
 */
#include "common/picture.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <algorithm>
#include <stb/stb_image.h>
#include <unordered_map>

namespace testing_support {

std::optional<Picture> Picture::Load(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The final 4 forces four bytes per pixel whatever the file holds, which At relies on for its
    // indexing.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data)
        return std::nullopt;
    Picture p;
    p.Width = w;
    p.Height = h;
    p.Rgba.assign(data, data + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(data);
    return p;
}

Rgb Picture::At(int x, int y) const {
    const uint8_t* p = &Rgba[(std::size_t(y) * std::size_t(Width) + std::size_t(x)) * 4];
    return {p[0], p[1], p[2]};
}

double Picture::Share(const std::function<bool(Rgb)>& match, double left, double top, double right,
                      double bottom) const {
    // Edges are cut down to whole pixels and the far ones are excluded: width 5 with right 0.5
    // covers columns 0 and 1.
    const int x0 = int(left * Width), x1 = int(right * Width), y0 = int(top * Height),
              y1 = int(bottom * Height);
    std::size_t hits = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            hits += match(At(x, y));
            ++all;
        }
    return all ? double(hits) / double(all) : 0.0;
}

namespace {

std::unordered_map<int, std::size_t> Histogram(const Picture& p) {
    std::unordered_map<int, std::size_t> counts;
    for (int y = 0; y < p.Height; ++y)
        for (int x = 0; x < p.Width; ++x) {
            const Rgb c = p.At(x, y);
            // Four bits per channel form the key: (200, 100, 50) becomes 12, 6, 3, or 0xC63.
            ++counts[(c.R >> 4) << 8 | (c.G >> 4) << 4 | (c.B >> 4)];
        }
    return counts;
}

} // namespace

std::size_t Picture::ColourCount() const {
    return Histogram(*this).size();
}

double Picture::LargestColourShare() const {
    std::size_t largest = 0;
    for (const auto& [colour, n] : Histogram(*this))
        largest = std::max(largest, n);
    return Width && Height ? double(largest) / double(Width * Height) : 0.0;
}

} // namespace testing_support
