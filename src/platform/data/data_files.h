#pragma once
// Reading the game's data files. Paths that come from data are checked here: they must be relative,
// must not climb out of their folder, and are resolved below the data folder only.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace platform {

// A relative path inside its folder, normalised ("a/./b" -> "a/b"), or nullopt for an absolute
// path, one that climbs out ("../x", "a/../../x"), or an empty one.
std::optional<std::string> SafeRelativePath(std::string_view path);

// The whole file as bytes, or nullopt when it cannot be opened.
std::optional<std::string> ReadTextFile(const std::string& path);

// Reads and parses DataDir/relativePath; throws DataError naming the file on a missing file or bad JSON.
nlohmann::json ReadJsonFile(const std::string& dataDir, const std::string& relativePath);

// A short description of a JSON value for messages: `"sixty"`, `12`, `an object`, `a list`.
std::string DescribeJson(const nlohmann::json& value);

} // namespace platform
