#pragma once
// The build list: <data>/build.json names the scene files by build index, start scene first.
#include <string>
#include <vector>

namespace platform {

// The scene files, relative to the data folder; DataError for a missing, unreadable or bad list,
// an entry that would point outside the data folder, or a scene listed twice.
std::vector<std::string> ReadBuildList(const std::string& dataDir);

} // namespace platform
