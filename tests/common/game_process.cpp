/*
 * Starts child processes with posix_spawn and talks to them through pipes. RunProcess collects a
 * program's output until the pipe closes or time runs out, then reaps the child for its exit code.
 * VirtualDisplay instead reads one short line, the display number, and keeps its server running
 * until the destructor. In both, the parent has to close its own write end, or the end of the
 * child's output would never be seen.
 */
#include "common/game_process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace testing_support {

namespace {

// Keys in `changes` are left out of the copied environment first, so a new value never appears
// beside the inherited one. An empty value is then not added back, which removes the variable.
std::vector<std::string> MergedEnvironment(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string key = entry.substr(0, entry.find('='));
        if (!changes.count(key))
            out.push_back(entry);
    }
    for (const auto& [key, value] : changes)
        if (!value.empty())
            out.push_back(key + "=" + value);
    return out;
}

// The result points into the strings' own buffers and ends with the null that exec-style calls
// need. `strings` must outlive it and stay unmodified until the spawn.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

} // namespace

std::map<std::string, std::string> WithoutDriverLeakCheck(std::map<std::string, std::string> environment) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Builds on this process's own options and appends the switch last, so it wins over an earlier
    // detect_leaks setting.
    environment["ASAN_OPTIONS"] = std::string(asan ? asan : "") + ":detect_leaks=0";
    return environment;
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& environment, int timeoutSeconds) {
    ProcessResult result;
    int out[2];
    if (pipe(out) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = MergedEnvironment(environment);
    auto argp = Pointers(argv);
    auto envp = Pointers(env);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        result.Output = "cannot start " + program + ": " + std::strerror(spawned);
        return result;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    char buffer[4096];
    for (;;) {
        // Waiting at most 200 ms at a time lets a silent child still reach the deadline check
        // below.
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 200) > 0) {
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            result.Output.append(buffer, std::size_t(n));
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            result.Output += "\n(killed: ran longer than " + std::to_string(timeoutSeconds) + " s)";
            break;
        }
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal, including the SIGKILL above, has no exit code and reports -1.
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

VirtualDisplay::VirtualDisplay() {
    int ready[2];
    if (pipe(ready) != 0) {
        _why = "no pipe";
        return;
    }
    // The server writes its display number to `ready` once it takes connections.
    std::vector<std::string> argv{
        "Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
    auto argp = Pointers(argv);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argp.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy closed, a server that dies before writing gives an end of file on
    // `ready` instead of a full wait.
    close(ready[1]);
    if (spawned != 0) {
        close(ready[0]);
        _why = "Xvfb is not installed (scripts/setup.sh installs it)";
        return;
    }
    _pid = pid;
    std::string number;
    pollfd p{ready[0], POLLIN, 0};
    // Each byte gets up to 10 seconds. The server keeps running after it reports, so the newline
    // marks the end: "99\n" becomes ":99". If nothing arrives, _name stays empty and Available()
    // is false, but _pid is still set for the destructor to stop the server.
    while (poll(&p, 1, 10000) > 0) {
        char c = 0;
        if (read(ready[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    close(ready[0]);
    if (number.empty())
        _why = "Xvfb did not start";
    else
        _name = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    if (_pid > 0) {
        kill(_pid, SIGTERM);
        int status = 0;
        waitpid(_pid, &status, 0);
    }
}

} // namespace testing_support
