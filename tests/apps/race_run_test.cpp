// Whole races on the shipped levels, played headless through the switchback program: a perfect
// player wins, a player who never switches form loses, and one who switches late is passed.
#include "common/temp_dir.h"
#include "platform/backends/desktop/sqlite_preference_store.h"
#include "switchback/runner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <tuple>

using testing_support::TempDir;

namespace {

// The number under this key counts levels from zero: 0 stands for levels/level_01, and a won level
// n leaves n + 1 here.
constexpr const char* LEVEL_KEY = "qz_current_level";
// The shipped game scene is up, the first level spawned and its tap-to-start screen shown well
// before this frame.
constexpr const char* START_RACE = "100 tap @StartButton\n";
constexpr int64_t FRAMES = 3000; // 50 s of game time: a whole race and its decision

std::string ShippedData() {
    const char* dir = std::getenv("SB_DATA_DIR");
    return dir ? dir : "data";
}

// One run of the program with its own temporary directory, so tests share neither report nor
// store. `dir` has to stay declared before `report` and `prefs`, whose initialisers use its path.
// A test that wants a second launch on the same store copies `prefs` from another Race, which must
// then stay alive because it owns the directory.
struct Race {
    TempDir dir;
    std::string report = (dir.Path() / "r.jsonl").string();
    std::string prefs = (dir.Path() / "prefs.db").string();
    std::vector<nlohmann::json> events;
    std::string output;
    // Without --seed the program draws one from the clock; the races pinned here use one seed.
    bool fixedSeed = true;

    // Call this before Play. The store is a local, so it is closed again by the time the program
    // opens the same path.
    void StoreLevel(int level) {
        platform::Log log;
        log.SetConsole(nullptr, false);
        platform::SqlitePreferenceStore store(prefs, log);
        store.SetInt(LEVEL_KEY, level);
        store.Save();
    }
    int StoredLevel() { return Stored(LEVEL_KEY, 0); }
    // Opens the store anew from its path, so it sees what the run left behind and not what the
    // game held in memory. Give a fallback the game would not store, such as -1, where "never
    // stored" must differ from 0.
    int Stored(const char* key, int fallback) {
        platform::Log log;
        log.SetConsole(nullptr, false);
        return platform::SqlitePreferenceStore(prefs, log).GetInt(key, fallback);
    }

    // Plays `script` (and the autoplay bot, when given a reaction time) and reads the report.
    void Play(const std::string& script, std::optional<double> autoplay = std::nullopt,
              int64_t frames = FRAMES, const std::vector<std::string>& screen = {}) {
        // A second Play on the same Race would otherwise add its events to those of the first. The
        // assertions below end only this method, not the calling test, which goes on with an empty
        // list.
        events.clear();
        // Despite its name, `screen` takes any command-line options, such as --level or --seed.
        // Those set again below, among them the frames, the paths and Autoplay, lose whatever the
        // list gave them.
        auto parsed = switchback::ParseOptions(screen);
        ASSERT_EQ(parsed.Error, "");
        switchback::Options o = parsed.Values;
        // A seed from the option list wins over the fixed one; replaying a drawn seed depends on
        // that.
        if (fixedSeed && !o.Seed)
            o.Seed = 0x5EED;
        o.Headless = true;
        o.Frames = frames;
        o.DataDir = ShippedData();
        o.ReportPath = report;
        o.PrefsPath = prefs;
        o.InputPath = dir.Write("input.txt", script);
        o.Autoplay = autoplay;
        std::FILE* sink = std::tmpfile();
        const int exitCode = switchback::Run(o, sink, sink);
        // Read before the exit code is checked, so that a failure can print what the program
        // wrote, and before the file is closed, which deletes it.
        Output(sink);
        ASSERT_EQ(exitCode, 0) << output;
        std::fclose(sink);
        std::ifstream in(report);
        for (std::string line; std::getline(in, line);)
            events.push_back(nlohmann::json::parse(line));
    }

    // Gives copies in report order, and an empty list when the event never happened. Check the
    // size before indexing with [].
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
    // "shown 0/0", "hidden 0/0", ... in the order they happened; `from` skips earlier events.
    std::vector<std::string> Screens(int64_t fromFrame = 0) const {
        // Each entry ends in layer/id, so the confetti, id 0 on layer 1, reads "shown 1/0", while
        // the tap-to-start screen is "shown 0/0".
        std::vector<std::string> out;
        for (const auto& e : events)
            if ((e["event"] == "screen_shown" || e["event"] == "screen_hidden") && e["frame"] >= fromFrame)
                out.push_back(std::string(e["event"] == "screen_shown" ? "shown " : "hidden ") +
                              std::to_string(e["layer"].get<int>()) + "/" +
                              std::to_string(e["id"].get<int>()));
        return out;
    }
    // Finds the first matching event at or after `fromFrame`, that frame included. An event
    // without the key yields null instead of throwing, and so does not match an ordinary value.
    // The result is -1 when nothing matches, which fails the "greater than" checks of the tests.
    int64_t FrameOf(const std::string& event, const std::string& key, const nlohmann::json& value,
                    int64_t fromFrame = 0) const {
        for (const auto& e : events)
            if (e["event"] == event && e.value(key, nlohmann::json()) == value && e["frame"] >= fromFrame)
                return e["frame"].get<int64_t>();
        return -1;
    }
    // Drops the light taps so that a test can compare the whole remainder with a single "success"
    // or "failure".
    std::vector<std::string> HapticKinds() const {
        std::vector<std::string> out;
        for (const auto& e : Events("haptic"))
            if (e["kind"] != "light")
                out.push_back(e["kind"]);
        return out;
    }
    // Opponents report their changes under the same event name, so the racer has to be checked.
    std::vector<nlohmann::json> PlayerSwitches() const {
        std::vector<nlohmann::json> out;
        for (const auto& e : Events("form_changed"))
            if (e["racer"] == "Player")
                out.push_back(e);
        return out;
    }
    // Goes by the `first` flag of the event rather than by its position in the report. Empty when
    // nobody was flagged, so callers assert it before reading.
    std::optional<nlohmann::json> FirstFinisher() const {
        for (const auto& e : Events("racer_finished"))
            if (e["first"] == true)
                return e;
        return std::nullopt;
    }
    // Time of the first race of the run, even if the run holds several rounds; -1 if no race
    // began. Subtracting it from a finish time leaves out the wait on the tap-to-start screen.
    double RaceStart() const {
        for (const auto& e : Events("state_entered"))
            if (e["state"] == "GamePlayState")
                return e["time"].get<double>();
        return -1.0;
    }

private:
    // The stream stands at its end after the run, so it must be rewound before reading. At most
    // 4095 bytes are kept; anything the program printed beyond them cannot be found in `output`.
    std::string Output(std::FILE* sink) {
        std::rewind(sink);
        char buffer[4096] = {};
        output.assign(buffer, std::fread(buffer, 1, sizeof buffer - 1, sink));
        return output;
    }
};

// The states a run passes through before its round is decided. Tests copy the list and append the
// outcome they expect.
const std::vector<std::string> AFTER_START = {"NextLevelState", "GamePlayState"};

} // namespace

TEST(RaceRun, PerfectPlayWinsEveryShippedLevelInTenToFortySeconds) {
    struct Case {
        int level;
        std::string address;
    };
    std::vector<Case> cases;
    for (int level = 0; level < 24; ++level)
        cases.push_back(
            {level, "levels/level_" + std::string(level < 9 ? "0" : "") + std::to_string(level + 1)});
    for (const Case& c : cases) {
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
        // Two seconds past the line the racer has stopped on the run-out, not ridden off the end.
        EXPECT_EQ(decided[0]["player_ground"], "Running");
        EXPECT_EQ(race.HapticKinds(), std::vector<std::string>{"success"});
        EXPECT_EQ(race.StoredLevel(), c.level + 1);

        const auto first = race.FirstFinisher();
        ASSERT_TRUE(first);
        EXPECT_EQ((*first)["racer"], "Player");
        EXPECT_EQ((*first)["player"], true);
        const double raceTime = (*first)["time"].get<double>() - race.RaceStart();
        EXPECT_GT(raceTime, 10.0);
        EXPECT_LT(raceTime, 40.0);
        // The player took every form the track asks for, and the opponents raced too.
        EXPECT_GE(race.PlayerSwitches().size(), c.level < 2 ? 2u : 6u);
        EXPECT_GT(race.Events("form_changed").size(), race.PlayerSwitches().size());
    }
}

TEST(RaceRun, LevelOptionPlaysTheChosenLevelAndLeavesTheStoredOneAlone) {
    Race race;
    race.StoreLevel(5);
    // --level counts from one while the store and the report count from zero: "2" plays
    // levels/level_02, reported as level 1. The stored 5 differs from both that level and the one
    // after it, so an unwanted write would show.
    race.Play(START_RACE, 0.0, FRAMES, {"--level", "2"});
    ASSERT_EQ(race.Events("level_spawned").size(), 1u);
    EXPECT_EQ(race.Events("level_spawned")[0]["address"], "levels/level_02");
    EXPECT_EQ(race.Events("level_spawned")[0]["level"], 1);
    ASSERT_EQ(race.Events("round_decided").size(), 1u);
    EXPECT_EQ(race.Events("round_decided")[0]["won"], true);
    EXPECT_EQ(race.StoredLevel(), 5) << "the won round moved the game on, not the store";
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
    // Zero is also the fallback of StoredLevel, so this passes whether the game stored 0 or stored
    // nothing.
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
    // reaches on level 4, which has every kind): bulldozer, bike, scooter, bike, climber, bike,
    // glider, bike.
    const std::string script = std::string(START_RACE) + "345 key 5\n689 key 1\n839 key 2\n1159 key 1\n"
                                                         "1349 key 3\n1472 key 1\n1678 key 4\n1869 key 1\n";
    Race race;
    // The field's luck of the race lets such a player win some rounds of level 4; on seed 1 the
    // field is quick enough to pass it, as it does in most rounds.
    race.Play(script, std::nullopt, FRAMES, {"--level", "4", "--seed", "1"});
    const std::vector<std::string> forms = {"Obstacles", "Running", "Water", "Running",
                                            "Climb",     "Running", "Fly",   "Running"};
    const auto switches = race.PlayerSwitches();
    ASSERT_EQ(switches.size(), forms.size()) << "every late press still took";
    for (std::size_t i = 0; i < forms.size(); ++i)
        EXPECT_EQ(switches[i]["to"], forms[i]) << i;

    const auto first = race.FirstFinisher();
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)["player"], false);
    EXPECT_NE((*first)["racer"], "Player");
    // The opponents far ahead eased off (their pace) and kept the race close, and still won.
    bool eased = false;
    for (const auto& e : race.Events("pace"))
        eased |= e["band"] == "ease_off";
    EXPECT_TRUE(eased) << "the report shows the band acting";
    auto states = AFTER_START;
    states.push_back("RoundFailedState");
    EXPECT_EQ(race.States(), states);
    ASSERT_EQ(race.Events("round_decided").size(), 1u);
    EXPECT_EQ(race.Events("round_decided")[0]["won"], false);
    EXPECT_EQ(race.StoredLevel(), 0);
}

TEST(RoundFlow, TapsAloneTakeAWonRoundToTheNextLevelAndASecondRunStartsThere) {
    Race race;
    // The frames are tied to the course of the game: the bot has to win before 2250, and the next
    // level has to show its start button before 2400. The run ends 60 frames after the second
    // start, well before another decision.
    race.Play("100 tap @StartButton\n2250 tap @NextButton\n2400 tap @StartButton\n", 0.0, 2460);
    EXPECT_EQ(race.Events("level_spawned").at(0)["level"], 0);
    const int64_t spawned = race.FrameOf("level_spawned", "level", 0);
    const int64_t started = race.FrameOf("state_entered", "state", "GamePlayState");
    const int64_t won = race.FrameOf("state_entered", "state", "RoundCompletedState");
    // Searching from the win skips the NextLevelState that came before the first race. The search
    // from `next` below skips the first GamePlayState in the same way.
    const int64_t next = race.FrameOf("state_entered", "state", "NextLevelState", won);
    ASSERT_GT(spawned, 0);
    EXPECT_EQ(started, 100) << "the start button acts on touch-down";
    ASSERT_GT(won, started);
    EXPECT_EQ(next, 2251) << "Next acts on release, like any button";
    EXPECT_EQ(race.FrameOf("state_entered", "state", "GamePlayState", next), 2400);

    // Level 0: tap to start, then the race screen in its place; the win screen with confetti over
    // the race; Next hides them all and the next level brings tap-to-start back.
    // (A request hides the other screens of its layer as it meets them, before making a new one.)
    const std::vector<std::string> screens = {"shown 0/0",  "hidden 0/0", "shown 0/1",  "shown 1/0",
                                              "hidden 0/1", "shown 0/2",  "hidden 0/2", "hidden 1/0",
                                              "shown 0/0",  "hidden 0/0", "shown 0/1"};
    EXPECT_EQ(race.Screens(), screens);
    // The search looks at the id alone, and the confetti on layer 1 has id 0 as well. It still
    // finds tap-to-start because that screen is shown first.
    EXPECT_EQ(race.FrameOf("screen_shown", "id", 0), spawned + 1)
        << "tap-to-start in the frame after the level reports itself in place";
    EXPECT_EQ(race.Events("level_spawned").at(1)["level"], 1);
    EXPECT_EQ(race.StoredLevel(), 1) << "stored before Next was pressed";
    EXPECT_FALSE(race.Events("wallet_changed").empty());
    EXPECT_EQ(race.Events("haptic").empty(), false);

    Race again;
    // Pointing at the first run's store makes this a second launch of the same game. `race` lives
    // to the end of the test, so its directory is still there.
    again.prefs = race.prefs;
    again.Play("", std::nullopt, 120);
    ASSERT_EQ(again.Events("level_spawned").size(), 1u);
    EXPECT_EQ(again.Events("level_spawned")[0]["level"], 1) << "a second run starts at the stored level";
    EXPECT_EQ(again.Screens(), std::vector<std::string>{"shown 0/0"});
}

TEST(RoundFlow, ALostRoundShowsTheFailedScreenAndRetryReplaysTheSameLevel) {
    Race race;
    // No bot plays here, so the player never switches and loses. The loss must be decided before
    // frame 2400, or there is no Retry button to tap.
    race.Play("100 tap @StartButton\n2400 tap @RetryButton\n", std::nullopt, 2480);
    const int64_t lost = race.FrameOf("state_entered", "state", "RoundFailedState");
    ASSERT_GT(lost, 100);
    // Counting from the frame of the loss leaves out the start of the round but keeps the hiding
    // of the race screen.
    EXPECT_EQ(race.Screens(lost),
              (std::vector<std::string>{"hidden 0/1", "shown 0/3", "hidden 0/3", "shown 0/0"}))
        << "no confetti for a loss; Retry hides the failed screen and tap-to-start returns";
    EXPECT_EQ(race.FrameOf("state_entered", "state", "RestartRoundState"), 2401);
    // NextLevelState was also entered before the race, hence the search from `lost`.
    EXPECT_EQ(race.FrameOf("state_entered", "state", "NextLevelState", lost), 2401)
        << "entered in the same frame";
    const auto spawns = race.Events("level_spawned");
    ASSERT_EQ(spawns.size(), 2u);
    EXPECT_EQ(spawns[0]["level"], 0);
    EXPECT_EQ(spawns[1]["level"], 0) << "the same level again";
    EXPECT_EQ(spawns[1]["address"], spawns[0]["address"]);
    EXPECT_EQ(race.StoredLevel(), 0);
}

TEST(RoundFlow, TheVibrationSwitchAndTheStartButtonAnswerTapsOnAnyScreen) {
    // The default size, a smaller portrait one, a tall one with a safe area and a landscape one.
    // The safe area starts at 102 and is 2289 high, which leaves 141 of the 2532 pixels at the
    // other end. Taps name their button instead of a position, so one script serves every entry.
    const std::vector<std::vector<std::string>> screens = {
        {},
        {"--screen", "750x1334"},
        {"--screen", "1170x2532", "--safe-area", "0,102,1170,2289"},
        {"--screen", "1280x720"},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.empty() ? "default screen" : screen[1]);
        Race race;
        // The switch is tapped ten frames before the start button, while the tap-to-start screen
        // is still up.
        race.Play("90 tap @VibroSwitch\n100 tap @StartButton\n", 0.0, 2200, screen);
        EXPECT_EQ(race.Stored("vibro_enabled", -1), 0) << "the switch turned vibration off and stored it";
        EXPECT_EQ(race.FrameOf("state_entered", "state", "GamePlayState"), 100);
        EXPECT_GT(race.FrameOf("state_entered", "state", "RoundCompletedState"), 100)
            << "the bot found the form buttons on this screen and won";
        // Asks for the raw events, not HapticKinds, so that light taps count as vibration too.
        EXPECT_TRUE(race.Events("haptic").empty()) << "nothing vibrates once it is switched off";
    }
}

TEST(RaceRun, ARunWithoutASeedReportsTheOneItDrewAndThatSeedPlaysItAgain) {
    Race first, second, replay;
    // Only these two draw their own seed; `replay` is given one through its options.
    first.fixedSeed = second.fixedSeed = false;
    const int64_t frames = 1500;
    first.Play(START_RACE, std::nullopt, frames);
    second.Play(START_RACE, std::nullopt, frames);
    ASSERT_FALSE(first.events.empty());
    ASSERT_FALSE(second.events.empty());
    EXPECT_EQ(first.events[0]["event"], "run_started") << "the seed comes first";
    const auto seed = first.events[0]["seed"].get<uint64_t>();
    EXPECT_NE(second.events[0]["seed"].get<uint64_t>(), seed) << "two launches, two races";
    EXPECT_NE(first.Events("form_changed"), second.Events("form_changed"));

    replay.Play(START_RACE, std::nullopt, frames, {"--seed", std::to_string(seed), "--stats"});
    // Compares every field of every event, the seed line included. Anything in the report that
    // varies between launches with one seed, such as a wall-clock time, would break this.
    EXPECT_EQ(replay.events, first.events);
    EXPECT_NE(replay.output.find("seed " + std::to_string(seed)), std::string::npos) << replay.output;
}

namespace {

// `path` is relative to the assets directory. A missing file leaves nothing to parse, and the
// parser throws, which fails the test.
nlohmann::json ShippedAsset(const std::string& path) {
    std::ifstream in(ShippedData() + "/assets/" + path);
    return nlohmann::json::parse(in)["fields"];
}

// Seconds from the start of the race, or -1 if the racer never finished. Check that it is positive
// before comparing: -1 would pass for a very fast race.
double FinishTime(const Race& race, const std::string& racer) {
    for (const auto& e : race.Events("racer_finished"))
        if (e["racer"] == racer)
            return e["time"].get<double>() - race.RaceStart();
    return -1.0;
}

// The sounds of a run as "name" or "name@racer", in order, from `fromFrame` on.
std::vector<std::string> Sounds(const Race& race, int64_t fromFrame = 0) {
    std::vector<std::string> out;
    for (const auto& e : race.Events("sound"))
        if (e["frame"] >= fromFrame)
            out.push_back(e["name"].get<std::string>() +
                          (e.contains("racer") ? "@" + e["racer"].get<std::string>() : ""));
    return out;
}

// -1 stands for "not in the list", so a check for >= 0 means the sound was heard.
std::ptrdiff_t IndexOf(const std::vector<std::string>& list, const std::string& item) {
    auto it = std::find(list.begin(), list.end(), item);
    return it == list.end() ? -1 : it - list.begin();
}

} // namespace

TEST(RaceRun, AWonLevelPaysTheRewardOfTheTableForThatLevelIntoTheSavedWallet) {
    // Read from the shipped table, so changing the amounts there does not break the test.
    const auto rewards = ShippedAsset("economy/round_reward.json")["_values"];
    for (int level : {0, 1}) {
        SCOPED_TRACE(level);
        const int reward = rewards[level].get<int>();
        ASSERT_GT(reward, 0);
        Race race;
        race.StoreLevel(level);
        race.Play(START_RACE, 0.0);
        ASSERT_EQ(race.Events("round_decided").at(0)["won"], true);
        // The store started without a balance, so the reward alone must be in the wallet.
        EXPECT_EQ(race.Stored("c_wallet_0", -1), reward);
        // The wallet may change more than once in a run; one event with the right id and amount is
        // enough.
        bool paid = false;
        for (const auto& e : race.Events("wallet_changed"))
            paid = paid || (e["id"] == 0 && e["amount"] == reward);
        EXPECT_TRUE(paid) << "a wallet_changed of the player's wallet for the reward";
        const auto result = race.Events("race_result");
        ASSERT_EQ(result.size(), 1u);
        EXPECT_EQ(result[0]["place"], 1);
        char track[64];
        // Track files count from one like the addresses: level 0 reads /tracks/level_01.json.
        std::snprintf(track, sizeof track, "/tracks/level_%02d.json", level + 1);
        std::ifstream in(ShippedData() + track);
        EXPECT_EQ(result[0]["racers"], nlohmann::json::parse(in)["racers"].size())
            << "every racer of the level";
        EXPECT_GT(result[0]["margin"].get<double>(), 0.0) << "ahead by some time";
    }
}

TEST(RaceRun, BuyingTheSpeedUpgradeTakesItsPriceAndTheNextRaceIsFaster) {
    const int price = ShippedAsset("economy/speed_upgrade_prices.json")["_values"][0].get<int>();
    // Both races play the first level with the same fixed seed and a bot without delay, so the
    // upgrade is what sets their times apart.
    Race plain;
    plain.Play(START_RACE, 0.0);
    const double plainTime = FinishTime(plain, "Player");

    Race bought;
    {
        // The block closes the store before Play opens the same file.
        platform::Log log;
        log.SetConsole(nullptr, false);
        platform::SqlitePreferenceStore store(bought.prefs, log);
        // Enough for one purchase, with 5 left over that the second tap cannot buy with.
        store.SetInt("c_wallet_0", price + 5);
        store.Save();
    }
    bought.Play("90 tap @SpeedUpgrade\n91 tap @SpeedUpgrade\n" + std::string(START_RACE), 0.0);
    ASSERT_EQ(bought.Events("upgrade_bought").size(), 1u) << "the second tap finds the balance short";
    EXPECT_EQ(bought.Events("upgrade_bought")[0]["upgrade"], "upgrade_speed");
    EXPECT_EQ(bought.Stored("upgrade_speed", 0), 1);
    const int reward = ShippedAsset("economy/round_reward.json")["_values"][0].get<int>();
    // The 5 left after the purchase plus the reward for winning level 0. A second purchase, or a
    // price not taken, would change the sum.
    EXPECT_EQ(bought.Stored("c_wallet_0", -1), 5 + reward);
    const double boughtTime = FinishTime(bought, "Player");
    ASSERT_GT(plainTime, 0.0);
    // Without this check a player who never finished, at -1, would count as faster.
    ASSERT_GT(boughtTime, 0.0);
    EXPECT_LT(boughtTime, plainTime - 0.3) << "the upgrade is felt in the race";
}

TEST(RaceRun, OnTheFirstLevelAPointerShowsTheFormForTheGroundAheadUntilItIsTaken) {
    Race race;
    race.Play(std::string(START_RACE) + "440 key 2\n", std::nullopt, 600);
    const auto hints = race.Events("hint_shown");
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints[0]["form"], "Water");
    const auto switched = race.PlayerSwitches();
    ASSERT_FALSE(switched.empty());
    EXPECT_LT(hints[0]["frame"].get<int>(), switched[0]["frame"].get<int>()) << "before the player switched";
    EXPECT_EQ(race.Stored("hint_taken_1", 0), 1) << "the scooter, once taken, is remembered";
}

TEST(RaceRun, APressTheRulesRefuseIsReportedForItsButton) {
    // The perfect player takes the scooter just before the first pool; half a second later it is
    // inside the pool alone, where the scooter cannot be left.
    Race first;
    // A trial run to learn the frame of the switch. The second run uses the same seed and bot, so
    // it goes the same way up to the added key press, and the frame found here holds there too.
    first.Play(START_RACE, 0.0, 500);
    const int64_t scooter = first.FrameOf("form_changed", "to", "Water");
    ASSERT_GT(scooter, 0);
    Race race;
    race.Play(std::string(START_RACE) + std::to_string(scooter + 30) + " key 1\n", 0.0, 500);
    const auto refused = race.Events("form_refused");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0]["to"], "Running");
    // A key press is answered in the frame the script names, 30 frames or half a second after the
    // switch.
    EXPECT_EQ(refused[0]["frame"].get<int64_t>(), scooter + 30);
}

TEST(RaceRun, TheAdviceAfterALossNamesTheGroundThePlayerLostMostTimeOn) {
    Race race;
    race.Play(START_RACE); // never switches: the bike stands in the first pool
    const auto advice = race.Events("advice");
    ASSERT_EQ(advice.size(), 1u);
    EXPECT_EQ(advice[0]["lost_on"], "Water");
    EXPECT_GT(advice[0]["seconds"].get<double>(), 5.0);
    const auto result = race.Events("race_result");
    ASSERT_EQ(result.size(), 1u);
    EXPECT_GE(result[0]["place"].get<int>(), 2);
}

TEST(RaceRun, TheClimbHintStaysUntilALatePlayerTakesTheClimberAndIsRememberedForTheNextWall) {
    // Level 2's wall, the bot a tenth of a second late: the hint for the climber is up from before
    // the wall until the climber is taken, and the climber counts as taken after its hint.
    Race race;
    race.Play(START_RACE, 0.1, FRAMES, {"--level", "2"});
    const int64_t shown = race.FrameOf("hint_shown", "form", "Climb");
    ASSERT_GT(shown, 0);
    int64_t climber = -1;
    for (const auto& e : race.PlayerSwitches())
        if (e["to"] == "Climb" && climber < 0)
            climber = e["frame"].get<int64_t>();
    ASSERT_GT(climber, shown);
    int64_t hidden = -1;
    for (const auto& e : race.Events("hint_hidden"))
        if (e["form"] == "Climb") {
            hidden = e["frame"].get<int64_t>();
            EXPECT_EQ(e["taken"], true);
        }
    EXPECT_EQ(hidden, climber) << "the pointer goes when the climber comes, not before";
    EXPECT_EQ(race.Stored("hint_taken_2", 0), 1);
}

namespace {

// The frames in which each kind's hint was up: from its hint_shown to its hint_hidden (or the end
// of the level), by form.
std::vector<std::tuple<std::string, int64_t, int64_t>> HintSpans(const std::vector<nlohmann::json>& events) {
    std::vector<std::tuple<std::string, int64_t, int64_t>> spans;
    std::optional<std::pair<std::string, int64_t>> open;
    for (const auto& e : events) {
        const int64_t frame = e["frame"].get<int64_t>();
        if (e["event"] == "hint_shown")
            open = {{e["form"].get<std::string>(), frame}};
        else if (open && (e["event"] == "hint_hidden" || e["event"] == "level_spawned")) {
            spans.emplace_back(open->first, open->second, frame);
            open.reset();
        }
    }
    return spans;
}

} // namespace

TEST(Campaign, TenRoundsOfTapsByNameShowHintsOnceRightAndTheBalanceAsItIs) {
    // A new player's first ten rounds: on the tap-to-start screen a tap on each upgrade (bought
    // when the coins are there, refused when not), then the race, played a fifth of a second
    // late, then whichever result button shows.
    std::string script;
    for (int round = 0; round < 10; ++round)
        script += "0 await @SpeedUpgrade\n0 await @RewardUpgrade\n0 await @StartButton\n"
                  "0 await @NextButton @RetryButton\n";
    Race race;
    race.Play(script, 0.2, 10 * 3000);
    ASSERT_GE(race.Events("round_decided").size(), 10u) << "ten rounds in the frames given";

    // Hints: once a form was taken after its hint, no level past the first hints it again; and
    // no hint is up while a press of its form is refused.
    int level = 0;
    std::map<std::string, int> shownAfterTaken;
    std::set<std::string> taken;
    for (const auto& e : race.events) {
        if (e["event"] == "level_spawned")
            level = e["level"].get<int>();
        else if (e["event"] == "hint_hidden" && e["taken"] == true)
            taken.insert(e["form"].get<std::string>());
        else if (e["event"] == "hint_shown" && level > 0 && taken.count(e["form"].get<std::string>()))
            ++shownAfterTaken[e["form"].get<std::string>()];
    }
    EXPECT_TRUE(taken.count("Climb")) << "the climber was taken after its hint";
    EXPECT_EQ(race.Stored("hint_taken_2", 0), 1);
    EXPECT_TRUE(shownAfterTaken.empty())
        << shownAfterTaken.begin()->first << " hinted again after it was taken";
    for (const auto& [form, from, to] : HintSpans(race.events))
        for (const auto& refused : race.Events("form_refused"))
            EXPECT_FALSE(refused["to"] == form && refused["frame"] >= from && refused["frame"] <= to)
                << "a " << form << " press refused at frame " << refused["frame"] << " while its hint was up";

    // The balance on screen is the wallet after every purchase, in the frame of the purchase.
    const auto bought = race.Events("upgrade_bought");
    ASSERT_FALSE(bought.empty()) << "ten rounds earn an upgrade";
    EXPECT_FALSE(race.Events("upgrade_refused").empty()) << "and some taps find the coins short";
    for (const auto& purchase : bought) {
        const int64_t at = purchase["frame"].get<int64_t>();
        std::optional<int> wallet;
        std::optional<std::string> shown;
        for (const auto& e : race.events) {
            if (e["frame"].get<int64_t>() > at)
                break;
            if (e["event"] == "wallet_changed" && e["id"] == 0)
                wallet = e["amount"].get<int>();
            else if (e["event"] == "wallet_text" && e["id"] == 0)
                shown = e["text"].get<std::string>();
        }
        ASSERT_TRUE(wallet && shown);
        EXPECT_EQ(*shown, std::to_string(*wallet)) << "after the purchase in frame " << at;
    }

    // The result screens' words: a title for every result, and never a margin of "0.0 s".
    for (const auto& result : race.Events("race_result")) {
        EXPECT_NE(result["title"], "");
        EXPECT_EQ(result["line"].get<std::string>().find("0.0 s"), std::string::npos) << result["line"];
    }
}

TEST(RaceSound, AWonRoundIsHeardInTheOrderItHappens) {
    Race race;
    race.Play(START_RACE, 0.0);
    // The player's own moments, as the report has them (the opponents and the loops left out).
    std::vector<std::string> heard;
    for (const std::string& s : Sounds(race))
        if (s == "start" || s == "form_change@Player" || s == "splash@Player" || s == "finish@Player" ||
            s == "win" || s == "lose")
            heard.push_back(s);
    ASSERT_GE(heard.size(), 5u);
    EXPECT_EQ(heard.front(), "start");
    EXPECT_EQ(heard[1], "form_change@Player");
    EXPECT_EQ(heard[2], "splash@Player") << "the scooter, then the first water";
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "form_change@Player"),
              std::ptrdiff_t(race.PlayerSwitches().size()))
        << "one whoosh a form change";
    EXPECT_EQ(std::vector<std::string>(heard.end() - 2, heard.end()),
              (std::vector<std::string>{"finish@Player", "win"}));
    const auto all = Sounds(race);
    EXPECT_EQ(all.front(), "music") << "the music comes with the tap-to-start screen";
    EXPECT_GE(IndexOf(all, "engine_bike@Player"), 0);
    // Which opponent is near enough to hear depends on the skill the race dealt it.
    const bool opponentHeard = std::any_of(
        all.begin(), all.end(), [](const std::string& s) { return s.rfind("form_change@Opponent", 0) == 0; });
    EXPECT_TRUE(opponentHeard) << "opponents near the player are heard";
    EXPECT_GE(IndexOf(all, "coin"), IndexOf(all, "win")) << "the reward ticks in after the jingle";
}

TEST(RaceSound, TheSoundSwitchSilencesTheGameAtOnceAndIsRememberedAfterARestart) {
    Race race;
    EXPECT_EQ(race.Stored("sound_enabled", -1), -1) << "nothing stored before the first press";
    race.Play("95 tap @SoundSwitch\n100 tap @StartButton\n", 0.0, 700);
    // Shows that this run does make sound, so the silence checked next comes from the switch.
    ASSERT_FALSE(Sounds(race).empty()) << "the music of the tap-to-start screen, before the press";
    // Frame 95 itself is included, so even the press that turns the sound off makes no click.
    EXPECT_EQ(Sounds(race, 95), std::vector<std::string>{}) << "from the press on, nothing";
    EXPECT_FALSE(race.PlayerSwitches().empty()) << "while the race went on";
    EXPECT_EQ(race.Stored("sound_enabled", -1), 0);

    Race again;
    again.prefs = race.prefs;
    // A full start with the bot racing, which would be heard if the stored setting were not read
    // at launch.
    again.Play(START_RACE, 0.0, 700);
    EXPECT_EQ(Sounds(again), std::vector<std::string>{}) << "a restart stays silent";

    Race on;
    on.prefs = race.prefs;
    // The store still holds 0 from the first run, so the same tap now turns the sound on.
    on.Play("95 tap @SoundSwitch\n", std::nullopt, 120);
    EXPECT_EQ(Sounds(on), (std::vector<std::string>{"music", "click"})) << "on again, the music at once";
    EXPECT_EQ(on.Stored("sound_enabled", -1), 1);
}

TEST(RaceRun, AKeyboardAloneBuysUpgradesStartsWinsGoesOnAndRetries) {
    const int speed = ShippedAsset("economy/speed_upgrade_prices.json")["_values"][0].get<int>();
    const int coins = ShippedAsset("economy/reward_upgrade_prices.json")["_values"][0].get<int>();
    Race race;
    {
        platform::Log log;
        log.SetConsole(nullptr, false);
        platform::SqlitePreferenceStore store(race.prefs, log);
        store.SetInt("c_wallet_0", speed + coins);
        store.Save();
    }
    // U buys the speed; the arrows then rest on the coins upgrade (right from none is the first,
    // right again the second) and Enter buys it rather than starting the race; Enter then starts.
    // Well after the decision Enter on the result screen goes on to the next level.
    race.Play("90 key u\n95 key right\n97 key right\n99 key enter\n110 key space\n2000 key enter\n", 0.0,
              2100);
    const auto bought = race.Events("upgrade_bought");
    ASSERT_EQ(bought.size(), 2u);
    EXPECT_EQ(bought[0]["upgrade"], "upgrade_speed");
    EXPECT_EQ(bought[1]["upgrade"], "upgrade_reward");
    EXPECT_GE(race.FrameOf("state_entered", "state", "GamePlayState"), 110) << "Enter on the row bought";
    auto states = AFTER_START;
    states.insert(states.end(), {"RoundCompletedState", "NextLevelState"});
    EXPECT_EQ(race.States(), states);
    const int64_t next = race.FrameOf("state_entered", "state", "NextLevelState", 1000);
    EXPECT_TRUE(next == 2000 || next == 2001) << next << ": the key's frame or the one after";

    // A lost round (nobody switches) is retried with Space.
    Race lost;
    lost.Play("90 key enter\n2500 key space\n", std::nullopt, 2600);
    auto retried = AFTER_START;
    retried.insert(retried.end(), {"RoundFailedState", "RestartRoundState", "NextLevelState"});
    EXPECT_EQ(lost.States(), retried);
}
