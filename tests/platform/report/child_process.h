#pragma once
// Runs code in a forked child, so a test can end a process abruptly (SIGKILL, _exit with no
// destructors) and look at what it left behind.
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::test_support {

struct ChildResult {
    bool Exited = false;
    int ExitCode = -1;
    bool Killed = false;
    int Signal = 0;
};

// `body` returns the child's exit code (0 for success); an escaping exception exits with 99.
inline ChildResult RunInChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        int code = 99;
        try {
            code = body();
        } catch (...) {
        }
        _exit(code);
    }
    ChildResult result;
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return result;
    result.Exited = WIFEXITED(status);
    result.ExitCode = result.Exited ? WEXITSTATUS(status) : -1;
    result.Killed = WIFSIGNALED(status);
    result.Signal = result.Killed ? WTERMSIG(status) : 0;
    return result;
}

} // namespace platform::test_support
