#pragma once
// DataError: a data file that cannot be used. The message names the file, the JSON pointer of the
// offending value and what was expected, e.g.
//   scenes/game.scene.json: /objects/0/behaviours/1/fields/_targetFPS: expected an integer, found "sixty"
#include <stdexcept>
#include <string>

namespace platform {

class DataError : public std::runtime_error {
public:
    DataError(std::string file, std::string pointer, std::string problem);
    const std::string& File() const { return _file; }
    const std::string& Pointer() const { return _pointer; }
    const std::string& Problem() const { return _problem; }

private:
    std::string _file, _pointer, _problem;
};

// "/a/b" + "c~d" -> "/a/b/c~0d", escaped as JSON pointers require.
std::string JsonPointerChild(const std::string& parent, const std::string& token);
std::string JsonPointerChild(const std::string& parent, std::size_t index);

} // namespace platform
