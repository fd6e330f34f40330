/*
 * Composes the text of a data error and spells JSON pointers. The message is rebuilt whole after
 * each added reference, so a pointer obtained earlier from what() must not be used after
 * AddReference.
 */
#include "platform/data/data_error.h"

namespace platform {

static std::string Place(const std::string& file, const std::string& pointer) {
    return file + ": " + (pointer.empty() ? std::string("(top level)") : pointer);
}

// The base class is initialised first, so it copies problem before the last initialiser moves it
// away.
DataError::DataError(std::string file, std::string pointer, std::string problem)
    : std::runtime_error(problem), _file(std::move(file)), _pointer(std::move(pointer)),
      _problem(std::move(problem)) {
    Compose();
}

void DataError::AddReference(std::string file, std::string pointer) {
    _reachedFrom.push_back({std::move(file), std::move(pointer)});
    Compose();
}

void DataError::Compose() {
    _message = Place(_file, _pointer) + ": " + _problem;
    for (std::size_t i = 0; i < _reachedFrom.size(); ++i)
        _message +=
            (i == 0 ? " (reached from " : ", from ") + _reachedFrom[i].File + " at " +
            (_reachedFrom[i].Pointer.empty() ? std::string("its top level") : _reachedFrom[i].Pointer);
    if (!_reachedFrom.empty())
        _message += ")";
}

std::string JsonPointerChild(const std::string& parent, const std::string& token) {
    std::string out = parent + "/";
    // One pass over the original characters, so the '~' of an inserted "~1" is not escaped again:
    // "a/b~c" becomes "a~1b~0c".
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
