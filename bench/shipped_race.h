#pragma once
// The shipped game for benchmarks: booted headless on the shipped data, with its first level
// spawned (or the level given, from 0) and its race running for a given number of frames.
#include "flow/progress/progression_info.h"
#include "flow/states/game_states.h"
#include "flow/states/state_factory.h"
#include "frame/ecs/ecs_startup.h"
#include "game/game_types.h"
#include "platform/core/engine.h"

namespace bench {

struct ShippedRace {
    platform::Engine engine;
    Modules::Root::ECS::EcsStartup* startup = nullptr; // null when the game scene did not come up

    explicit ShippedRace(int raceFrames, int width = platform::Screen::DEFAULT_WIDTH,
                         int height = platform::Screen::DEFAULT_HEIGHT, int level = 0)
        : engine([] {
              platform::EngineConfig c;
              c.DataDir = SB_DATA_DIR;
              c.BuildScenes = {"scenes/start.scene.json", "scenes/game.scene.json"};
              return c;
          }()) {
        engine.GetLog().SetConsole(nullptr, false);
        Modules::CT::RegisterGameTypes(engine.Types());
        engine.GetScreen().SetSize(width, height);
        engine.Prefs().SetInt(Modules::PlayerLevel::ProgressionInfo::CURRENT_LEVEL_SAVE_KEY, level);
        engine.Boot();
        for (int frame = 0; frame < 120; ++frame)
            engine.Step(); // the game scene loads and the first level spawns
        startup = Modules::Root::ECS::FindEcsStartup(engine);
        if (!startup)
            return;
        Modules::EventGroup::StateFactory::CreateState<Modules::EventGroup::GamePlayState>(*startup->World());
        for (int frame = 0; frame < raceFrames; ++frame)
            engine.Step();
    }
};

} // namespace bench
