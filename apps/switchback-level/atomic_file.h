#pragma once
// Replaces a file's contents all at once: the new text goes to a temporary file in the same folder,
// which then takes the file's place, so a reader (or a crash) never sees half a file.
#include <string>

namespace switchback_level {

// The file keeps its permission bits; a symbolic link keeps pointing at the file it named, which is
// the one replaced. Returns an empty string, or what went wrong (the file is then as it was).
std::string ReplaceFileContents(const std::string& path, const std::string& text);

} // namespace switchback_level
