/*
 * Writes a picture through stb_image_write, whose implementation is compiled here with static
 * functions.
 */
#include "platform/render/png_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace platform {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
    // Four bytes a pixel: 2 by 2 needs at least 16. Counting in size_t keeps large pictures from
    // overflowing int.
    if (width <= 0 || height <= 0 || rgba.size() < std::size_t(width) * std::size_t(height) * 4) {
        error = "no picture to write";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

} // namespace platform
