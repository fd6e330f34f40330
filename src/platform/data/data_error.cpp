#include "platform/data/data_error.h"

namespace platform {

static std::string Compose(const std::string& file, const std::string& pointer, const std::string& problem) {
    return file + ": " + (pointer.empty() ? std::string("(top level)") : pointer) + ": " + problem;
}

DataError::DataError(std::string file, std::string pointer, std::string problem)
    : std::runtime_error(Compose(file, pointer, problem)), _file(std::move(file)),
      _pointer(std::move(pointer)), _problem(std::move(problem)) {
}

std::string JsonPointerChild(const std::string& parent, const std::string& token) {
    std::string out = parent + "/";
    for (char c : token) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string JsonPointerChild(const std::string& parent, std::size_t index) {
    return parent + "/" + std::to_string(index);
}

} // namespace platform
