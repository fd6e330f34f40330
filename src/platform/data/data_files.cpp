#include "platform/data/data_files.h"

#include "platform/data/data_error.h"
#include "platform/data/plain_json.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace platform {

namespace {

std::string PlaceAt(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        column = text[i] == '\n' ? 1 : column + 1;
        line += text[i] == '\n';
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// "line 3, column 7" of the first number in `text` written as `number`, for errors the JSON reader
// gives without a place.
std::string PlaceOfNumber(const std::string& text, const std::string& number) {
    if (number.empty())
        return "somewhere";
    for (std::size_t at = text.find(number); at != std::string::npos; at = text.find(number, at + 1)) {
        // A match counts only if its neighbours cannot belong to a longer number or a quoted text:
        // in a search for 1e400, the one inside 11e400 is passed over.
        const bool starts = at == 0 || std::strchr("-+.0123456789eE\"", text[at - 1]) == nullptr;
        const std::size_t end = at + number.size();
        const bool ends = end == text.size() || std::strchr("+-.0123456789eE\"", text[end]) == nullptr;
        if (!starts || !ends)
            continue;
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < at; ++i) {
            column = text[i] == '\n' ? 1 : column + 1;
            line += text[i] == '\n';
        }
        return "line " + std::to_string(line) + ", column " + std::to_string(column);
    }
    return "somewhere";
}

} // namespace

std::optional<std::string> SafeRelativePath(std::string_view path) {
    // A colon could name a Windows drive, a backslash is a separator there, and a NUL would cut
    // the path short once it is passed on as a C string.
    if (path.empty() || path.front() == '/' || path.front() == '\\' ||
        path.find(':') != std::string_view::npos || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // With <=, a trailing '/' yields one last empty part, which is dropped. After the final part
    // start is size + 1, which ends the loop.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        std::string_view part = path.substr(start, end - start);
        // Resolved on the text alone, without asking the file system: "a/b/../c" gives "a/c". With
        // no part left to remove, the path would leave its folder.
        if (part == "..") {
            if (parts.empty())
                return std::nullopt;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    // Paths such as "." or "a/.." come down to the folder itself, which is no file.
    if (parts.empty())
        return std::nullopt;
    std::string out;
    for (auto p : parts) {
        if (!out.empty())
            out += '/';
        out += p;
    }
    return out;
}

std::optional<std::string> ReadTextFile(const std::string& path, std::size_t limit) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return std::nullopt;
    std::string text;
    char buffer[16384];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) {
        if (n > limit - text.size()) {
            std::fclose(f);
            errno = EFBIG;
            return std::nullopt;
        }
        text.append(buffer, n);
    }
    const bool failed = std::ferror(f);
    const int error = errno;
    std::fclose(f);
    if (failed) {
        errno = error; // a folder, or a read error
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> ReadDataText(const std::string& dataDir, const std::string& relativePath,
                                        std::string& problem) {
    const std::string full = dataDir + "/" + relativePath;
    std::optional<std::string> text = ReadTextFile(full);
    if (!text)
        problem = errno == EFBIG ? full + " holds more than " + std::to_string(MAX_DATA_FILE_BYTES >> 20) +
                                       " MiB, the most a data file may"
                                 : "cannot open " + full + ": " + std::strerror(errno);
    return text;
}

void CheckDataText(std::string_view text, const std::string& file) {
    struct Frame {
        bool Object;
        std::unordered_set<std::string> Keys;
        std::string Key;       // of the member being read
        std::size_t Index = 0; // of the element being read
    };
    std::vector<Frame> open;
    const auto pointer = [&open] {
        std::string out;
        for (const Frame& frame : open)
            out = frame.Object ? JsonPointerChild(out, frame.Key) : JsonPointerChild(out, frame.Index);
        return out;
    };
    bool expectKey = false;
    for (std::size_t at = 0; at < text.size();) {
        switch (text[at]) {
        case '{':
        case '[':
            if (open.size() >= static_cast<std::size_t>(MAX_DATA_NESTING))
                throw DataError(file, pointer(),
                                "at " + PlaceAt(text, at) + ": values nest deeper than " +
                                    std::to_string(MAX_DATA_NESTING) + " levels");
            open.push_back({text[at] == '{', {}, {}, 0});
            expectKey = text[at] == '{';
            ++at;
            break;
        case '}':
        case ']':
            if (open.empty())
                return;
            open.pop_back();
            expectKey = false;
            ++at;
            break;
        case ',':
            if (open.empty())
                return;
            expectKey = open.back().Object;
            open.back().Index += !open.back().Object;
            ++at;
            break;
        case '"': {
            std::size_t end = at + 1;
            while (end < text.size() && text[end] != '"')
                end += text[end] == '\\' ? 2 : 1;
            if (end >= text.size())
                return; // the reader names the open text
            if (expectKey && !open.empty()) {
                const std::string_view raw = text.substr(at, end + 1 - at);
                std::string key;
                if (raw.find('\\') == std::string_view::npos) {
                    key = raw.substr(1, raw.size() - 2);
                } else {
                    const nlohmann::json decoded = nlohmann::json::parse(raw, nullptr, false);
                    if (!decoded.is_string())
                        return;
                    key = decoded.get<std::string>();
                }
                Frame& frame = open.back();
                frame.Key = key;
                if (!frame.Keys.insert(std::move(key)).second)
                    throw DataError(file, pointer(),
                                    "at " + PlaceAt(text, at) + ": the key \"" + frame.Key +
                                        "\" is given twice in one object");
                expectKey = false;
            }
            at = end + 1;
            break;
        }
        default:
            ++at;
        }
    }
}

nlohmann::json ReadJsonFile(const std::string& dataDir, const std::string& relativePath) {
    std::string problem;
    const std::optional<std::string> text = ReadDataText(dataDir, relativePath, problem);
    if (!text)
        throw DataError(relativePath, "", problem);
    return ParseDataFile(*text, relativePath);
}

nlohmann::json ParseDataFile(const std::string& text, const std::string& file) {
    // The quick reader takes what the shipped files hold, within the nesting limit; the library
    // reads the rest and names its mistakes.
    if (std::optional<nlohmann::json> plain = ParsePlainJson(text))
        return std::move(*plain);
    CheckDataText(text, file);
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw DataError(file, "", std::string("not valid JSON: ") + e.what());
    } catch (const nlohmann::json::out_of_range& e) {
        // The reader's one range error: a number beyond a double ("number overflow parsing '1e400'").
        const std::string what = e.what();
        const auto open = what.find('\''), close = what.rfind('\'');
        const std::string number =
            open != std::string::npos && close > open ? what.substr(open + 1, close - open - 1) : "";
        throw DataError(file, "",
                        "at " + PlaceOfNumber(text, number) + ": the number " + number +
                            " is too large (the largest is about 1.8e308)");
    } catch (const nlohmann::json::exception& e) {
        throw DataError(file, "", std::string("not valid JSON: ") + e.what());
    }
    return doc;
}

std::optional<float> FloatOf(const nlohmann::json& value) {
    if (!value.is_number())
        return std::nullopt;
    // The range is tested as a double because converting one that a float cannot hold is
    // undefined: 1e39 is refused, the largest float being about 3.4e38.
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(number);
}

std::string DescribeJson(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::object:
        return "an object";
    case nlohmann::json::value_t::array:
        return "a list";
    case nlohmann::json::value_t::null:
        return "null";
    default: {
        std::string text = value.dump();
        // A longer text is cut to 37 bytes plus three dots, 40 in all.
        if (text.size() > 40)
            text = text.substr(0, 37) + "...";
        return text;
    }
    }
}

} // namespace platform
