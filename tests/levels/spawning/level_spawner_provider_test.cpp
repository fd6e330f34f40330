/*
 * Checks the provider as a scene sets it up, not through calls in code: a scene, a level
 * collection, a template and a catalogue are written as JSON and booted by a real engine.
 * EcsStartup asks the listed provider for its systems, and the tests look at the resulting group
 * and then send one request through it. The types must be registered before Boot, since the scene
 * names its behaviours by type.
 */
#include "common/headless_engine.h"
#include "common/temp_dir.h"
#include "frame/ecs/ecs_startup.h"
#include "frame/ecs/frame_ecs_types.h"
#include "levels/cleanup/spawned_level_cleanup_system.h"
#include "levels/levels_types.h"
#include "levels/loading/animated_level_loading_view.h"
#include "levels/spawning/addressable_level_spawner.h"
#include "levels/spawning/level_components.h"
#include "platform/animation/animator.h"
#include "views/views_types.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace Modules::LevelSpawner;
using Modules::Root::ECS::EcsStartup;

namespace {

// A game scene as designers author it: the start-up lists the provider, whose loading view is an
// animated one on an object of its own.
struct AuthoredScene {
    // Declared before the engine because the engine's initialiser below already writes into it;
    // members are built in the order they are declared.
    testing_support::TempDir dir;
    testing_support::HeadlessEngine engine{[this] {
        dir.Write("scenes/game.scene.json", R"({"objects": [
            {"name": "ecs", "behaviours": [{"type": "EcsStartup",
                "fields": {"_systemProviders": [{"ref": "spawner"}]}}]},
            {"name": "spawner", "behaviours": [{"type": "LevelSpawnerProvider", "id": "spawner",
                "fields": {"_spawnerMode": "addresable", "_levels": {"asset": "levels.json"},
                           "_levelLoadingView": {"ref": "view"}}}]},
            {"name": "loading", "behaviours": [
                {"type": "Animator", "id": "animator",
                 "fields": {"_states": [{"Name": "Show"}, {"Name": "Hide"}]}},
                {"type": "AnimatedLevelLoadingView", "id": "view", "fields": {"_animator": {"ref": "animator"}}}]}]})");
        dir.Write("assets/levels.json", R"({"type": "LevelsCollection", "fields": {"Levels": ["plain"]}})");
        dir.Write("templates/plain.json", R"({"root": {"name": "Plain"}})");
        dir.Write("catalogue.json", R"({"addresses": {"plain": "templates/plain.json"}})");
        return platform::EngineConfig{dir.Str(), {"scenes/game.scene.json"}};
    }()};
    AuthoredScene() {
        Modules::Root::ECS::RegisterFrameEcsTypes(engine->Types());
        Modules::ViewHub::RegisterViewTypes(engine->Types());
        RegisterLevelTypes(engine->Types());
        engine->Boot();
    }
    // The name must belong to a root object of the booted scene, as the result is used without a
    // null check.
    platform::SceneObject& Root(const char* name) { return *engine->ActiveScene()->FindRoot(name); }
};

} // namespace

// The order decides how long each signal lives. Last frame's LevelSpawnedSignal is dropped first,
// then the spawner reads requests and may put up a new notice, then the requests are dropped, and
// the cleanup comes last so that it sees a notice in the same run. The notice thus survives until
// the next run, which is why tests can find it after a frame.
TEST(LevelSpawnerProvider, BuildsTheSpawningGroupInOrder) {
    AuthoredScene scene;
    auto* startup = scene.Root("ecs").GetComponent<EcsStartup>();
    ASSERT_NE(startup, nullptr);
    const auto& top = startup->Systems()->AllSystems();
    // Top-level systems can be plain systems or groups. The cast gives null for a plain one, so
    // only a group is asked for its name, and the static_cast below can rely on that.
    const auto it = std::find_if(top.begin(), top.end(), [](ecs::ISystem* s) {
        auto* g = dynamic_cast<ecs::Systems*>(s);
        return g && g->GroupName() == "LevelSpawner";
    });
    ASSERT_NE(it, top.end());
    const auto& group = static_cast<ecs::Systems*>(*it)->AllSystems();
    ASSERT_EQ(group.size(), 4u);
    EXPECT_STREQ(group[0]->Name(), "OneFrame<Modules::LevelSpawner::LevelSpawnedSignal>");
    EXPECT_NE(dynamic_cast<AddressableLevelSpawner*>(group[1]), nullptr);
    EXPECT_STREQ(group[2]->Name(), "OneFrame<Modules::LevelSpawner::SpawnLevelSignal>");
    EXPECT_NE(dynamic_cast<SpawnedLevelCleanupSystem*>(group[3]), nullptr);
}

TEST(LevelSpawnerProvider, AnAuthoredAnimatedViewIsShownAtTheRequestAndHiddenWithTheLevel) {
    AuthoredScene scene;
    platform::SceneObject& loading = scene.Root("loading");
    auto& animator = *loading.GetComponent<platform::Animator>();
    // The scene creates this object active, so it is switched off here to make Show's effect
    // visible.
    loading.SetActive(false);
    ecs::World& world = *scene.Root("ecs").GetComponent<EcsStartup>()->World();
    world.Get<SpawnLevelSignal>(world.NewEntity()).LevelID = 0;
    scene.engine.Steps(1);
    EXPECT_TRUE(loading.ActiveSelf()) << "shown at the request";
    EXPECT_EQ(animator.PlayCount(), 0) << "it counted as shown already";
    scene.engine.Steps(30);
    EXPECT_NE(scene.engine->ActiveScene()->FindRoot("Plain"), nullptr);
    // The single play is the Hide that came with the level; the Show at the request only activated
    // the object.
    EXPECT_EQ(animator.PlayCount(), 1);
    EXPECT_EQ(animator.CurrentState(), "Hide");
    EXPECT_EQ(scene.engine.Log.Lines.size(), 0u);
}
