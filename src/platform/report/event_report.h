#pragma once
// The game's event log (`--report FILE`): one JSON object per line,
//   {"frame":F,"time":T,"event":E, ...fields}
// keys in that order, the fields after them in the order nlohmann::json keeps them (sorted). Each
// line is flushed to the operating system as it is posted, so a crash keeps every line so far.
// Posting while no file is open and no listener is set does nothing, so the game posts whether or
// not a report was asked for.
#include <cstdio>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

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

    // The first write that failed since Open (a full disk, say); empty while all went well.
    std::string WriteError() const;

private:
    std::function<ReportStamp()> _stamp;
    mutable std::mutex _mutex;
    std::FILE* _file = nullptr;
    std::function<void(std::string_view)> _listener;
    std::string _path;
    std::string _writeError;
};

} // namespace platform
