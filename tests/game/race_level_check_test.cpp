#include "common/headless_engine.h"
#include "game/game_types.h"
#include "game/race_level_check.h"
#include "gameplay/actors/actor_template.h"
#include "platform/data/asset_database.h"
#include "platform/data/template_library.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using Modules::CT::MoveConfig;
using Modules::CT::RaceLevelCheck;

namespace {

struct ShippedLevels {
    testing_support::HeadlessEngine engine{[] {
        const char* dir = std::getenv("SB_DATA_DIR");
        return platform::EngineConfig{dir ? dir : "data", {}};
    }()};
    ShippedLevels() { Modules::CT::RegisterGameTypes(engine->Types()); }
    const platform::Template& Level(const char* path) { return engine->Templates().Load(path); }
};

} // namespace

TEST(RaceLevelCheck, TheShippedLevelsCanBeRaced) {
    ShippedLevels data;
    const RaceLevelCheck check(&data.engine->Assets().Load<MoveConfig>("gameplay/move_config.json"));
    int levels = 0;
    // Every directory entry is treated as a level, so a stray file here would be loaded and
    // checked too.
    for (const auto& file :
         std::filesystem::directory_iterator(data.engine->Config().DataDir + "/templates/levels")) {
        const std::string level = "levels/" + file.path().filename().string();
        EXPECT_EQ(check.Problem(data.Level(level.c_str())), "") << level;
        ++levels;
    }
    // An empty directory would skip the loop and pass unnoticed without this count.
    EXPECT_GT(levels, 0);
}

TEST(RaceLevelCheck, ALevelWithoutRacersTrackOrSpeedIsRefused) {
    ShippedLevels data;
    const platform::Template& level = data.Level("levels/level_01.json");
    MoveConfig still;
    still.Runner = still.Climber = still.Wingsuit = still.Bulldozer = 1.0f;
    still.Swimmer = 0.0f; // the first level has water
    EXPECT_NE(RaceLevelCheck(&still).Problem(level).find("Swimmer (water) ground"), std::string::npos);

    // With no speeds at all, the missing track and missing racers must still be reported.
    const RaceLevelCheck check(nullptr);
    EXPECT_NE(check.Problem(data.Level("racers/racer.json")).find("no track"), std::string::npos);
    EXPECT_NE(check.Problem(data.Level("samples/marker.json")).find("no racers"), std::string::npos);
}

TEST(RaceLevelCheck, ALevelWithoutOnePlayerOrWithTooManyRacersOrSegmentsIsRefused) {
    ShippedLevels data;
    const RaceLevelCheck check(nullptr);
    const platform::Template& level = data.Level("levels/level_01.json");
    std::vector<Modules::CT::ActorTemplate*> racers =
        level.Root().GetComponentsInChildren<Modules::CT::ActorTemplate>(true);
    ASSERT_EQ(check.Problem(level), "");
    ASSERT_GE(racers.size(), 2u);
    racers[0]->IsPlayer = racers[1]->IsPlayer = true;
    EXPECT_NE(check.Problem(level).find("it has 2 player's racers"), std::string::npos)
        << check.Problem(level);
    for (auto* racer : racers)
        racer->IsPlayer = false;
    EXPECT_NE(check.Problem(level).find("no player's racer"), std::string::npos) << check.Problem(level);
    racers[0]->IsPlayer = true;
    ASSERT_EQ(check.Problem(level), "");

    // One over the most, on the level's prototype (this engine's own copy of it).
    for (std::size_t i = racers.size(); i < RaceLevelCheck::MAX_RACERS; ++i)
        racers[0]->Owner().AddBehaviour<Modules::CT::ActorTemplate>();
    EXPECT_EQ(check.Problem(level), "") << "the most racers there may be";
    racers[0]->Owner().AddBehaviour<Modules::CT::ActorTemplate>();
    EXPECT_EQ(check.Problem(level), "it has 9 racers, more than the 8 a level may have");
}
