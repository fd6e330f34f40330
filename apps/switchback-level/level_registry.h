#pragma once
// Where the game finds its levels: the catalogue's addresses (levels/NAME), the levels collection
// (catalogue mode) and the additive-scene list (scene mode), both in track order.
#include <map>
#include <string>
#include <vector>

namespace switchback_level {

constexpr const char* CATALOGUE_FILE = "catalogue.json";
constexpr const char* COLLECTION_FILE = "assets/levels/levels_collection.json";
constexpr const char* ADDITIVE_FILE = "assets/levels/additive_levels.json";

// The new texts of the three files (by path relative to the data folder) once `levels` are
// registered. With `exactly`, the lists hold those levels alone; otherwise the levels are added in
// name order among those already listed. A level already in place changes nothing.
std::map<std::string, std::string> RegisterLevels(const std::string& dataDir,
                                                  const std::vector<std::string>& levels, bool exactly);

std::string ReadText(const std::string& file); // throws platform::DataError when it cannot be read

} // namespace switchback_level
