#include "common/headless_engine.h"
#include "common/temp_dir.h"
#include "flow/progress/progression_info.h"
#include "flow/states/game_states.h"
#include "frame/container/app_container.h"
#include "frame/ecs/ecs_startup.h"
#include "game/ct_provider.h"
#include "game/game_types.h"
#include "platform/backends/headless/recording_haptics.h"
#include "platform/data/asset_database.h"

#include <gtest/gtest.h>

using Modules::CT::CTProvider;
using Modules::Root::ContainerComponentModel::AppContainer;
using testing_support::HeadlessEngine;
using testing_support::TempDir;

namespace {

// A game scene with an EcsStartup listing the game's provider and the wallets' (which the state
// handlers need); the start scene (build index 0)
// holds only a marker object.
struct GameScene {
    // Must come before the engine, whose initialiser writes the data files through it.
    TempDir dir;
    // The files are written inside the initialiser so that they exist before the engine is
    // constructed. The order of the two scenes in the config gives their build indices: 0 for the
    // start scene, 1 for the game scene.
    HeadlessEngine engine{[this] {
        dir.Write("scenes/start.scene.json", R"({"objects": [{"name": "start-marker"}]})");
        dir.Write("scenes/game.scene.json",
                  R"({"objects": [{"name": "ecs", "behaviours": [{"type": "EcsStartup",
            "fields": {"_systemProviders": [{"asset": "ct.json"}, {"asset": "currency.json"}]}}]}]})");
        dir.Write("assets/ct.json", R"({"type": "CTProvider", "fields": {}})");
        dir.Write("assets/currency.json", R"({"type": "CurrencyProvider", "fields": {}})");
        return platform::EngineConfig{dir.Str(), {"scenes/start.scene.json", "scenes/game.scene.json"}};
    }()};
    // Not owned: the engine takes the recorder, and this pointer only reads what was requested.
    platform::RecordingHaptics* haptics = nullptr;

    GameScene() {
        // Clears an instance that an earlier test may have left, since the tests depend on whether
        // one exists.
        AppContainer::ResetInstanceForTests();
        // The scene and asset files name their types as text, so the types have to be registered
        // before anything is loaded.
        Modules::CT::RegisterGameTypes(engine->Types());
        auto recorder = std::make_unique<platform::RecordingHaptics>();
        haptics = recorder.get();
        engine->SetHaptics(std::move(recorder));
    }
    ~GameScene() { AppContainer::ResetInstanceForTests(); }

    // Opens the scene and stops before its systems have run a frame. The single step makes the
    // scene active and initialises the systems; their first Run comes with the next step. Tests
    // rely on this gap to look at what init left behind. Returns null when the scene has no "ecs"
    // root or the root has no startup.
    Modules::Root::ECS::EcsStartup* OpenGameScene() {
        engine->LoadScene(1);
        engine.Steps(1);
        auto* root = engine->ActiveScene()->FindRoot("ecs");
        return root ? root->GetComponent<Modules::Root::ECS::EcsStartup>() : nullptr;
    }
};

} // namespace

TEST(CTProvider, WithoutTheAppContainerWarnsVibratesAndLoadsTheStartScene) {
    GameScene g;
    auto* startup = g.OpenGameScene();
    ASSERT_NE(startup, nullptr);
    const auto& top = startup->Systems()->AllSystems();
    ASSERT_EQ(top.size(), 4u) << "frame time, the game, the wallets, end of frame";
    // Index 0 is the frame time system, so the first listed provider's group is at index 1.
    auto* group = dynamic_cast<ecs::Systems*>(top[1]);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GroupName(), "CTGame");
    EXPECT_TRUE(group->AllSystems().empty()) << "no systems without the container";
    ASSERT_EQ(g.engine.Log.Count(platform::LogLevel::Warning), 1u);
    EXPECT_EQ(g.engine.Log.Lines.back().Text,
              "<color=darkblue>DozizaVerodovi:</color> App container not initialized, resolved via init "
              "scene load\n"
              "LOOK AT: docs/troubleshooting.md#app-container-not-initialized");
    EXPECT_EQ(g.haptics->Requests().size(), 1u);
    // The fallback only requests the start scene, and the change shows after one more step.
    g.engine.Steps(1);
    EXPECT_EQ(g.engine->ActiveScene()->Name(), "start");
}

TEST(CTProvider, WithTheAppContainerInitLoadsTheLevelAndRequestsNextLevel) {
    GameScene g;
    auto& app = g.engine->CreateObject("app");
    app.AddBehaviour<AppContainer>();
    // Stored before the scene opens, because init reads it. The static level is set to 0 so that
    // the 2 found later can only have come from the preferences.
    g.engine->Prefs().SetInt("qz_current_level", 2);
    Modules::PlayerLevel::ProgressionInfo::CurrentLevel = 0;
    auto* startup = g.OpenGameScene();
    ASSERT_NE(startup, nullptr);
    EXPECT_EQ(Modules::PlayerLevel::ProgressionInfo::CurrentLevel, 2);
    ecs::World& world = *startup->World();
    // Asks for both components on one entity, so it proves that the state being entered is
    // NextLevelState.
    ecs::Filter<ecs::Inc<Modules::EventGroup::NextLevelState, Modules::EventGroup::StateEnter>> entered;
    entered.Bind(world);
    EXPECT_EQ(entered.Count(), 1u) << "requested during init, before the first frame";
    g.engine.Steps(1);
    // Wider than the filter above: no entity of any state may still carry StateEnter after a full
    // frame.
    ecs::Filter<ecs::Inc<Modules::EventGroup::StateEnter>> anyEnter;
    anyEnter.Bind(world);
    EXPECT_TRUE(anyEnter.IsEmpty()) << "StateEnter is a one-frame component";
    EXPECT_EQ(g.engine.Log.Count(platform::LogLevel::Warning), 0u);
}

// The game's order, read from the composition root. Add a system here where it is added there.
TEST(CTProvider, BuildsTheGameGroupInItsOrderAndRegistersItsOneFrameComponents) {
    GameScene g;
    g.engine->CreateObject("app").AddBehaviour<AppContainer>();
    auto* startup = g.OpenGameScene();
    ASSERT_NE(startup, nullptr);
    std::vector<std::string> game, endFrame;
    for (ecs::ISystem* top : startup->Systems()->AllSystems())
        if (auto* group = dynamic_cast<ecs::Systems*>(top)) {
            std::vector<std::string>* into = group->GroupName() == "CTGame"     ? &game
                                             : group->GroupName() == "EndFrame" ? &endFrame
                                                                                : nullptr;
            for (ecs::ISystem* s : into ? group->AllSystems() : std::vector<ecs::ISystem*>{})
                into->push_back(s->Name());
        }
    const std::vector<std::string> order = {
        "Modules::CT::GameInit",
        "Modules::CT::CameraFocusSystem",
        "Modules::CT::PlayerControls",
        "Modules::CT::ObstaclesSensorSystem",
        "Modules::CT::TerrainDetectionSystem",
        "Modules::CT::BlockFormChangingSystem",
        "Modules::CT::RefusedPressSystem",
        "Modules::CT::ArtificialIdiotSystem",
        "Modules::CT::ChangeFormSystem",
        "Modules::CT::ChooseActionSystem",
        "Modules::CT::SpeedUpgradeSystem",
        "Modules::CT::PaceSystem",
        "Modules::CT::FinishBrakingSystem",
        "Modules::CT::MovingSystem",
        "Modules::CT::FlyingSystem",
        "Modules::CT::SwimmingSystem",
        "Modules::CT::ClimbingSystem",
        "Modules::CT::ClimbingUpSystem",
        "Modules::CT::ActorSystem",
        "Modules::CT::FinishSystem",
        "Modules::CT::CompetitionTracker",
        "Modules::CT::ChangeFormButtonSystem",
        "Modules::CT::FormHintSystem",
        "Modules::CT::ConfettiSystem",
        "Modules::CT::RaceProgressSystem",
        "Modules::CT::RaceResultSystem",
        "Modules::CT::FailAdviceSystem",
        "Modules::CT::EventHandlers::RoundRewardSystem",
        "Modules::EventGroup::StateCleanupSystem",
        "Modules::CT::EventHandlers::OnRestartRoundEnter",
        "Modules::CT::EventHandlers::OnNextLevelEnter",
        "Modules::CT::EventHandlers::OnGamePlayStateEnter",
        "Modules::CT::EventHandlers::OnRoundCompletedEnter",
        "Modules::CT::EventHandlers::OnRoundFailedEnter",
        "Modules::Sound::RacerSoundSystem",
        "Modules::Sound::RoundSoundSystem",
        "Modules::Sound::MusicSystem",
        "Modules::Utils::TimedDestructorSystem",
        "Modules::CT::GamePauseSystem",
    };
    EXPECT_EQ(game, order);
    // The game's one-frame components, in the end-of-frame group after those of other providers.
    const std::vector<std::string> oneFrame = {
        "OneFrame<Modules::EventGroup::StateEnter>",    "OneFrame<Modules::CT::ChangeFormCall>",
        "OneFrame<Modules::CT::ChangeFormButtonDown>",  "OneFrame<Modules::CT::MovingTag>",
        "OneFrame<Modules::CT::SwimmingTag>",           "OneFrame<Modules::CT::FlyingTag>",
        "OneFrame<Modules::CT::ClimbingTag>",           "OneFrame<Modules::CT::BlockFormChanging>",
        "OneFrame<Modules::CT::BlockedByObstaclesTag>", "OneFrame<Modules::CT::OnTerrainTag>",
        "OneFrame<Modules::CT::FormChangeRefused>",     "OneFrame<Modules::CT::ResumeRequest>",
        "OneFrame<Modules::Sound::ClickSignal>",
    };
    ASSERT_GE(endFrame.size(), oneFrame.size());
    EXPECT_EQ(std::vector<std::string>(endFrame.begin(), endFrame.begin() + oneFrame.size()), oneFrame);
}
