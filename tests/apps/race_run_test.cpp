// Whole races on the shipped levels, played headless through the switchback program: a perfect
// player wins, a player who never switches form loses, and one who switches late is passed.
#include "common/temp_dir.h"
#include "platform/backends/desktop/sqlite_preference_store.h"
#include "switchback/runner.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>

using testing_support::TempDir;

namespace {

constexpr const char* LEVEL_KEY = "qz_current_level";
// The shipped game scene is up and the first level spawned well before this frame.
constexpr const char* START_RACE = "100 state GamePlayState\n";
constexpr int64_t FRAMES = 3000; // 50 s of game time: a whole race and its decision

std::string ShippedData() {
    const char* dir = std::getenv("SB_DATA_DIR");
    return dir ? dir : "data";
}

struct Race {
    TempDir dir;
    std::string report = (dir.Path() / "r.jsonl").string();
    std::string prefs = (dir.Path() / "prefs.db").string();
    std::vector<nlohmann::json> events;
    std::string output;

    void StoreLevel(int level) {
        platform::Log log;
        log.SetConsole(nullptr, false);
        platform::SqlitePreferenceStore store(prefs, log);
        store.SetInt(LEVEL_KEY, level);
        store.Save();
    }
    int StoredLevel() {
        platform::Log log;
        log.SetConsole(nullptr, false);
        return platform::SqlitePreferenceStore(prefs, log).GetInt(LEVEL_KEY, 0);
    }

    // Plays `script` (and the autoplay bot, when given a reaction time) and reads the report.
    void Play(const std::string& script, std::optional<double> autoplay = std::nullopt) {
        switchback::Options o;
        o.Headless = true;
        o.Frames = FRAMES;
        o.DataDir = ShippedData();
        o.ReportPath = report;
        o.PrefsPath = prefs;
        o.InputPath = dir.Write("input.txt", script);
        o.Autoplay = autoplay;
        std::FILE* sink = std::tmpfile();
        ASSERT_EQ(switchback::Run(o, sink, sink), 0) << Output(sink);
        std::fclose(sink);
        std::ifstream in(report);
        for (std::string line; std::getline(in, line);)
            events.push_back(nlohmann::json::parse(line));
    }

    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : events)
            if (e["event"] == name)
                out.push_back(e);
        return out;
    }
    std::vector<std::string> States() const {
        std::vector<std::string> out;
        for (const auto& e : Events("state_entered"))
            out.push_back(e["state"]);
        return out;
    }
    std::vector<std::string> HapticKinds() const {
        std::vector<std::string> out;
        for (const auto& e : Events("haptic"))
            if (e["kind"] != "light")
                out.push_back(e["kind"]);
        return out;
    }
    std::vector<nlohmann::json> PlayerSwitches() const {
        std::vector<nlohmann::json> out;
        for (const auto& e : Events("form_changed"))
            if (e["racer"] == "Player")
                out.push_back(e);
        return out;
    }
    std::optional<nlohmann::json> FirstFinisher() const {
        for (const auto& e : Events("racer_finished"))
            if (e["first"] == true)
                return e;
        return std::nullopt;
    }
    double RaceStart() const {
        for (const auto& e : Events("state_entered"))
            if (e["state"] == "GamePlayState")
                return e["time"].get<double>();
        return -1.0;
    }

private:
    std::string Output(std::FILE* sink) {
        std::rewind(sink);
        char buffer[4096] = {};
        output.assign(buffer, std::fread(buffer, 1, sizeof buffer - 1, sink));
        return output;
    }
};

const std::vector<std::string> AFTER_START = {"NextLevelState", "GamePlayState"};

} // namespace

TEST(RaceRun, PerfectPlayWinsEveryShippedLevelInTwentyToFortySeconds) {
    struct Case {
        int level;
        const char* address;
    };
    for (const Case c : {Case{0, "levels/level_a"}, Case{1, "levels/level_b"}}) {
        SCOPED_TRACE(c.address);
        Race race;
        race.StoreLevel(c.level);
        race.Play(START_RACE, 0.0);
        ASSERT_EQ(race.Events("level_spawned").size(), 1u);
        EXPECT_EQ(race.Events("level_spawned")[0]["address"], c.address);

        auto states = AFTER_START;
        states.push_back("RoundCompletedState");
        EXPECT_EQ(race.States(), states);
        const auto decided = race.Events("round_decided");
        ASSERT_EQ(decided.size(), 1u);
        EXPECT_EQ(decided[0]["won"], true);
        EXPECT_EQ(race.HapticKinds(), std::vector<std::string>{"success"});
        EXPECT_EQ(race.StoredLevel(), c.level + 1);

        const auto first = race.FirstFinisher();
        ASSERT_TRUE(first);
        EXPECT_EQ((*first)["racer"], "Player");
        EXPECT_EQ((*first)["player"], true);
        const double raceTime = (*first)["time"].get<double>() - race.RaceStart();
        EXPECT_GT(raceTime, 20.0);
        EXPECT_LT(raceTime, 40.0);
        // The player took every form the track asks for, and the opponents raced too.
        EXPECT_GE(race.PlayerSwitches().size(), 8u);
        EXPECT_GT(race.Events("form_changed").size(), race.PlayerSwitches().size());
    }
}

TEST(RaceRun, APlayerWhoNeverSwitchesLosesAndKeepsTheLevel) {
    Race race;
    race.Play(START_RACE);
    auto states = AFTER_START;
    states.push_back("RoundFailedState");
    EXPECT_EQ(race.States(), states);
    const auto decided = race.Events("round_decided");
    ASSERT_EQ(decided.size(), 1u);
    EXPECT_EQ(decided[0]["won"], false);
    EXPECT_EQ(race.HapticKinds(), std::vector<std::string>{"failure"});
    EXPECT_EQ(race.StoredLevel(), 0);
    EXPECT_TRUE(race.PlayerSwitches().empty());
    const auto first = race.FirstFinisher();
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)["player"], false);
    for (const auto& e : race.Events("racer_finished"))
        EXPECT_NE(e["racer"], "Player") << "a bike never crosses the first water";
}

TEST(RaceRun, APlayerWhoSwitchesLateIsPassedByTheOpponents) {
    // Every key goes down about 1.5 s after the ground ahead changed (the frames a late player
    // reaches on level A): water, bike, climber, bike, glider, bike, bulldozer, bike.
    const std::string script = std::string(START_RACE) + "481 key 2\n801 key 1\n1029 key 3\n1152 key 1\n"
                                                         "1388 key 4\n1574 key 1\n1807 key 5\n2166 key 1\n";
    Race race;
    race.Play(script);
    const std::vector<std::string> forms = {"Water", "Running", "Climb",     "Running",
                                            "Fly",   "Running", "Obstacles", "Running"};
    const auto switches = race.PlayerSwitches();
    ASSERT_EQ(switches.size(), forms.size()) << "every late press still took";
    for (std::size_t i = 0; i < forms.size(); ++i)
        EXPECT_EQ(switches[i]["to"], forms[i]) << i;

    const auto first = race.FirstFinisher();
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)["player"], false);
    EXPECT_NE((*first)["racer"], "Player");
    EXPECT_LT((*first)["frame"].get<int64_t>(), switches.back()["frame"].get<int64_t>())
        << "an opponent crossed while the player was still in the obstacle field";
    auto states = AFTER_START;
    states.push_back("RoundFailedState");
    EXPECT_EQ(race.States(), states);
    ASSERT_EQ(race.Events("round_decided").size(), 1u);
    EXPECT_EQ(race.Events("round_decided")[0]["won"], false);
    EXPECT_EQ(race.StoredLevel(), 0);
}
