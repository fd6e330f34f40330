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

// The most a data file may hold; a larger one (or an endless one, a device) is refused unread.
inline constexpr std::size_t MAX_DATA_FILE_BYTES = 16u << 20;

// The whole file as bytes, or nullopt when it cannot be opened or holds more than `limit` bytes
// (errno is then EFBIG).
std::optional<std::string> ReadTextFile(const std::string& path, std::size_t limit = MAX_DATA_FILE_BYTES);

// How deep values may nest in a data file. A scene object takes two levels (itself and its list of
// children), so objects nest about half as deep; every platform's stack holds that, the browser's too.
inline constexpr int MAX_DATA_NESTING = 256;

// DataDir/relativePath as text, or nullopt with `problem` saying why it cannot be opened
// ("cannot open <path>: <reason>").
std::optional<std::string> ReadDataText(const std::string& dataDir, const std::string& relativePath,
                                        std::string& problem);

// Throws DataError naming `file` for a key given twice in one object, or values nested deeper than
// MAX_DATA_NESTING, with the JSON pointer and the line and column. Walks the text without
// recursion, so it may run before a reader that recurses; other mistakes are left to the reader.
void CheckDataText(std::string_view text, const std::string& file);

// Reads and parses DataDir/relativePath; throws DataError naming the file on a missing file, one
// larger than MAX_DATA_FILE_BYTES, bad JSON (with its line and column), a number too large for a
// double, and what CheckDataText refuses.
nlohmann::json ReadJsonFile(const std::string& dataDir, const std::string& relativePath);
// The same for a file's text already read: `file` names it in errors.
nlohmann::json ParseDataFile(const std::string& text, const std::string& file);

// The number as a float, or nullopt for what is not a number or lies beyond a float's range.
std::optional<float> FloatOf(const nlohmann::json& value);

// A short description of a JSON value for messages: `"sixty"`, `12`, `an object`, `a list`.
std::string DescribeJson(const nlohmann::json& value);

} // namespace platform
