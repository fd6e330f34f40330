#pragma once
// The game's event log (`--report FILE`): one JSON object per line,
//   {"frame":F,"time":T,"event":E, ...fields}
// keys in that order, the fields after them in the order nlohmann::json keeps them (sorted). Each
// line is flushed to the operating system as it is posted, so a crash keeps every line so far,
// except while the hold condition is true: then lines wait, in order, for WriteHeld (the engine
// holds what a frame posts after it asked for a save, so the report never runs ahead of the store).
// Posting while no file is open and no listener is set does nothing, so the game posts whether or
// not a report was asked for.
#include "platform/core/presence.h"

#include <cstdio>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ReportStamp {
    long Frame;
    double Time;
};

class EventReport {
public:
    // `stamp` is asked for the frame and time of each posted event.
    explicit EventReport(std::function<ReportStamp()> stamp);
    ~EventReport();
    EventReport(const EventReport&) = delete;
    EventReport& operator=(const EventReport&) = delete;

    // For PresenceRef<EventReport>, which reads as null once the report is gone.
    const platform::Presence<EventReport>& Presence() const { return _presence; }

    // Truncates the file (closing any file open before); false with a message naming it on failure.
    bool Open(const std::string& path, std::string* error);
    bool IsOpen() const;
    // True when posted events go somewhere: an open file or a listener.
    bool Wanted() const;
    // `fields` must be an object (or null) and must not use the keys "frame", "time" or "event":
    // std::invalid_argument otherwise, open or not, so misuse shows in any test.
    void Post(std::string_view event, nlohmann::json fields = nlohmann::json::object());
    void Close();
    // Each line (without its newline) is also handed to `listener`: where there is no file to
    // write, as in a browser page. An empty function removes it.
    void SetListener(std::function<void(std::string_view line)> listener);

    // While `condition` returns true, posted lines are kept back; an empty function holds nothing.
    void HoldWhile(std::function<bool()> condition);
    // Writes the lines kept back, in the order they were posted.
    void WriteHeld();

    // The first write that failed since Open (a full disk, say); empty while all went well.
    std::string WriteError() const;

private:
    void Emit(std::string line); // with _mutex held

    platform::Presence<EventReport> _presence{this};
    std::function<ReportStamp()> _stamp;
    std::function<bool()> _holdWhile;
    std::vector<std::string> _held;
    mutable std::mutex _mutex;
    std::FILE* _file = nullptr;
    std::function<void(std::string_view)> _listener;
    std::string _path;
    std::string _writeError;
};

} // namespace platform
