// Data the game would accept and then could not play (a round never decided, coins made by buying,
// a level that is never spawned) is refused when it loads: the run ends at once with exit 1 and one
// line naming the file and the place in it.
#include "common/temp_dir.h"
#include "switchback/runner.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

using nlohmann::ordered_json;
using testing_support::TempDir;

namespace {

std::string ShippedData() {
    const char* dir = std::getenv("SB_DATA_DIR");
    return dir ? dir : "data";
}

// A copy of the shipped data with changes.
struct DataCopy {
    TempDir dir;
    DataCopy() { std::filesystem::copy(ShippedData(), dir.Path(), std::filesystem::copy_options::recursive); }

    void Edit(const std::string& file, const std::function<void(ordered_json&)>& change) const {
        std::ifstream in(dir.Path() / file);
        ordered_json doc = ordered_json::parse(in);
        change(doc);
        dir.Write(file, doc.dump(2));
    }
    void Set(const std::string& file, const std::string& pointer, ordered_json value) const {
        Edit(file, [&](ordered_json& doc) { doc[ordered_json::json_pointer(pointer)] = std::move(value); });
    }
    void Remove(const std::string& file, const std::string& pointer) const {
        Edit(file, [&](ordered_json& doc) {
            const ordered_json::json_pointer at(pointer);
            doc[at.parent_pointer()].erase(at.back());
        });
    }
};

struct Outcome {
    int Code = 0;
    std::string Output;
};

Outcome RunGame(const std::string& data, int64_t frames = 150) {
    TempDir dir;
    switchback::Options o;
    o.Headless = true;
    o.Frames = frames;
    o.DataDir = data;
    o.PrefsPath = (dir.Path() / "prefs.db").string();
    std::FILE* sink = std::tmpfile();
    Outcome out;
    out.Code = switchback::Run(o, sink, sink);
    std::rewind(sink);
    char buffer[8192] = {};
    out.Output.assign(buffer, std::fread(buffer, 1, sizeof buffer - 1, sink));
    std::fclose(sink);
    return out;
}

struct Case {
    const char* what;
    std::function<void(const DataCopy&)> change;
    std::vector<std::string> said; // every one in the run's output
};

void ExpectRefused(const Case& c) {
    DataCopy data;
    c.change(data);
    const Outcome run = RunGame(data.dir.Str());
    EXPECT_EQ(run.Code, 1) << c.what << ":\n" << run.Output;
    for (const std::string& text : c.said)
        EXPECT_NE(run.Output.find(text), std::string::npos) << c.what << ": no \"" << text << "\" in\n"
                                                            << run.Output;
}

const std::string ECONOMY = "assets/economy/economy.json";
const std::string SPEED = "assets/economy/speed_upgrade.json";
const std::string REWARD = "assets/economy/reward_upgrade.json";
const std::string LEVEL = "templates/levels/level_01.json";
// The first running segment of the first level, and its racers.
const std::string SEGMENT = "/root/children/1/behaviours/0/fields";
const std::string PLAYER = "/root/children/6/children/1";

} // namespace

TEST(RefusedData, TheShippedDataPlays) {
    DataCopy data;
    const Outcome run = RunGame(data.dir.Str());
    EXPECT_EQ(run.Code, 0) << run.Output;
}

TEST(RefusedData, AnEconomyThatCannotPayOrSellIsRefusedNamingItsFiles) {
    const Case cases[] = {
        {"no reward table",
         [](const DataCopy& d) { d.Remove(ECONOMY, "/fields/_roundReward"); },
         {"assets/economy/economy.json: /fields/_roundReward: missing: the table of rewards"}},
        {"no prices",
         [](const DataCopy& d) { d.Remove(SPEED, "/fields/_prices"); },
         {"assets/economy/speed_upgrade.json: /fields/_prices: missing: the table of prices"}},
        {"no effects",
         [](const DataCopy& d) { d.Remove(REWARD, "/fields/_effects"); },
         {"assets/economy/reward_upgrade.json: /fields/_effects: missing"}},
        {"a negative price, that would make buying pay",
         [](const DataCopy& d) {
             d.Set("assets/economy/speed_upgrade_prices.json", "/fields/_values/1", -100000);
         },
         {"assets/economy/speed_upgrade.json: /fields/_prices:",
          "assets/economy/speed_upgrade_prices.json at /fields/_values/1 holds -100000.0"}},
        {"a negative reward",
         [](const DataCopy& d) { d.Set("assets/economy/round_reward.json", "/fields/_values/0", -5); },
         {"assets/economy/economy.json: /fields/_roundReward:", "round_reward.json at /fields/_values/0"}},
        {"a growth that flips the sign of prices past the table",
         [](const DataCopy& d) {
             d.Set("assets/economy/speed_upgrade_prices.json", "/fields/_valueIncreaseRate", -1.5);
         },
         {"speed_upgrade_prices.json at /fields/_valueIncreaseRate holds -1.5"}},
        {"an effect of 0, a speed that stops the racer",
         [](const DataCopy& d) {
             d.Set("assets/economy/speed_upgrade_effects.json", "/fields/_values/0", 0);
         },
         {"speed_upgrade_effects.json at /fields/_values/0 holds 0.0, and effects must be above 0"}},
        {"two upgrades on one save key",
         [](const DataCopy& d) { d.Set(REWARD, "/fields/_saveKey", "upgrade_speed"); },
         {"assets/economy/economy.json: /fields/_speedUpgrade: its save key \"upgrade_speed\""}},
        {"an upgrade on the level number's key",
         [](const DataCopy& d) { d.Set(SPEED, "/fields/_saveKey", "qz_current_level"); },
         {"assets/providers/ct_provider.json: /fields/_economy:", "where the game keeps the level number"}},
        {"an upgrade on a wallet's key",
         [](const DataCopy& d) { d.Set(REWARD, "/fields/_saveKey", "c_wallet_0"); },
         {"assets/economy/reward_upgrade.json (at /fields/_saveKey)", "the wallets"}},
        {"an upgrade with no key",
         [](const DataCopy& d) { d.Set(SPEED, "/fields/_saveKey", ""); },
         {"assets/economy/speed_upgrade.json: /fields/_saveKey: missing"}},
    };
    for (const Case& c : cases)
        ExpectRefused(c);
}

TEST(RefusedData, ALevelThatCouldNeverBeDecidedIsRefused) {
    const Case cases[] = {
        {"a segment that ends before it starts",
         [](const DataCopy& d) { d.Set(LEVEL, SEGMENT + "/EndZ", -30); },
         {LEVEL + ": " + SEGMENT + "/EndZ: the segment ends (EndZ -30.0) before it starts"}},
        {"a negative width",
         [](const DataCopy& d) { d.Set(LEVEL, SEGMENT + "/Width", -8); },
         {LEVEL + ": " + SEGMENT + "/Width: expected a width of 0 or more"}},
        {"a negative extra area",
         [](const DataCopy& d) { d.Set(LEVEL, SEGMENT + "/AdditionalAreaAfterTerrain", -100); },
         {SEGMENT + "/AdditionalAreaAfterTerrain"}},
        {"a segment beyond the track's reach",
         [](const DataCopy& d) { d.Set(LEVEL, SEGMENT + "/EndZ", 1e9); },
         {SEGMENT + "/EndZ: expected a length within 100000.0 units"}},
        {"a racer placed far beyond the track",
         [](const DataCopy& d) {
             d.Set(LEVEL, PLAYER + "/position", {0, 0, 3e7});
         },
         {LEVEL + ": " + PLAYER + "/position/2: expected a position within 100000 units"}},
        {"no player's racer",
         [](const DataCopy& d) { d.Set(LEVEL, PLAYER + "/overrides/actor/fields/IsPlayer", false); },
         {"templates/levels/level_01.json) is refused: it has no player's racer"}},
    };
    for (const Case& c : cases)
        ExpectRefused(c);
}

TEST(RefusedData, AGameSceneOrBuildListThatLeavesOutTheGameIsRefused) {
    const Case cases[] = {
        {"a null systems provider",
         [](const DataCopy& d) {
             d.Set("scenes/game.scene.json", "/objects/0/behaviours/0/fields/_systemProviders/1", nullptr);
         },
         {"scenes/game.scene.json: /objects/0/behaviours/0/fields/_systemProviders/1: expected a systems "
          "provider, found null"}},
        {"a scene listed twice",
         [](const DataCopy& d) {
             d.Set("build.json", "/scenes", {"scenes/start.scene.json", "scenes/start.scene.json"});
         },
         {"build.json: /scenes/1: \"scenes/start.scene.json\" is listed already, at /scenes/0"}},
        {"a key given twice in a data file",
         [](const DataCopy& d) {
             d.dir.Write("assets/economy/economy.json",
                         R"({"type": "EconomyConfig", "type": "EconomyConfig", "fields": {}})");
         },
         {"assets/economy/economy.json: /type: at line 1, column 27: the key \"type\" is given twice"}},
        {"a data file without end",
         [](const DataCopy& d) {
             std::filesystem::remove(d.dir.Path() / "assets/economy/economy.json");
             std::filesystem::create_symlink("/dev/zero", d.dir.Path() / "assets/economy/economy.json");
         },
         {"assets/economy/economy.json holds more than 16 MiB"}},
    };
    for (const Case& c : cases)
        ExpectRefused(c);
}

TEST(RefusedData, AnErrorNamesTheFileThatHoldsTheBadValueAndTheOneThatNamedIt) {
    const Case cases[] = {
        {"a level template's mistake, reached through the catalogue",
         [](const DataCopy& d) { d.Set(LEVEL, SEGMENT + "/Width", "wide"); },
         {LEVEL + ": " + SEGMENT + "/Width: expected a number",
          "(reached from catalogue.json at /addresses/levels~1level_01)"}},
        {"a catalogue entry naming no file",
         [](const DataCopy& d) {
             d.Set("catalogue.json", "/addresses/levels~1level_01", "templates/levels/gone.json");
         },
         {"templates/levels/gone.json: (top level): cannot open",
          "(reached from catalogue.json at /addresses/levels~1level_01)"}},
        {"a sound file's mistake, reached through its installer",
         [](const DataCopy& d) { d.Set("assets/audio/effects.json", "/sounds/splash/gain", 7); },
         {"assets/audio/effects.json: /sounds/splash/gain:",
          "(reached from assets/installers/sound_settings_installer.json at /fields/_soundFiles/0)"}},
        {"a reference to an asset of another type",
         [](const DataCopy& d) {
             d.Set(ECONOMY, "/fields/_roundReward", {{"asset", "gameplay/move_config.json"}});
         },
         {"assets/economy/economy.json: /fields/_roundReward: expected a reference to UpgradableValue, found "
          "a "
          "MoveConfig (assets/gameplay/move_config.json)"}},
        {"a level of more objects than a file may build",
         [](const DataCopy& d) {
             d.Edit(LEVEL, [](ordered_json& level) {
                 ordered_json& racers = level[ordered_json::json_pointer("/root/children/6/children")];
                 for (int i = 0; i < 400; ++i)
                     racers.push_back({{"template", "racers/racer.json"}, {"position", {0, 0, 1}}});
             });
         },
         {LEVEL + ": /root/children/6/children/", "past 50000 scene objects"}},
    };
    for (const Case& c : cases)
        ExpectRefused(c);
}
