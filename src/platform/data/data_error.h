#pragma once
// DataError: a data file that cannot be used. The message names the file, the JSON pointer of the
// offending value and what was expected, then the files whose references led there, nearest first:
//   scenes/game.scene.json: /objects/0/behaviours/1/fields/_targetFPS: expected an integer, found "sixty"
//   templates/screens/race.json: (top level): not valid JSON: ... (reached from
//   assets/ui/screens_collection.json at /fields/Screens/0/template, from scenes/game.scene.json at ...)
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// A place in a data file: the file, relative to the data folder, and a JSON pointer in it.
struct DataSite {
    std::string File;
    std::string Pointer;
};

class DataError : public std::runtime_error {
public:
    DataError(std::string file, std::string pointer, std::string problem);
    const char* what() const noexcept override { return _message.c_str(); }
    const std::string& File() const { return _file; }
    const std::string& Pointer() const { return _pointer; }
    const std::string& Problem() const { return _problem; }
    // The places that referenced the file in error, nearest first.
    const std::vector<DataSite>& ReachedFrom() const { return _reachedFrom; }
    // Adds the next place out: the one that referenced the last file of the chain.
    void AddReference(std::string file, std::string pointer);

private:
    void Compose();

    std::string _file, _pointer, _problem, _message;
    std::vector<DataSite> _reachedFrom;
};

// "/a/b" + "c~d" -> "/a/b/c~0d", escaped as JSON pointers require.
std::string JsonPointerChild(const std::string& parent, const std::string& token);
std::string JsonPointerChild(const std::string& parent, std::size_t index);

} // namespace platform
