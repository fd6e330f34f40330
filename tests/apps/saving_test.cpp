// What the game saves, watched as the store commits it: a kill can land between any two commits,
// so every commit must hold a whole event (a won round's level and coins together), and the report
// must never tell of a balance or a level before the store holds it.
#include "common/headless_engine.h"
#include "frame/container/app_container.h"
#include "game/game_types.h"
#include "platform/backends/headless/recording_haptics.h"
#include "platform/data/build_list.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/event_system.h"
#include "switchback/autoplay_bot.h"

#include <array>
#include <cstdlib>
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

} // namespace

TEST(Saving, EachWonRoundIsOneCommitAndTheReportFollowsIt) {
    Modules::Root::ContainerComponentModel::AppContainer::ResetInstanceForTests();
    platform::EngineConfig config;
    config.DataDir = ShippedData();
    config.BuildScenes = platform::ReadBuildList(config.DataDir);
    config.FrameStep = 1.0 / 30.0;
    testing_support::HeadlessEngine engine(config);
    Modules::CT::RegisterGameTypes(engine->Types());
    engine->SetHaptics(std::make_unique<platform::RecordingHaptics>());
    engine->GetScreen().SetSize(1080, 1920);
    auto owned = std::make_unique<CommitRecordingStore>();
    CommitRecordingStore& store = *owned;
    engine->SetPreferenceStore(std::move(owned));

    int wins = 0;
    std::vector<std::string> reportAhead; // lines that told of what the store did not hold yet
    const char* button = nullptr;
    engine->Report().SetListener([&](std::string_view line) {
        const auto event = nlohmann::json::parse(line);
        if (event["event"] == "wallet_changed") {
            const std::string key = "c_wallet_" + std::to_string(event["id"].get<int>());
            if (store.Committed(key) != event["amount"].get<int32_t>())
                reportAhead.emplace_back(line);
        } else if (event["event"] == "round_decided" && event["won"] == true) {
            ++wins;
            if (store.Committed("qz_current_level") != wins)
                reportAhead.emplace_back(line);
        } else if (event["event"] == "screen_shown" && event["layer"] == 0) {
            button = std::array<const char*, 4>{"StartButton", nullptr, "NextButton", "RetryButton"}.at(
                event["id"].get<std::size_t>());
        }
    });
    engine->Boot();
    switchback::AutoplayBot bot(0.0);
    platform::Input& input = engine->GetInput();
    std::optional<glm::vec2> tapped;
    for (int64_t frame = 0; wins < 4 && frame < 4 * 3000; ++frame) {
        if (tapped) {
            input.PointerUp(tapped->x, tapped->y);
            tapped.reset();
        } else if (button && frame % 8 == 0) {
            tapped = engine->UIEvents().LocateUIObject(button);
            if (tapped)
                input.PointerDown(tapped->x, tapped->y);
        }
        bot.Apply(engine.Get());
        engine->Step();
    }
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
