/*
 * Sends each message to the console first and then to the registered sinks, all under one mutex
 * that also guards the sink list and the console settings. A message logged by a sink comes back
 * through Write on the same thread, where a flag limits it to the console and so ends the
 * recursion.
 */
#include "platform/log/log.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace platform {

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

Log::Log() : _colour(ConsoleWantsColour(stderr)) {
}

bool Log::ConsoleWantsColour(std::FILE* out) {
    // The null test must come first, because fileno needs a valid stream.
    if (out == nullptr || !isatty(fileno(out)))
        return false;
    const char* term = std::getenv("TERM");
    if (term != nullptr && std::strcmp(term, "dumb") == 0)
        return false;
    const char* noColour = std::getenv("NO_COLOR");
    // A NO_COLOR that is set but empty counts as not set.
    return noColour == nullptr || noColour[0] == '\0';
}

void Log::SetConsole(std::FILE* out, bool colour) {
    std::lock_guard lock(_mutex);
    _console = out;
    _colour = colour;
}

void Log::AddSink(ILogSink* sink) {
    std::lock_guard lock(_mutex);
    if (sink != nullptr && std::find(_sinks.begin(), _sinks.end(), sink) == _sinks.end())
        _sinks.push_back(sink);
}

void Log::RemoveSink(ILogSink* sink) {
    std::lock_guard lock(_mutex);
    _sinks.erase(std::remove(_sinks.begin(), _sinks.end(), sink), _sinks.end());
}

void Log::Write(LogLevel level, std::string_view text) {
    // Recursive, so a sink can log or change the sink list from inside its own Write. Other
    // threads wait here until all sinks are done, so only a nested call can find _inSinks set.
    std::lock_guard lock(_mutex);
    WriteConsole(level, text);
    if (_inSinks)
        return;
    _inSinks = true;
    // A copy, so sinks may add or remove sinks; one removed meanwhile is not written to.
    const std::vector<ILogSink*> sinks = _sinks;
    try {
        for (ILogSink* sink : sinks) {
            if (std::find(_sinks.begin(), _sinks.end(), sink) != _sinks.end())
                sink->Write(level, text);
        }
    } catch (...) {
        // Without this reset, one throwing sink would cut off all sinks from every later message.
        _inSinks = false;
        throw;
    }
    _inSinks = false;
}

void Log::WriteConsole(LogLevel level, std::string_view text) {
    if (_console == nullptr)
        return;
    const char* prefix = level == LogLevel::Warning ? "warning: " : level == LogLevel::Error ? "error: " : "";
    const std::string body = _colour ? MarkupToAnsi(text) : StripMarkup(text);
    std::fputs(prefix, _console);
    std::fwrite(body.data(), 1, body.size(), _console);
    std::fputc('\n', _console);
    // Flushed per message so a crash right after keeps it.
    std::fflush(_console);
}

} // namespace platform
