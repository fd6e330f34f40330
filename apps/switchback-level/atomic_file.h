#pragma once
// Replaces files' contents all at once: the new text goes to a temporary file in the same folder,
// flushed to storage, which then takes the file's place, and the folder is flushed after the
// rename, so a reader, a crash or a power cut sees the old file or the new one, never half a file.
#include <optional>
#include <string>
#include <vector>

namespace switchback_level {

// The file keeps its permission bits; a symbolic link keeps pointing at the file it named, which is
// the one replaced. With `expected`, the file must still hold that text (as it was read before the
// edit), else nothing is written: another hand changed it meanwhile. Returns an empty string, or
// what went wrong (the file is then as it was).
std::string ReplaceFileContents(const std::string& path, const std::string& text,
                                const std::optional<std::string>& expected = std::nullopt);

// Several files replaced together: every text is written to its temporary first; only when all are
// written do the renames begin, in the order given (put the files that are referred to before the
// files that refer to them, so no moment has a reference to a file not there yet). A rename that
// fails puts back the files already replaced. Returns an empty string, or what went wrong, with
// every file as it was.
struct FileWrite {
    std::string Path;
    std::string Text;
};
std::string ReplaceFilesTogether(const std::vector<FileWrite>& writes);

} // namespace switchback_level
