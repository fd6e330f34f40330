#include "common/temp_dir.h"
#include "platform/backends/desktop/sqlite_preference_store.h"
#include "switchback/runner.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using testing_support::TempDir;

namespace {

std::string ShippedData() {
    const char* dir = std::getenv("SB_DATA_DIR");
    return dir ? dir : "data";
}

std::vector<nlohmann::json> ReadReport(const std::string& path) {
    std::vector<nlohmann::json> events;
    std::ifstream in(path);
    // A report that cannot be opened gives an empty list, not an error, so callers must check what
    // they found. A line that is not JSON throws and fails the test.
    for (std::string line; std::getline(in, line);)
        events.push_back(nlohmann::json::parse(line));
    return events;
}

struct GameRun {
    // Must stay ahead of report and prefs: their initialisers use it, and members are initialised
    // in declaration order.
    TempDir dir;
    std::string report = (dir.Path() / "r.jsonl").string();
    std::string prefs = (dir.Path() / "prefs.db").string();
    std::string input;

    int operator()(int64_t frames, std::string data = ShippedData()) {
        switchback::Options o;
        o.Headless = true;
        o.Frames = frames;
        o.DataDir = std::move(data);
        o.ReportPath = report;
        o.PrefsPath = prefs;
        o.InputPath = input;
        std::FILE* sink = std::tmpfile();
        // Both stream arguments are the same file, so one search covers what the run prints to
        // either.
        const int code = switchback::Run(o, sink, sink);
        std::rewind(sink);
        char buffer[4096] = {};
        // Keeps at most the first 4095 bytes and replaces the text of an earlier call.
        output.assign(buffer, std::fread(buffer, 1, sizeof buffer - 1, sink));
        std::fclose(sink);
        return code;
    }
    std::string output;
};

} // namespace

TEST(SwitchbackRun, BootsTheStartSceneThenTheGameSceneAndSpawnsTheFirstLevel) {
    GameRun run;
    ASSERT_EQ(run(120), 0) << run.output;
    const auto events = ReadReport(run.report);
    std::vector<nlohmann::json> loads, states, warnings, levels;
    for (auto& e : events) {
        EXPECT_TRUE(e.contains("frame") && e.contains("time") && e.contains("event")) << e.dump();
        if (e["event"] == "scene_loaded")
            loads.push_back(e);
        if (e["event"] == "state_entered")
            states.push_back(e);
        if (e["event"] == "level_spawned")
            levels.push_back(e);
        if (e["event"] == "log" && e["level"] != "info")
            warnings.push_back(e);
    }
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0]["index"], 0);
    EXPECT_EQ(loads[0]["name"], "start");
    EXPECT_EQ(loads[0]["frame"], 0);
    EXPECT_EQ(loads[1]["index"], 1);
    EXPECT_EQ(loads[1]["name"], "game");
    // At 60 frames a second, frame 53 is at 0.883 s and frame 54 at 0.9 s. Likewise frame 73 is
    // exactly 0.3 s after frame 55, so the level is due at frame 74.
    EXPECT_EQ(loads[1]["frame"], 54) << "the first frame whose clock passed 0.89 s";
    EXPECT_GT(loads[1]["time"].get<double>(), 0.89);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]["state"], "NextLevelState");
    EXPECT_EQ(states[0]["frame"], 55) << "the game scene's first frame";
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0]["level"], 0);
    EXPECT_EQ(levels[0]["address"], "levels/level_01");
    EXPECT_EQ(levels[0]["frame"], 74) << "the first frame more than 0.3 s after NextLevelState (0.917 s)";
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front().dump();
}

TEST(SwitchbackRun, ReadsTheLevelNumberFromTheStore) {
    GameRun run;
    {
        // The number an earlier won round would have stored.
        platform::Log log;
        log.SetConsole(nullptr, false);
        // The enclosing block destroys the store before the run is given the same database file.
        platform::SqlitePreferenceStore store(run.prefs, log);
        store.SetInt("qz_current_level", 4);
        store.Save();
    }
    ASSERT_EQ(run(120), 0) << run.output;
    // Stays -1 if no state was entered, so a missing event fails the check too.
    int level = -1;
    for (auto& e : ReadReport(run.report))
        if (e["event"] == "state_entered")
            level = e["level"].get<int>();
    EXPECT_EQ(level, 4);
}

TEST(SwitchbackRun, BadDataEndsTheRunWithOneClearMessage) {
    GameRun run;
    TempDir data;
    data.Write("build.json", R"({"scenes": ["scenes/start.scene.json"]})");
    data.Write(
        "scenes/start.scene.json",
        R"({"objects": [{"name": "x", "behaviours": [{"type": "FPSLocker", "fields": {"_targetFPS": "fast"}}]}]})");
    EXPECT_EQ(run(10, data.Str()), 1);
    EXPECT_NE(run.output.find(
                  "scenes/start.scene.json: /objects/0/behaviours/0/fields/_targetFPS: expected an integer"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run(10, (data.Path() / "missing").string()), 1);
    EXPECT_NE(run.output.find("no game data"), std::string::npos) << run.output;
    // A folder that cannot be looked into (here a link to itself) is said so, not a crash.
    std::filesystem::create_directory_symlink("loop", data.Path() / "loop");
    EXPECT_EQ(run(10, (data.Path() / "loop").string()), 1);
    EXPECT_NE(
        run.output.find("error: cannot read the game data in '" + (data.Path() / "loop").string() + "': "),
        std::string::npos)
        << run.output;
}

TEST(SwitchbackRun, AReportThatCannotBeWrittenOrABadScriptEndsTheRunWithAnError) {
    GameRun run;
    // On Linux this device can be opened but refuses writes as if the disk were full, so the error
    // arises while writing.
    run.report = "/dev/full";
    EXPECT_EQ(run(30), 1);
    EXPECT_NE(run.output.find("cannot write the event report to '/dev/full'"), std::string::npos)
        << run.output;

    GameRun scripted;
    scripted.input = scripted.dir.Str();
    EXPECT_EQ(scripted(30), 2);
    EXPECT_NE(scripted.output.find("is a folder"), std::string::npos) << scripted.output;
}

TEST(SwitchbackRun, AHeadlessRunThatEndsWithNoLevelInPlayFails) {
    GameRun run;
    TempDir data;
    std::filesystem::copy(ShippedData(), data.Path(), std::filesystem::copy_options::recursive);
    // Only the level list differs from the shipped data, so the one address that leads nowhere is
    // what leaves the run without a level.
    data.Write("assets/levels/levels_collection.json",
               R"({"type": "LevelsCollection", "fields": {"Levels": ["levels/nowhere"]}})");
    EXPECT_EQ(run(200, data.Str()), 1);
    EXPECT_NE(run.output.find("error: the run ended with no level in play"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("FailedAdress: levels/nowhere"), std::string::npos) << run.output;
}
