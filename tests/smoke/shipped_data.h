#pragma once
// Where the shipped data is (ctest sets SB_DATA_DIR) and a JSON reader for its files.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace smoke {

inline std::filesystem::path ShippedData() {
    const char* dir = std::getenv("SB_DATA_DIR");
    return dir ? dir : "data";
}

inline nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

} // namespace smoke
