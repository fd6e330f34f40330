/*
 * Plays one fixed mix of haptic requests into a recorder, first directly and then through a
 * wrapper that also writes each request to an event report. PlayMixedSequence drives both through
 * the IHaptics interface, so what reached the device can be compared with what reached the report
 * file. The report names link the two sides: a request's ReportName has to equal the "kind" field
 * of its line in the file.
 */
#include "platform/backends/headless/recording_haptics.h"
#include "platform/haptics/haptics.h"
#include "platform/haptics/reporting_haptics.h"
#include "platform/report/event_report.h"
#include "platform/report/temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace platform {
namespace {

TEST(HapticsTest, ReportNames) {
    EXPECT_STREQ(HapticReportName(HapticKind::LightImpact), "light");
    EXPECT_STREQ(HapticReportName(HapticKind::Success), "success");
    EXPECT_STREQ(HapticReportName(HapticKind::Failure), "failure");
    EXPECT_EQ(HapticRequest::Vibration().ReportName(), "vibrate");
}

// The light impact comes twice and the plain vibration sits between patterns, so a merged
// duplicate or a changed order shows up in the result.
void PlayMixedSequence(IHaptics& haptics) {
    haptics.Play(HapticKind::LightImpact);
    haptics.Vibrate();
    haptics.Play(HapticKind::Success);
    haptics.Play(HapticKind::LightImpact);
    haptics.Play(HapticKind::Failure);
}

TEST(HapticsTest, RecordingKeepsEveryRequestInOrder) {
    RecordingHaptics haptics;
    PlayMixedSequence(haptics);
    const std::vector<HapticRequest> expected{
        HapticRequest::Pattern(HapticKind::LightImpact), HapticRequest::Vibration(),
        HapticRequest::Pattern(HapticKind::Success),     HapticRequest::Pattern(HapticKind::LightImpact),
        HapticRequest::Pattern(HapticKind::Failure),
    };
    EXPECT_EQ(haptics.Requests(), expected);
    EXPECT_EQ(haptics.Count(HapticKind::LightImpact), 2u);
    EXPECT_EQ(haptics.VibrateCount(), 1u);
    haptics.Clear();
    EXPECT_TRUE(haptics.Requests().empty());
}

TEST(HapticsTest, ReportingPostsEachRequestThenForwardsIt) {
    test_support::TempFolder folder;
    long frame = 0;
    // Stamps count up from frame 0. The lambda holds the counter by reference, so the counter is
    // declared before the report and outlives it.
    EventReport report([&] { return ReportStamp{frame++, 0.0}; });
    ASSERT_TRUE(report.Open(folder.File("events.jsonl"), nullptr));
    RecordingHaptics device;
    ReportingHaptics haptics(device, report);

    PlayMixedSequence(haptics);
    // The report is closed before the file is read, so the parser below works on finished output.
    report.Close();

    std::istringstream lines(test_support::ReadFile(folder.File("events.jsonl")));
    std::vector<std::string> kinds;
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        EXPECT_EQ(event["event"], "haptic");
        kinds.push_back(event["kind"]);
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"light", "vibrate", "success", "light", "failure"}));
    ASSERT_EQ(device.Requests().size(), 5u);
    // Both sides have to agree position by position: at index 1 the device holds the plain
    // vibration and the file says "vibrate".
    for (std::size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(device.Requests()[i].ReportName(), kinds[i]);
}

TEST(HapticsTest, ReportingStillForwardsWithNoReportOpen) {
    EventReport report([] { return ReportStamp{0, 0.0}; });
    RecordingHaptics device;
    ReportingHaptics haptics(device, report);
    PlayMixedSequence(haptics);
    EXPECT_EQ(device.Requests().size(), 5u);
}

} // namespace
} // namespace platform
