#include "switchback-level/atomic_file.h"

#include "platform/data/data_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace switchback_level {

namespace {

// A file's new text, written and flushed next to it, waiting for its rename.
struct Staged {
    std::filesystem::path Target;
    std::string Temporary;
    bool Existed = false;
    std::optional<std::string> Old; // the text it held, to put back
};

std::string Errno(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// Flushes a folder's entries, so a rename in it survives a power cut. The file is in place either
// way; where the folder cannot be flushed (some file systems refuse) the rename stands as the
// system keeps it.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

std::string Stage(const std::string& path, const std::string& text, Staged& staged) {
    std::error_code error;
    staged.Target = std::filesystem::weakly_canonical(path, error);
    if (error)
        return "cannot resolve " + path + ": " + error.message();
    const std::filesystem::path& target = staged.Target;
    staged.Temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(staged.Temporary.data());
    if (fd < 0) {
        const std::string why = Errno("cannot make a temporary file next to", target.string());
        staged.Temporary.clear();
        return why;
    }
    const auto fail = [&](const char* what) {
        const std::string why = Errno(what, staged.Temporary);
        close(fd);
        unlink(staged.Temporary.c_str());
        staged.Temporary.clear();
        return why;
    };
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
    staged.Existed = stat(target.c_str(), &original) == 0;
    // A new data file is readable by all, as the others are.
    if (fchmod(fd, staged.Existed ? original.st_mode & 07777 : 0644) != 0)
        return fail("cannot set the permissions of");
    if (fsync(fd) != 0)
        return fail("cannot flush");
    if (close(fd) != 0) {
        const std::string why = Errno("cannot close", staged.Temporary);
        unlink(staged.Temporary.c_str());
        staged.Temporary.clear();
        return why;
    }
    return {};
}

void Discard(std::vector<Staged>& staged) {
    for (Staged& s : staged)
        if (!s.Temporary.empty())
            unlink(s.Temporary.c_str());
}

std::string Commit(Staged& staged) {
    if (std::rename(staged.Temporary.c_str(), staged.Target.c_str()) != 0)
        return Errno("cannot replace", staged.Target.string());
    staged.Temporary.clear();
    SyncFolder(staged.Target.parent_path());
    return {};
}

} // namespace

std::string ReplaceFileContents(const std::string& path, const std::string& text,
                                const std::optional<std::string>& expected) {
    std::vector<Staged> staged(1);
    if (std::string why = Stage(path, text, staged[0]); !why.empty())
        return why;
    if (expected) {
        // Read again at the last moment: a designer's save in the meantime is not written over.
        const std::optional<std::string> now = platform::ReadTextFile(staged[0].Target.string());
        if (now != expected) {
            Discard(staged);
            return "it changed since it was read (another program wrote it); nothing written, run again";
        }
    }
    if (std::string why = Commit(staged[0]); !why.empty()) {
        Discard(staged);
        return why;
    }
    return {};
}

std::string ReplaceFilesTogether(const std::vector<FileWrite>& writes) {
    std::vector<Staged> staged(writes.size());
    for (std::size_t i = 0; i < writes.size(); ++i) {
        if (std::string why = Stage(writes[i].Path, writes[i].Text, staged[i]); !why.empty()) {
            Discard(staged);
            return why;
        }
        if (staged[i].Existed)
            staged[i].Old = platform::ReadTextFile(staged[i].Target.string());
    }
    for (std::size_t i = 0; i < staged.size(); ++i) {
        std::string why = Commit(staged[i]);
        if (why.empty())
            continue;
        Discard(staged);
        // Back to what was there, newest first: the referrers go back before what they name.
        for (std::size_t j = i; j-- > 0;) {
            if (staged[j].Old)
                ReplaceFileContents(staged[j].Target.string(), *staged[j].Old);
            else if (!staged[j].Existed)
                unlink(staged[j].Target.c_str());
        }
        return why + "; the files written before it were put back";
    }
    return {};
}

} // namespace switchback_level
