#pragma once
// Implemented: keeps every log message (level and text with its mark-up) for tests to inspect.
// Missing: nothing is printed; add the console through Log::SetConsole if wanted.
#include "platform/log/log.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

struct LogEntry {
    LogLevel Level;
    std::string Text;
};

class RecordingLogSink final : public ILogSink {
public:
    void Write(LogLevel level, std::string_view text) override;

    std::vector<LogEntry> Entries() const;
    std::size_t Count(LogLevel level) const;
    // The number of messages of `level` whose text contains `part`.
    std::size_t CountContaining(LogLevel level, std::string_view part) const;
    void Clear();

private:
    mutable std::mutex _mutex; // logs may come from a worker thread
    std::vector<LogEntry> _entries;
};

} // namespace platform
