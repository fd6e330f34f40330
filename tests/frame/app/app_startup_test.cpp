/*
 * Runs two start-up behaviours in a headless engine: one that switches from the start scene to the
 * game scene after a delay, and one that sets the frame rate and then removes itself.
 */
#include "common/headless_engine.h"
#include "common/temp_dir.h"
#include "frame/app/app_startup.h"
#include "frame/app/app_types.h"
#include "frame/app/fps_locker.h"

#include <gtest/gtest.h>

using testing_support::HeadlessEngine;
using testing_support::TempDir;

TEST(AppStartup, LoadsTheGameSceneOnceInTheFirstFramePast089Seconds) {
    TempDir dir;
    dir.Write("scenes/start.scene.json",
              R"({"objects": [{"name": "boot", "behaviours": [{"type": "AppStartup"}]}]})");
    dir.Write("scenes/game.scene.json", R"({"objects": [{"name": "game"}]})");
    HeadlessEngine engine(
        platform::EngineConfig{dir.Str(), {"scenes/start.scene.json", "scenes/game.scene.json"}});
    // The start scene names AppStartup by its type string, so the type has to be registered before
    // Boot loads that scene.
    Modules::App::RegisterAppTypes(engine->Types());
    engine->Boot();
    int loadedAt = -1;
    // Goes on well past the switch, to frame 199, so that a change of scene later on would show in
    // the last check.
    for (int frame = 0; frame < 200; ++frame) {
        engine->Step();
        if (loadedAt < 0 && engine->ActiveScene()->Name() == "game")
            loadedAt = frame;
    }
    EXPECT_EQ(loadedAt, 54) << "frame 54 (0.9 s) is the first past 0.89 s";
    EXPECT_EQ(engine->ActiveScene()->Name(), "game") << "and it stays: the load happens once";
}

TEST(FPSLocker, TurnsVSyncOffAsksForItsFrameRateAndRemovesItself) {
    HeadlessEngine engine;
    auto& object = engine->CreateObject("locker");
    platform::Ref<Modules::App::FPSLocker> locker(&object.AddBehaviour<Modules::App::FPSLocker>());
    // The settings are already in place when AddBehaviour returns; the removal is checked after
    // one step.
    EXPECT_EQ(engine->Frame().VSyncCount, 0);
    EXPECT_EQ(engine->Frame().TargetFrameRate, 60);
    engine.Steps(1);
    EXPECT_FALSE(locker);
    EXPECT_TRUE(object.Behaviours().empty());
}
