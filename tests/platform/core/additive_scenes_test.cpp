/*
 * Checks that a second scene can be loaded beside the active one and taken away again, using scene
 * files written to a temporary folder. The fixture writes the files, registers the probe type and
 * boots. The tests then advance the engine frame by frame, because loads and unloads finish inside
 * steps and not in the call that asks for them.
 */
#include "common/headless_engine.h"
#include "common/temp_dir.h"
#include "lifecycle_probe.h"

#include <gtest/gtest.h>

using testing_support::HeadlessEngine;
using testing_support::TempDir;

namespace {

struct Fixture {
    // Declared before the engine because the engine's initializer writes the scene files through
    // it; in the reverse order it would use a folder not yet constructed.
    TempDir dir;
    HeadlessEngine engine{[this] {
        dir.Write("scenes/main.scene.json", R"({"objects": [{"name": "main-root"}]})");
        dir.Write(
            "scenes/level_a.scene.json",
            R"({"objects": [{"name": "a-root", "behaviours": [{"type": "LifecycleProbe"}]}, {"name": "a-second"}]})");
        return platform::EngineConfig{dir.Str(), {"scenes/main.scene.json"}};
    }()};
    Fixture() {
        engine->Types().Register<testing_support::LifecycleProbe>();
        engine->Boot();
    }
};

} // namespace

TEST(AdditiveScenes, LoadNextToTheMainSceneOverTwoFramesThenUnload) {
    Fixture f;
    auto load = f.engine->LoadSceneAdditiveAsync("level_a");
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(load->Progress(), 0.0f);
    f.engine.Steps(1);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(load->Progress(), 0.5f);
    f.engine.Steps(1);
    ASSERT_TRUE(load->IsDone());
    EXPECT_EQ(load->Progress(), 1.0f);
    auto scenes = f.engine->LoadedScenes();
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1], load->Result());
    EXPECT_EQ(scenes[1]->Name(), "level_a");
    EXPECT_EQ(scenes[1]->BuildIndex(), -1);
    EXPECT_EQ(scenes[1]->RootCount(), 2u);
    EXPECT_EQ(f.engine->ActiveScene()->Name(), "main") << "an additive load leaves the active scene";
    platform::Ref<testing_support::LifecycleProbe> probe(
        scenes[1]->FindRoot("a-root")->GetComponent<testing_support::LifecycleProbe>());
    // The load finished inside the second step and the probe already updated there, so this step
    // brings the count to 2.
    f.engine.Steps(1);
    EXPECT_EQ(probe->Updates, 2) << "objects of the new scene run from the frame it loaded";

    // Making the new scene active first forces the unload to choose another active scene.
    f.engine->SetActiveScene(*scenes[1]);
    auto unload = f.engine->UnloadSceneAsync("level_a");
    ASSERT_NE(unload, nullptr);
    f.engine.Steps(1);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_FALSE(probe);
    EXPECT_EQ(f.engine->LoadedScenes().size(), 1u);
    EXPECT_EQ(f.engine->ActiveScene()->Name(), "main") << "the active scene falls back to one still loaded";
}

TEST(AdditiveScenes, RefuseToUnloadWhatIsNotLoadedOrTheLastSceneAndRejectPathNames) {
    Fixture f;
    // A refusal is a null result plus one logged warning, not an exception.
    EXPECT_EQ(f.engine->UnloadSceneAsync("level_b"), nullptr);
    EXPECT_EQ(f.engine->UnloadSceneAsync("main"), nullptr);
    EXPECT_EQ(f.engine.Log.Count(platform::LogLevel::Warning), 2u);
    EXPECT_THROW(f.engine->LoadSceneAdditiveAsync("../main"), std::invalid_argument);
}
