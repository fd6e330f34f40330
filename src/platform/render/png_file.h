#pragma once
// PNG files of RGBA pixels (top row first).
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// False with `error` set when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

} // namespace platform
