#include "platform/data/data_files.h"

#include "platform/data/data_error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {

std::optional<std::string> SafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\' ||
        path.find(':') != std::string_view::npos || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part == "..") {
            if (parts.empty())
                return std::nullopt;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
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

std::optional<std::string> ReadTextFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return std::nullopt;
    std::string text;
    char buffer[16384];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        text.append(buffer, n);
    std::fclose(f);
    return text;
}

nlohmann::json ReadJsonFile(const std::string& dataDir, const std::string& relativePath) {
    const std::string full = dataDir + "/" + relativePath;
    const std::optional<std::string> text = ReadTextFile(full);
    if (!text)
        throw DataError(relativePath, "", std::string("cannot open ") + full + ": " + std::strerror(errno));
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        throw DataError(relativePath, "", std::string("not valid JSON: ") + e.what());
    }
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
        if (text.size() > 40)
            text = text.substr(0, 37) + "...";
        return text;
    }
    }
}

} // namespace platform
