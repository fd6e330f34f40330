// What the game saves, watched as the store commits it: a kill can land between any two commits,
// so every commit must hold a whole event (a won round's level and coins together), and the report
// must never tell of a balance or a level before the store holds it.
#include "common/headless_engine.h"
#include "common/temp_dir.h"
#include "economy/upgrades/economy_config.h"
#include "frame/container/app_container.h"
#include "game/game_types.h"
#include "platform/backends/desktop/sqlite_preference_store.h"
#include "platform/backends/headless/recording_haptics.h"
#include "platform/data/asset_database.h"
#include "platform/data/build_list.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/prefs/preference_store.h"
#include "platform/report/child_process.h"
#include "platform/ui/event_system.h"
#include "switchback/autoplay_bot.h"

#include <array>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

namespace {

std::string ShippedData() {
    const char* dir = std::getenv("SB_DATA_DIR");
    return dir ? dir : "data";
}

// Keeps every commit's whole content: the store as a kill right after that commit would leave it.
class CommitRecordingStore final : public platform::IPreferenceStore {
public:
    using Values = std::map<std::string, int32_t, std::less<>>;
    int32_t GetInt(std::string_view key, int32_t defaultValue) const override {
        auto it = _values.find(key);
        return it == _values.end() ? defaultValue : it->second;
    }
    void SetInt(std::string_view key, int32_t value) override { _values[std::string(key)] = value; }
    bool HasKey(std::string_view key) const override { return _values.find(key) != _values.end(); }
    void DeleteKey(std::string_view key) override { _values.erase(std::string(key)); }
    // What the last commit wrote, 0 for a key it did not hold.
    int32_t Committed(const std::string& key) const {
        if (Commits.empty())
            return 0;
        auto it = Commits.back().find(key);
        return it == Commits.back().end() ? 0 : it->second;
    }

    std::vector<Values> Commits;

protected:
    void Commit() override { Commits.push_back(_values); }

private:
    Values _values;
};

// The shipped game in this process, played by the bot, with the result screens' buttons tapped.
struct PlayedGame {
    explicit PlayedGame(std::unique_ptr<platform::IPreferenceStore> store) {
        Modules::Root::ContainerComponentModel::AppContainer::ResetInstanceForTests();
        platform::EngineConfig config;
        config.DataDir = ShippedData();
        config.BuildScenes = platform::ReadBuildList(config.DataDir);
        config.FrameStep = 1.0 / 30.0;
        engine = std::make_unique<testing_support::HeadlessEngine>(config);
        Modules::CT::RegisterGameTypes((*engine)->Types());
        (*engine)->SetHaptics(std::make_unique<platform::RecordingHaptics>());
        (*engine)->GetScreen().SetSize(1080, 1920);
        (*engine)->SetPreferenceStore(std::move(store));
    }
    // `seen` is handed every report line; play stops after `wins` won rounds.
    void Play(int wins, const std::function<void(const nlohmann::json&)>& seen) {
        int won = 0;
        const char* button = nullptr;
        (*engine)->Report().SetListener([&](std::string_view line) {
            const auto event = nlohmann::json::parse(line);
            if (event["event"] == "round_decided" && event["won"] == true)
                ++won;
            else if (event["event"] == "screen_shown" && event["layer"] == 0)
                button = std::array<const char*, 4>{"StartButton", nullptr, "NextButton", "RetryButton"}.at(
                    event["id"].get<std::size_t>());
            seen(event);
        });
        (*engine)->Boot();
        switchback::AutoplayBot bot(0.0);
        platform::Input& input = (*engine)->GetInput();
        std::optional<glm::vec2> tapped;
        for (int64_t frame = 0; won < wins && frame < wins * 3000; ++frame) {
            if (tapped) {
                input.PointerUp(tapped->x, tapped->y);
                tapped.reset();
            } else if (button && frame % 8 == 0) {
                tapped = (*engine)->UIEvents().LocateUIObject(button);
                if (tapped)
                    input.PointerDown(tapped->x, tapped->y);
            }
            bot.Apply(engine->Get());
            (*engine)->Step();
        }
        (*engine)->Report().SetListener({});
    }
    std::unique_ptr<testing_support::HeadlessEngine> engine;
};

} // namespace

TEST(Saving, EachWonRoundIsOneCommitAndTheReportFollowsIt) {
    auto owned = std::make_unique<CommitRecordingStore>();
    CommitRecordingStore& store = *owned;
    PlayedGame game(std::move(owned));
    int wins = 0;
    std::vector<std::string> reportAhead; // lines that told of what the store did not hold yet
    game.Play(4, [&](const nlohmann::json& event) {
        if (event["event"] == "wallet_changed") {
            const std::string key = "c_wallet_" + std::to_string(event["id"].get<int>());
            if (store.Committed(key) != event["amount"].get<int32_t>())
                reportAhead.push_back(event.dump());
        } else if (event["event"] == "round_decided" && event["won"] == true) {
            ++wins;
            if (store.Committed("qz_current_level") != wins)
                reportAhead.push_back(event.dump());
        }
    });
    ASSERT_EQ(wins, 4);
    EXPECT_TRUE(reportAhead.empty()) << reportAhead.front();

    // Any commit that changes the level changes the balance with it, and the other way round (the
    // bot buys nothing): a kill between two commits leaves a win whole or not at all.
    int32_t level = 0, coins = 0;
    int levelCommits = 0;
    for (const auto& commit : store.Commits) {
        auto get = [&](const char* key) {
            auto it = commit.find(key);
            return it == commit.end() ? 0 : it->second;
        };
        const bool levelMoved = get("qz_current_level") != level;
        const bool coinsMoved = get("c_wallet_0") != coins;
        EXPECT_EQ(levelMoved, coinsMoved) << "level " << level << " -> " << get("qz_current_level")
                                          << ", coins " << coins << " -> " << get("c_wallet_0");
        levelCommits += levelMoved;
        level = get("qz_current_level");
        coins = get("c_wallet_0");
    }
    EXPECT_EQ(level, 4);
    EXPECT_EQ(levelCommits, 4);
    EXPECT_GT(coins, 0);
}

// The game in a child process with its real store file, killed at the moment a report line tells
// of a win or of a new balance, as a person closing the game right then would: the store holds
// exactly what the line said, the level and the coins of that win together.
TEST(Saving, AKillRightAfterTheReportToldOfAWinKeepsThatWinWhole) {
    // The coins after k wins, by the shipped reward table (nothing bought).
    std::vector<int32_t> coinsAfter{0};
    {
        testing_support::HeadlessEngine engine(platform::EngineConfig{ShippedData(), {}});
        Modules::CT::RegisterGameTypes(engine->Types());
        const auto& economy = engine->Assets().Load<Modules::Currency::EconomyConfig>("economy/economy.json");
        platform::MemoryPreferenceStore nothingBought;
        for (int level = 0; level < 3; ++level)
            coinsAfter.push_back(coinsAfter.back() + economy.RoundReward(level, nothingBought));
    }
    struct Moment {
        const char* Line; // the event whose k-th showing ends the process
        int K;
    };
    for (const Moment m :
         {Moment{"round_decided", 1}, Moment{"round_decided", 2}, Moment{"wallet_changed", 1},
          Moment{"wallet_changed", 3}, Moment{"screen_shown", 2}}) {
        SCOPED_TRACE(std::string(m.Line) + " #" + std::to_string(m.K));
        testing_support::TempDir dir;
        const std::string path = (dir.Path() / "prefs.db").string();
        int told = -1; // wins the line that ended the run told of
        const auto child = platform::test_support::RunInChild([&] {
            platform::Log quiet;
            quiet.SetConsole(nullptr, false);
            PlayedGame game(std::make_unique<platform::SqlitePreferenceStore>(path, quiet));
            int count = 0, wins = 0;
            game.Play(3, [&](const nlohmann::json& event) {
                if (event["event"] == "round_decided" && event["won"] == true)
                    ++wins;
                const bool player = event["event"] != "wallet_changed" || event["id"] == 0;
                if (event["event"] == m.Line && player && ++count == m.K)
                    raise(SIGKILL);
            });
            return 3;
        });
        ASSERT_TRUE(child.Killed) << "the moment never came; exit " << child.ExitCode;
        // Which win that was: the k-th of the round lines, the k-th new balance, the k-th screen.
        told = std::string(m.Line) == "screen_shown" ? -1 : m.K;
        platform::Log log;
        log.SetConsole(nullptr, false);
        platform::SqlitePreferenceStore store(path, log);
        const int32_t level = store.GetInt("qz_current_level", 0);
        const int32_t coins = store.GetInt("c_wallet_0", 0);
        ASSERT_GE(level, 0);
        ASSERT_LT(level, static_cast<int32_t>(coinsAfter.size()));
        EXPECT_EQ(coins, coinsAfter[static_cast<std::size_t>(level)])
            << "level " << level << " with " << coins;
        if (told >= 0)
            EXPECT_EQ(level, told) << "the report told of win " << told;
    }
}
