#pragma once
// The switchback program run as a separate process, as a person (or CI) runs it, with a chosen
// environment; and a virtual X display of the test's own for windowed runs.
#include <map>
#include <string>
#include <vector>

namespace testing_support {

struct ProcessResult {
    int ExitCode = -1;
    std::string Output; // stdout and stderr together
};

// Runs `program` with `args`; `environment` entries replace (or, with an empty value, remove) the
// variables of this process's environment.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& environment, int timeoutSeconds = 300);

// `environment` with leak checking off for a program that draws: the GL driver's own allocations
// outlive the leak check of a sanitizer build (see tests/platform/backends/gl/driver_leaks.cpp);
// the program's other checks stay on.
std::map<std::string, std::string> WithoutDriverLeakCheck(std::map<std::string, std::string> environment);

// An X server with no screen of its own, started for one test and stopped with it.
class VirtualDisplay {
public:
    VirtualDisplay(); // check Available()
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Available() const { return !_name.empty(); }
    // ":N"
    const std::string& Name() const { return _name; }
    const std::string& Why() const { return _why; }

private:
    int _pid = -1;
    std::string _name, _why;
};

} // namespace testing_support
