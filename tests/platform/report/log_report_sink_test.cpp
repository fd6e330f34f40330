/*
 * Drives log calls through a Log, a LogReportSink and an EventReport into a JSON-lines file, then
 * parses the file to check what arrived. The sink is attached before the report opens, and the
 * file is read after the report closes.
 */
#include "platform/report/event_report.h"
#include "platform/report/log_report_sink.h"
#include "platform/report/temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace platform {
namespace {

TEST(LogReportSinkTest, LogMessagesBecomeLogEventsWithoutMarkup) {
    test_support::TempFolder folder;
    const std::string path = folder.File("events.jsonl");
    // The stamp's first value, 2, is what every parsed line must show as its frame.
    EventReport report([] { return ReportStamp{2, 0.5}; });
    Log log;
    log.SetConsole(nullptr, false);
    LogReportSink sink(report);
    log.AddSink(&sink);

    // This message must leave no line: the final comparison expects exactly three events.
    log.Info("ignored: no report open yet");
    ASSERT_TRUE(report.Open(path, nullptr));
    log.Info("<color=green>Ready</color>");
    log.Warning("<color=#FFA500>Low</color> fuel");
    log.Error("broken <b>level</b> 3");
    report.Close();

    std::istringstream lines(test_support::ReadFile(path));
    std::vector<std::pair<std::string, std::string>> seen;
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        EXPECT_EQ(event["event"], "log");
        EXPECT_EQ(event["frame"], 2);
        seen.emplace_back(event["level"], event["text"]);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{
                        {"info", "Ready"}, {"warning", "Low fuel"}, {"error", "broken level 3"}}));
}

} // namespace
} // namespace platform
