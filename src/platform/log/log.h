#pragma once
// The engine's log. Every message goes to the console (stderr unless told otherwise) and to each
// added sink. Sinks get the text with its mark-up as written; the console gets it coloured or
// stripped. Safe to call from several threads (the asset catalogue logs from its worker).
#include "platform/log/markup.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// "info", "warning", "error": the names the event report uses.
const char* LogLevelName(LogLevel level);

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0; // text with mark-up as given
};

class Log {
public:
    Log(); // writes to stderr, coloured when ConsoleWantsColour(stderr)
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    // The sink must outlive its registration; adding one twice has no further effect. A sink may
    // remove itself (or others) while it is being written to.
    void AddSink(ILogSink* sink);
    void RemoveSink(ILogSink* sink);

    // nullptr: no console output (tests). The log does not own `out`.
    void SetConsole(std::FILE* out, bool colour);

    // A terminal that is not "dumb", with no NO_COLOR in the environment.
    static bool ConsoleWantsColour(std::FILE* out);

private:
    void WriteConsole(LogLevel level, std::string_view text);

    std::recursive_mutex _mutex;
    std::FILE* _console = stderr;
    bool _colour = false;
    std::vector<ILogSink*> _sinks;
    // Set while sinks run: whatever a sink logs in turn reaches the console only, never sinks again.
    bool _inSinks = false;
};

} // namespace platform
