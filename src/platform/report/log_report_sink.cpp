/*
 * Forwards log messages to the event report, skipping the mark-up stripping when nothing would
 * receive them.
 */
#include "platform/report/log_report_sink.h"

#include "platform/report/event_report.h"

namespace platform {

void LogReportSink::Write(LogLevel level, std::string_view text) {
    if (!_report.Wanted())
        return;
    _report.Post("log", {{"level", LogLevelName(level)}, {"text", StripMarkup(text)}});
}

} // namespace platform
