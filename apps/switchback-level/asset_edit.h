#pragma once
// The frame of every command that changes one data asset file: read the file, load the asset as
// the game would (same types, same strict field reading), let the command change the loaded asset,
// and write back only the fields it changed, in place in the file's own text, all at once. When
// anything goes wrong the file is left byte for byte as it was.
#include "switchback-level/commands.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {
class DataAsset;
}

namespace switchback_level {

// Thrown by an edit that cannot do its work: exit 1, nothing written.
class CommandFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a command does to one asset file.
struct AssetEdit {
    std::string What;                // the command's name, for messages
    std::vector<std::string> Types;  // the asset types it works on
    std::vector<std::string> Fields; // the fields it may change; each is written back if it did
    bool ReuseEqualItems = false;    // a reordering: list items that did not change keep their text
    // Changes the loaded asset and returns one line for the designer (after the file's name);
    // throws CommandFailed when it cannot do its work.
    std::function<std::string(platform::DataAsset&)> Run;
};

int EditAssetFile(const std::string& file, const AssetEdit& edit, CommandIo& io);

} // namespace switchback_level
