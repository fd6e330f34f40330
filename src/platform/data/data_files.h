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

// How deep values may nest in a data file. A scene object takes two levels (itself and its list of
// children), so objects nest about half as deep; every platform's stack holds that, the browser's too.
inline constexpr int MAX_DATA_NESTING = 256;

// DataDir/relativePath as text, or nullopt with `problem` saying why it cannot be opened
// ("cannot open <path>: <reason>").
std::optional<std::string> ReadDataText(const std::string& dataDir, const std::string& relativePath,
                                        std::string& problem);

// Reads and parses DataDir/relativePath; throws DataError naming the file on a missing file, bad
// JSON (with its line and column), a number too large for a double, or values nested deeper than
// MAX_DATA_NESTING (with the JSON pointer where the limit is passed).
nlohmann::json ReadJsonFile(const std::string& dataDir, const std::string& relativePath);
// The same for a file's text already read: `file` names it in errors.
nlohmann::json ParseDataFile(const std::string& text, const std::string& file);

// The number as a float, or nullopt for what is not a number or lies beyond a float's range.
std::optional<float> FloatOf(const nlohmann::json& value);

// A short description of a JSON value for messages: `"sixty"`, `12`, `an object`, `a list`.
std::string DescribeJson(const nlohmann::json& value);

} // namespace platform
