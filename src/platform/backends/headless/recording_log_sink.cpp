// Implemented: keeps every log message (level and text with its mark-up) for tests to inspect.
// Missing: nothing is printed; add the console through Log::SetConsole if wanted.
#include "platform/backends/headless/recording_log_sink.h"

#include <algorithm>

namespace platform {

void RecordingLogSink::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(_mutex);
    _entries.push_back({level, std::string(text)});
}

std::vector<LogEntry> RecordingLogSink::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

std::size_t RecordingLogSink::Count(LogLevel level) const {
    std::lock_guard lock(_mutex);
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& e) { return e.Level == level; }));
}

std::size_t RecordingLogSink::CountContaining(LogLevel level, std::string_view part) const {
    std::lock_guard lock(_mutex);
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& e) {
        return e.Level == level && e.Text.find(part) != std::string::npos;
    }));
}

void RecordingLogSink::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

} // namespace platform
