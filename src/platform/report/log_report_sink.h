#pragma once
// Copies log messages into the event report as "log" events: "level" and "text" (mark-up stripped).
#include "platform/log/log.h"

namespace platform {

class EventReport;

class LogReportSink final : public ILogSink {
public:
    explicit LogReportSink(EventReport& report) : _report(report) {} // the report must outlive this
    void Write(LogLevel level, std::string_view text) override;

private:
    EventReport& _report;
};

} // namespace platform
