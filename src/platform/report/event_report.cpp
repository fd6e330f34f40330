#include "platform/report/event_report.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace platform {
namespace {

// Text from the game (a log message, an object's name) may hold bytes that are not UTF-8; they
// become U+FFFD rather than an exception in the middle of a frame.
std::string Dump(const nlohmann::json& value) {
    // The indent of -1 keeps the value on one line, and newlines inside strings are escaped, so an
    // event never spans two lines.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void CheckFields(std::string_view event, const nlohmann::json& fields) {
    if (fields.is_null())
        return;
    if (!fields.is_object())
        throw std::invalid_argument("report event '" + std::string(event) +
                                    "': fields must be a JSON object, not " + fields.type_name());
    // These keys are already written by Post, so a field of the same name would appear twice in
    // the object.
    for (const char* reserved : {"frame", "time", "event"}) {
        if (fields.contains(reserved))
            throw std::invalid_argument("report event '" + std::string(event) + "': field '" + reserved +
                                        "' is set by the report itself; give it another name");
    }
}

} // namespace

EventReport::EventReport(std::function<ReportStamp()> stamp) : _stamp(std::move(stamp)) {
}

EventReport::~EventReport() {
    Close();
}

bool EventReport::Open(const std::string& path, std::string* error) {
    std::lock_guard lock(_mutex);
    if (_file != nullptr) {
        std::fclose(_file);
        _file = nullptr;
    }
    _writeError.clear();
    // The earlier file is closed by now, so a failed open leaves the report with no file.
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        if (error != nullptr)
            *error = "cannot write the event report to '" + path + "': " + std::strerror(errno);
        return false;
    }
    _file = file;
    _path = path;
    return true;
}

bool EventReport::IsOpen() const {
    std::lock_guard lock(_mutex);
    return _file != nullptr;
}

bool EventReport::Wanted() const {
    std::lock_guard lock(_mutex);
    return _file != nullptr || static_cast<bool>(_listener);
}

void EventReport::Post(std::string_view event, nlohmann::json fields) {
    CheckFields(event, fields);
    std::lock_guard lock(_mutex);
    if (_file == nullptr && !_listener)
        return;
    const ReportStamp stamp = _stamp ? _stamp() : ReportStamp{0, 0.0};
    std::string line = "{\"frame\":" + Dump(stamp.Frame) + ",\"time\":" + Dump(stamp.Time) +
                       ",\"event\":" + Dump(std::string(event));
    if (fields.is_object()) {
        for (const auto& [key, value] : fields.items())
            line += "," + Dump(key) + ":" + Dump(value);
    }
    line += "}";
    if (_holdWhile && _holdWhile()) {
        _held.push_back(std::move(line));
        return;
    }
    for (std::string& held : _held)
        Emit(std::move(held));
    _held.clear();
    Emit(std::move(line));
}

void EventReport::Emit(std::string line) {
    if (_listener)
        _listener(line);
    if (_file == nullptr)
        return;
    line += "\n";
    const bool written = std::fwrite(line.data(), 1, line.size(), _file) == line.size();
    if ((!written || std::fflush(_file) != 0) && _writeError.empty())
        _writeError = "cannot write the event report to '" + _path + "': " + std::strerror(errno);
}

void EventReport::SetListener(std::function<void(std::string_view)> listener) {
    std::lock_guard lock(_mutex);
    _listener = std::move(listener);
}

void EventReport::HoldWhile(std::function<bool()> condition) {
    std::lock_guard lock(_mutex);
    _holdWhile = std::move(condition);
}

void EventReport::WriteHeld() {
    std::lock_guard lock(_mutex);
    for (std::string& held : _held)
        Emit(std::move(held));
    _held.clear();
}

void EventReport::Close() {
    std::lock_guard lock(_mutex);
    for (std::string& held : _held)
        Emit(std::move(held));
    _held.clear();
    if (_file == nullptr)
        return;
    if (std::fclose(_file) != 0 && _writeError.empty())
        _writeError = "cannot write the event report to '" + _path + "': " + std::strerror(errno);
    _file = nullptr;
}

std::string EventReport::WriteError() const {
    std::lock_guard lock(_mutex);
    return _writeError;
}

} // namespace platform
