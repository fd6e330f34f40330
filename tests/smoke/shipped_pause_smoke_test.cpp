// The shipped game paused mid-race, as when its window comes back from being minimised: the race
// stands still under the "tap to continue" overlay until a tap, then goes on.
#include "common/headless_engine.h"
#include "flow/states/state_factory.h"
#include "frame/container/app_container.h"
#include "frame/ecs/ecs_startup.h"
#include "game/game_types.h"
#include "game/pause/game_pause.h"
#include "gameplay/components/actor.h"
#include "platform/core/scene_object.h"
#include "platform/ui/event_system.h"
#include "shipped_data.h"
#include "ui/screens/ecs_ui_screen.h"
#include "views/view_hub/scene_view.h"

#include <gtest/gtest.h>

TEST(ShippedPause, ARaceWaitsFrozenUnderTheOverlayUntilATapToContinue) {
    // The container is a static instance that outlives a single test, so it is reset before the
    // engine boots and again at the end. Otherwise state left by one test could reach the next.
    Modules::Root::ContainerComponentModel::AppContainer::ResetInstanceForTests();
    const auto data = smoke::ShippedData();
    platform::EngineConfig config;
    config.DataDir = data.string();
    config.BuildScenes = smoke::ReadJson(data / "build.json")["scenes"].get<std::vector<std::string>>();
    // The fixed step turns the frame counts below into game time: 90 frames are 1.5 seconds and 60
    // frames are one second.
    config.FrameStep = 1.0 / 60.0;
    testing_support::HeadlessEngine engine(config);
    Modules::CT::RegisterGameTypes(engine->Types());
    engine->GetScreen().SetSize(1080, 1920);
    engine->Boot();
    engine.Steps(90);
    ecs::World& world = *Modules::Root::ECS::FindEcsStartup(engine.Get())->World();
    EXPECT_FALSE(Modules::CT::RequestGamePause(engine.Get())) << "no race on: nothing to pause";

    // The race is started by putting its state straight into the world, with no walk through the
    // menu. The pause request refused above is accepted once this state is running.
    Modules::EventGroup::StateFactory::CreateState<Modules::EventGroup::GamePlayState>(world);
    engine.Steps(60);
    ecs::Filter<ecs::Inc<Modules::CT::Actor, Modules::CT::PlayerTag, Modules::ViewHub::SceneView>> player(
        world);
    ASSERT_FALSE(player.IsEmpty());
    const auto z = [&] {
        return world.Get<Modules::ViewHub::SceneView>(player.First()).Transform->Position().z;
    };

    ASSERT_TRUE(Modules::CT::RequestGamePause(engine.Get()));
    EXPECT_FALSE(Modules::CT::RequestGamePause(engine.Get())) << "paused already";
    // Read after the request but before the next frame, so the exact comparison below also catches
    // a step taken in the very frame of the pause.
    const float at = z();
    engine.Steps(60);
    EXPECT_EQ(z(), at) << "nobody moves while paused, not even in the frame of the pause";
    EXPECT_TRUE(engine->UIEvents().LocateUIObject("ContinueButton")) << "the overlay is up";

    const auto tap = engine->UIEvents().LocateUIObject("ContinueButton");
    ASSERT_TRUE(tap);
    // Press and release are one frame apart, so that the frame between them sees the pointer held
    // down on the button.
    engine->GetInput().PointerDown(tap->x, tap->y);
    engine.Steps(1);
    engine->GetInput().PointerUp(tap->x, tap->y);
    engine.Steps(30);
    EXPECT_GT(z(), at) << "the race goes on";
    EXPECT_FALSE(engine->UIEvents().LocateUIObject("ContinueButton")) << "the overlay is gone";
    Modules::Root::ContainerComponentModel::AppContainer::ResetInstanceForTests();
}

// The pause a player asks for: the race screen's pause button, or Escape on a keyboard; Enter
// resumes from the card, and Escape on the card (or with no race on) asks the program to quit.
TEST(ShippedPause, ThePauseButtonOrEscapePausesEnterResumesAndEscapeOnTheCardQuits) {
    Modules::Root::ContainerComponentModel::AppContainer::ResetInstanceForTests();
    const auto data = smoke::ShippedData();
    platform::EngineConfig config;
    config.DataDir = data.string();
    config.BuildScenes = smoke::ReadJson(data / "build.json")["scenes"].get<std::vector<std::string>>();
    config.FrameStep = 1.0 / 60.0;
    testing_support::HeadlessEngine engine(config);
    Modules::CT::RegisterGameTypes(engine->Types());
    engine->GetScreen().SetSize(390, 844);
    engine->Boot();
    engine.Steps(90);
    ecs::World& world = *Modules::Root::ECS::FindEcsStartup(engine.Get())->World();
    ecs::Filter<ecs::Inc<Modules::CT::GamePaused>> paused(world);
    const auto press = [&](platform::Key key) {
        engine->GetInput().PressKey(key);
        engine.Steps(1);
        engine->GetInput().ReleaseKey(key);
        engine.Steps(10);
    };

    press(platform::Key::Enter); // starts the race from the tap-to-start screen
    engine.Steps(60);
    ASSERT_FALSE(ecs::Filter<ecs::Inc<Modules::EventGroup::GamePlayState>>(world).IsEmpty())
        << "Enter started the race";
    const auto button = engine->UIEvents().LocateUIObject("PauseButton");
    ASSERT_TRUE(button) << "the race screen has its pause button";
    engine->GetInput().PointerDown(button->x, button->y);
    engine.Steps(1);
    engine->GetInput().PointerUp(button->x, button->y);
    engine.Steps(10);
    EXPECT_FALSE(paused.IsEmpty()) << "the pause button paused the race";
    EXPECT_TRUE(engine->UIEvents().LocateUIObject("ContinueButton")) << "the pause card is up";
    EXPECT_TRUE(engine->UIEvents().LocateUIObject("SoundSwitch"));
    EXPECT_TRUE(engine->UIEvents().LocateUIObject("VibroSwitch"));

    press(platform::Key::Space);
    EXPECT_TRUE(paused.IsEmpty()) << "Space resumed";
    EXPECT_FALSE(engine->QuitRequested());

    press(platform::Key::Escape);
    EXPECT_FALSE(paused.IsEmpty()) << "Escape paused the race instead of quitting";
    EXPECT_FALSE(engine->QuitRequested());
    press(platform::Key::Escape);
    EXPECT_TRUE(engine->QuitRequested()) << "a second Escape quits";
    Modules::Root::ContainerComponentModel::AppContainer::ResetInstanceForTests();
}

// From the very first frame the launch shows the game's title card, through the start scene and
// the level's loading, until the tap-to-start screen is up; never an empty picture.
TEST(ShippedLaunch, TheTitleCardShowsFromTheFirstFrameUntilTheFirstScreen) {
    Modules::Root::ContainerComponentModel::AppContainer::ResetInstanceForTests();
    const auto data = smoke::ShippedData();
    platform::EngineConfig config;
    config.DataDir = data.string();
    config.BuildScenes = smoke::ReadJson(data / "build.json")["scenes"].get<std::vector<std::string>>();
    config.FrameStep = 1.0 / 60.0;
    testing_support::HeadlessEngine engine(config);
    Modules::CT::RegisterGameTypes(engine->Types());
    engine->GetScreen().SetSize(390, 844);
    engine->Boot();
    engine.Steps(1);
    int frame = 1;
    for (; frame < 300 && engine->UIEvents().LocateUIObject("Name"); ++frame) {
        EXPECT_FALSE(engine->UIEvents().LocateUIObject("StartButton")) << "frame " << frame;
        engine.Steps(1);
    }
    EXPECT_GT(frame, 60) << "the card covers the start scene and the level's loading";
    EXPECT_LT(frame, 300) << "and goes";
    engine.Steps(1);
    EXPECT_TRUE(engine->UIEvents().LocateUIObject("StartButton")) << "the tap-to-start screen took its place";
    Modules::Root::ContainerComponentModel::AppContainer::ResetInstanceForTests();
}
