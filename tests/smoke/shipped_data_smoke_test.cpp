// Every shipped level and scene, played a few seconds headless as the program plays them: the
// catalogue levels, the same levels as additive scenes, and the start and game scenes that bring
// them up. Nothing may warn or fail. The lists come from the shipped data itself, so a level or
// scene added there is played here too.
#include "common/temp_dir.h"
#include "platform/backends/desktop/sqlite_preference_store.h"
#include "shipped_data.h"
#include "switchback/runner.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

using testing_support::TempDir;
namespace fs = std::filesystem;
using smoke::ReadJson;
using smoke::ShippedData;

namespace {

// The level is spawned by frame 74 (run_test.cpp); the race then runs for eight seconds.
constexpr const char* START_RACE = "100 tap @StartButton\n";
constexpr int64_t FRAMES = 100 + 8 * 60;

std::vector<std::string> Strings(const nlohmann::json& list) {
    return list.get<std::vector<std::string>>();
}

// The shipped data with the game scene's level spawner switched to additive level scenes.
void CopyInAdditiveMode(const fs::path& to) {
    fs::copy(ShippedData(), to, fs::copy_options::recursive);
    const fs::path scene = to / "scenes" / "game.scene.json";
    nlohmann::json doc = ReadJson(scene);
    int switched = 0;
    for (auto& object : doc["objects"]) {
        if (!object.contains("behaviours"))
            continue;
        for (auto& behaviour : object["behaviours"])
            if (behaviour["type"] == "LevelSpawnerProvider") {
                behaviour["fields"]["_spawnerMode"] = "sceneAdditive";
                ++switched;
            }
    }
    ASSERT_EQ(switched, 1) << "the game scene has one level spawner";
    std::ofstream(scene) << doc.dump(2);
}

struct Played {
    std::vector<nlohmann::json> events;
    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : events)
            if (e["event"] == name)
                out.push_back(e);
        return out;
    }
};

// Starts at level number `level` and races a few seconds with the autoplay bot at the keys.
Played Play(const fs::path& data, int level) {
    TempDir dir;
    const std::string prefs = (dir.Path() / "prefs.db").string();
    {
        platform::Log log;
        log.SetConsole(nullptr, false);
        platform::SqlitePreferenceStore store(prefs, log);
        store.SetInt("qz_current_level", level);
        store.Save();
    }
    switchback::Options o;
    o.Headless = true;
    o.Frames = FRAMES;
    o.DataDir = data.string();
    o.ReportPath = (dir.Path() / "r.jsonl").string();
    o.PrefsPath = prefs;
    o.InputPath = dir.Write("input.txt", START_RACE);
    o.Autoplay = 0.0;
    std::FILE* sink = std::tmpfile();
    const int code = switchback::Run(o, sink, sink);
    std::rewind(sink);
    char buffer[4096] = {};
    const std::string output(buffer, std::fread(buffer, 1, sizeof buffer - 1, sink));
    std::fclose(sink);
    EXPECT_EQ(code, 0) << output;

    Played played;
    std::ifstream in(o.ReportPath);
    for (std::string line; std::getline(in, line);)
        played.events.push_back(nlohmann::json::parse(line));
    return played;
}

void ExpectARaceWithoutWarnings(const Played& played, const std::string& address) {
    const auto spawned = played.Events("level_spawned");
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0]["address"], address);
    bool racing = false;
    for (const auto& e : played.Events("state_entered"))
        racing |= e["state"] == "GamePlayState";
    EXPECT_TRUE(racing);
    // The racers are live: they took forms for the segments they reached.
    EXPECT_FALSE(played.Events("form_changed").empty());
    for (const auto& e : played.Events("log"))
        EXPECT_EQ(e["level"], "info") << e.dump();
}

} // namespace

TEST(ShippedData, EverySceneIsABuildSceneOrAnAdditiveLevel) {
    const fs::path data = ShippedData();
    std::set<std::string> played;
    for (const auto& file : Strings(ReadJson(data / "build.json")["scenes"]))
        played.insert(fs::path(file).filename().string());
    for (const auto& name :
         Strings(ReadJson(data / "assets/levels/additive_levels.json")["fields"]["SceneNames"]))
        played.insert(name + ".scene.json");
    std::size_t scenes = 0;
    for (const auto& entry : fs::directory_iterator(data / "scenes")) {
        ++scenes;
        EXPECT_TRUE(played.count(entry.path().filename().string())) << entry.path();
    }
    EXPECT_EQ(scenes, played.size()) << "every listed scene exists";
}

TEST(ShippedData, EveryCatalogueLevelRacesWithoutWarnings) {
    const fs::path data = ShippedData();
    const auto levels = Strings(ReadJson(data / "assets/levels/levels_collection.json")["fields"]["Levels"]);
    ASSERT_FALSE(levels.empty());
    // The first pass plays the collection in its authored order.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i]);
        ExpectARaceWithoutWarnings(Play(data, static_cast<int>(i)), levels[i]);
    }
}

TEST(ShippedData, EveryAdditiveLevelSceneRacesWithoutWarnings) {
    TempDir copy;
    const fs::path data = copy.Path() / "data";
    CopyInAdditiveMode(data);
    const auto scenes =
        Strings(ReadJson(data / "assets/levels/additive_levels.json")["fields"]["SceneNames"]);
    ASSERT_FALSE(scenes.empty());
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        SCOPED_TRACE(scenes[i]);
        ExpectARaceWithoutWarnings(Play(data, static_cast<int>(i)), scenes[i]);
    }
}

TEST(ShippedData, APlayerWhoWinsEveryRoundCanBuyAnUpgradeByTheThirdLevelAndLevelZeroChangesNothing) {
    const fs::path assets = smoke::ShippedData() / "assets";
    const auto values = [&](const std::string& name) {
        return smoke::ReadJson(assets / "economy" / (name + ".json"))["fields"]["_values"]
            .get<std::vector<float>>();
    };
    const std::vector<float> rewards = values("round_reward");
    ASSERT_GE(rewards.size(), 2u);
    const float earned = rewards[0] + rewards[1]; // levels 1 and 2 won, level 3 waiting
    const float cheapest = std::min(values("speed_upgrade_prices")[0], values("reward_upgrade_prices")[0]);
    EXPECT_GE(earned, cheapest);
    EXPECT_EQ(values("speed_upgrade_effects")[0], 1.0f) << "a race without the upgrade runs as it always did";
    EXPECT_EQ(values("reward_upgrade_effects")[0], 1.0f);
}
