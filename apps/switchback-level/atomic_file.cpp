/*
 * Writes the text to a temporary file beside the target and then renames it over the target.
 * Permissions, flush and close all come before the rename, so the target's name is not given to a
 * file still being prepared. Once the temporary file exists, each failure path removes it.
 */
#include "switchback-level/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace switchback_level {

std::string ReplaceFileContents(const std::string& path, const std::string& text) {
    std::error_code error;
    // Resolves symbolic links first, because a rename onto a link would replace the link itself.
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    if (error)
        return "cannot resolve " + path + ": " + error.message();
    // The same folder keeps the rename within one file system; mkstemp fills in the X's in place.
    std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return "cannot make a temporary file next to " + target.string() + ": " + std::strerror(errno);
    const auto fail = [&](const char* what) {
        // The message is built first, since close and unlink can overwrite errno.
        const std::string why = std::string(what) + " " + temporary + ": " + std::strerror(errno);
        close(fd);
        unlink(temporary.c_str());
        return why;
    };
    // One write may take only part of the text, so the loop goes on from `done`.
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail("cannot write");
        }
        done += static_cast<std::size_t>(n);
    }
    struct stat original {};
    // mkstemp gives access to the owner alone, so an existing target's bits are copied over.
    if (stat(target.c_str(), &original) == 0 && fchmod(fd, original.st_mode & 07777) != 0)
        return fail("cannot set the permissions of");
    if (fsync(fd) != 0)
        return fail("cannot flush");
    if (close(fd) != 0) {
        const std::string why = "cannot close " + temporary + ": " + std::strerror(errno);
        unlink(temporary.c_str());
        return why;
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        const std::string why = "cannot replace " + target.string() + ": " + std::strerror(errno);
        unlink(temporary.c_str());
        return why;
    }
    return {};
}

} // namespace switchback_level
