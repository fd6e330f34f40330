#pragma once
// Pictures for tests that look at what the game drew: a PNG read back into RGBA pixels, and a few
// ways of asking what is in a region of it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct Rgb {
    int R, G, B;
};

struct Picture {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Rgba; // top row first

    static std::optional<Picture> Load(const std::string& path);
    Rgb At(int x, int y) const;
    // The share (0..1) of the pixels in the region (fractions of the picture, from the top left)
    // for which `match` holds.
    double Share(const std::function<bool(Rgb)>& match, double left = 0, double top = 0, double right = 1,
                 double bottom = 1) const;
    // How many different colours the picture has, each channel rounded to 16 levels.
    std::size_t ColourCount() const;
    // The share of the most common of those colours.
    double LargestColourShare() const;
};

} // namespace testing_support
