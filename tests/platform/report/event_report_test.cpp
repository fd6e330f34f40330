/*
 * Checks that posted events become JSON lines, sent to a file, a listener or both. The fixture's
 * report asks a callback for frame and time at each post, so a test moves the clock by assigning
 * _now in between. Tests open, post and read the file back, some without closing first, which
 * relies on each line reaching the file as it is posted. The crash test makes that promise
 * explicit by killing a forked child in the middle of its work.
 */
#include "platform/report/child_process.h"
#include "platform/report/event_report.h"
#include "platform/report/temp_folder.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace platform {
namespace {

using test_support::ReadFile;

// getline treats the newline as an end mark, so a file that ends in one gives no empty last entry
// and the size equals the number of lines posted.
std::vector<std::string> Lines(const std::string& path) {
    std::istringstream in(ReadFile(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class EventReportTest : public ::testing::Test {
protected:
    // The order of these members matters: _path is made from _folder, and on destruction the
    // report goes first, before the folder its file lies in.
    test_support::TempFolder _folder;
    std::string _path = _folder.File("events.jsonl");
    ReportStamp _now{0, 0.0};
    EventReport _report{[this] {
        return _now;
    }};
};

TEST_F(EventReportTest, LinesStartWithFrameTimeEventThenTheFields) {
    ASSERT_TRUE(_report.Open(_path, nullptr));
    EXPECT_TRUE(_report.IsOpen());
    _report.Post("scene_loaded", {{"index", 0}, {"name", "Main"}});
    _now = {3, 0.25};
    // The fields are given as racer, to, from but expected as from, racer, to: nlohmann::json
    // keeps object keys sorted. Frame, time and event still come first, outside that sorting.
    _report.Post("form_changed", {{"racer", "Player"}, {"to", "water"}, {"from", "road"}});
    _now = {4, 0.5};
    _report.Post("round_decided", {{"won", true}});
    _report.Post("tick");

    EXPECT_EQ(
        Lines(_path),
        (std::vector<std::string>{
            R"({"frame":0,"time":0.0,"event":"scene_loaded","index":0,"name":"Main"})",
            R"({"frame":3,"time":0.25,"event":"form_changed","from":"road","racer":"Player","to":"water"})",
            R"({"frame":4,"time":0.5,"event":"round_decided","won":true})",
            R"({"frame":4,"time":0.5,"event":"tick"})",
        }));
}

TEST_F(EventReportTest, NothingIsWrittenWhileClosed) {
    _report.Post("before"); // never opened: no file, no error
    EXPECT_FALSE(_report.IsOpen());
    EXPECT_FALSE(std::filesystem::exists(_path));

    ASSERT_TRUE(_report.Open(_path, nullptr));
    _report.Post("during");
    _report.Close();
    _report.Post("after");
    EXPECT_FALSE(_report.IsOpen());
    ASSERT_EQ(Lines(_path).size(), 1u);
    EXPECT_NE(Lines(_path)[0].find("during"), std::string::npos);
}

TEST_F(EventReportTest, AListenerGetsTheSameLinesWithOrWithoutAFile) {
    std::vector<std::string> heard;
    // Copies each line, since a string_view does not own its text and may dangle after the call.
    _report.SetListener([&](std::string_view line) { heard.emplace_back(line); });
    EXPECT_TRUE(_report.Wanted());
    EXPECT_FALSE(_report.IsOpen());
    _report.Post("alone", {{"n", 1}});
    ASSERT_TRUE(_report.Open(_path, nullptr));
    _report.Post("both");
    // An empty function removes the listener. Wanted stays true while either a listener or a file
    // is there, so it turns false after the Close below.
    _report.SetListener({});
    _report.Post("file only");
    _report.Close();
    EXPECT_FALSE(_report.Wanted());

    EXPECT_EQ(heard, (std::vector<std::string>{R"({"frame":0,"time":0.0,"event":"alone","n":1})",
                                               R"({"frame":0,"time":0.0,"event":"both"})"}));
    EXPECT_EQ(Lines(_path), (std::vector<std::string>{R"({"frame":0,"time":0.0,"event":"both"})",
                                                      R"({"frame":0,"time":0.0,"event":"file only"})"}));
}

TEST_F(EventReportTest, OpenTruncatesAndReopeningMovesToTheNewFile) {
    test_support::WriteFile(_path, "old line\nanother\n");
    ASSERT_TRUE(_report.Open(_path, nullptr));
    _report.Post("first");
    const std::string second = _folder.File("second.jsonl");
    // Opens the second file without closing the first; the report has to let go of the old one
    // itself.
    ASSERT_TRUE(_report.Open(second, nullptr));
    _report.Post("second");
    _report.Close();
    ASSERT_EQ(Lines(_path).size(), 1u);
    EXPECT_NE(Lines(_path)[0].find("first"), std::string::npos);
    ASSERT_EQ(Lines(second).size(), 1u);
    EXPECT_NE(Lines(second)[0].find("second"), std::string::npos);
}

TEST_F(EventReportTest, OpenFailureSaysWhichFile) {
    // The parent folder does not exist and Open does not create it, which makes this a dependable
    // failure.
    const std::string bad = _folder.File("missing-folder/events.jsonl");
    std::string error;
    EXPECT_FALSE(_report.Open(bad, &error));
    EXPECT_FALSE(_report.IsOpen());
    EXPECT_NE(error.find(bad), std::string::npos) << error;
    EXPECT_FALSE(_report.Open(bad, nullptr)); // no message wanted: still no crash
}

TEST_F(EventReportTest, ACrashKeepsEveryLinePostedBeforeIt) {
    // The child makes its own report with a fixed stamp. Returning 1 or 2 would end it as a normal
    // exit, which the Killed check tells from the intended end.
    const test_support::ChildResult child = test_support::RunInChild([&] {
        EventReport report([] { return ReportStamp{7, 1.5}; });
        if (!report.Open(_path, nullptr))
            return 1;
        for (int i = 0; i < 3; ++i)
            report.Post("step", {{"i", i}});
        // SIGKILL cannot be caught: no destructor runs and no stream buffer is flushed, so the
        // file holds just what had already left the process.
        raise(SIGKILL);
        return 2;
    });
    ASSERT_TRUE(child.Killed);
    const std::vector<std::string> lines = Lines(_path);
    ASSERT_EQ(lines.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(nlohmann::json::parse(lines[static_cast<std::size_t>(i)])["i"], i);
}

TEST_F(EventReportTest, TextThatIsNotUtf8StillMakesAValidLine) {
    ASSERT_TRUE(_report.Open(_path, nullptr));
    EXPECT_NO_THROW(_report.Post("log", {{"text", std::string("bad \xff\xfe bytes")}}));
    EXPECT_NO_THROW(_report.Post(std::string("ev\xc3"), {}));
    _report.Close();
    const std::vector<std::string> lines = Lines(_path);
    ASSERT_EQ(lines.size(), 2u);
    // Each of the two invalid bytes becomes its own U+FFFD, written as EF BF BD. The second post
    // ends its event name in the middle of a sequence, and there the line just has to be valid
    // JSON.
    EXPECT_EQ(nlohmann::json::parse(lines[0])["text"], "bad \xEF\xBF\xBD\xEF\xBF\xBD bytes");
    EXPECT_TRUE(nlohmann::json::accept(lines[1]));
}

TEST_F(EventReportTest, MisusedFieldsThrowOpenOrNot) {
    // Fields must be an object or null, and must not bring their own frame, time or event, because
    // the report writes those itself.
    const nlohmann::json bad[] = {
        nlohmann::json::array({1, 2}),
        nlohmann::json(5),
        nlohmann::json("text"),
        {{"frame", 1}},
        {{"time", 1.0}},
        {{"event", "other"}},
    };
    // Runs closed first, then open, so a misuse is reported even when nobody would read the line.
    for (bool open : {false, true}) {
        if (open) {
            ASSERT_TRUE(_report.Open(_path, nullptr));
        }
        for (const nlohmann::json& fields : bad)
            EXPECT_THROW(_report.Post("x", fields), std::invalid_argument) << fields.dump();
        EXPECT_NO_THROW(_report.Post("x", nullptr));
    }
    _report.Close();
    // Two posts with null fields went through, but the first fell in the closed round. The single
    // line also shows that the posts that threw left nothing behind in the file.
    EXPECT_EQ(Lines(_path), (std::vector<std::string>{R"({"frame":0,"time":0.0,"event":"x"})"}));
}

} // namespace
} // namespace platform
