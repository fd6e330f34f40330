#pragma once
// A level-spawning group on a headless engine, run by an EcsStartup as in the game scene: the ECS
// runs in Update, after the catalogue poll and the scene operations of the frame and before the
// frame's deferred destroys. Tests write their templates, scenes and catalogue.json into the rig's
// own data folder, ask for levels and step frames.
#include "common/headless_engine.h"
#include "common/temp_dir.h"
#include "frame/ecs/ecs_startup.h"
#include "frame/ecs/systems_provider.h"
#include "levels/additive/additive_scene_mode_spawn_config.h"
#include "levels/collection/levels_collection.h"
#include "levels/levels_types.h"
#include "levels/loading/level_loading_view.h"
#include "levels/spawning/level_check.h"
#include "levels/spawning/level_components.h"
#include "levels/spawning/level_spawner_provider.h"
#include "platform/core/engine.h"
#include "views/views_types.h"

#include <string>
#include <vector>

namespace level_tests {

using Mode = Modules::LevelSpawner::LevelSpawnerProvider::LevelSpawnerMode;

// Keeps every call a spawner makes, with the game time it was made at.
class RecordingLoadingView final : public Modules::LevelSpawner::LevelLoadingView {
    SB_OBJECT(RecordingLoadingView)
public:
    struct Call {
        std::string What; // "show", "hide" or "progress"
        float Value = 0.0f;
        float Time = 0.0f;
    };
    void Show() override { Record("show", 0.0f); }
    void Hide() override { Record("hide", 0.0f); }
    void RecordProgress(float progress) override { Record("progress", progress); }

    std::vector<Call> Calls;
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Call& c : Calls)
            if (out.empty() || out.back() != c.What)
                out.push_back(c.What);
        return out;
    }

private:
    void Record(const char* what, float value) { Calls.push_back({what, value, GetEngine().Time().Time()}); }
};

// Registers a level check on the loop, as the game's provider does.
class LevelCheckProvider final : public platform::Behaviour, public Modules::Root::ECS::ISystemsProvider {
    SB_OBJECT(LevelCheckProvider)
public:
    const Modules::LevelSpawner::ILevelCheck* Check = nullptr;
    std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems&, ecs::Systems& main) override {
        main.Inject<Modules::LevelSpawner::ILevelCheck>(
            const_cast<Modules::LevelSpawner::ILevelCheck*>(Check));
        return std::make_unique<ecs::Systems>(world, "LevelCheck");
    }
};

struct SpawnerRig {
    testing_support::TempDir dir;
    // Before the engine, so the systems that point at them go first.
    Modules::LevelSpawner::LevelsCollection levels;
    Modules::LevelSpawner::AdditiveSceneModeSpawnConfig scenes;
    testing_support::HeadlessEngine engine;
    Modules::Root::ECS::EcsStartup* startup = nullptr;
    // Set before Start: the spawner asks it about every level.
    const Modules::LevelSpawner::ILevelCheck* check = nullptr;

    // `buildScenes` relative to the data folder; the first one is booted by Start.
    explicit SpawnerRig(double frameStep, std::vector<std::string> buildScenes = {})
        : engine(platform::EngineConfig{dir.Str(), std::move(buildScenes), frameStep}) {
        Modules::ViewHub::RegisterViewTypes(engine->Types());
        Modules::LevelSpawner::RegisterLevelTypes(engine->Types());
    }

    void Write(const std::string& relative, const std::string& text) const { dir.Write(relative, text); }

    // A view on an object of its own in the main scene, for Start.
    RecordingLoadingView& MakeView() {
        BootOnce();
        return engine->CreateObject("loading-view").AddBehaviour<RecordingLoadingView>();
    }

    // Builds the group the provider makes for `mode`, as the game scene's EcsStartup does.
    void Start(Mode mode, Modules::LevelSpawner::LevelLoadingView* view) {
        BootOnce();
        auto& provider =
            engine->CreateObject("level-spawner").AddBehaviour<Modules::LevelSpawner::LevelSpawnerProvider>();
        provider.Configure(mode, &levels, &scenes, view);
        platform::SceneObject& host = engine->CreateObject("ecs");
        host.SetActive(false);
        startup = &host.AddBehaviour<Modules::Root::ECS::EcsStartup>();
        if (check) {
            auto& checker = host.AddBehaviour<LevelCheckProvider>();
            checker.Check = check;
            startup->SystemProviders().push_back(&checker);
        }
        startup->SystemProviders().push_back(&provider);
        host.SetActive(true);
    }

    ecs::World& World() const { return *startup->World(); }
    float Now() { return engine->Time().Time(); }

    void Request(int32_t level) {
        World().Get<Modules::LevelSpawner::SpawnLevelSignal>(World().NewEntity()).LevelID = level;
    }
    // Asks for `level` and runs the frame that takes the request; returns that frame's game time.
    float RequestAndStep(int32_t level) {
        Request(level);
        engine.Steps(1);
        return Now();
    }
    void Frames(int n) { engine.Steps(n); }

    // Loads the first build scene (when there is one), which replaces whatever was made before.
    void BootOnce() {
        if (!_booted && engine->BuildSceneCount() > 0)
            engine->Boot();
        _booted = true;
    }

    template <class... T> std::size_t Count() const {
        ecs::Filter<ecs::Inc<T...>> filter(World());
        return filter.Count();
    }
    template <class... T> std::vector<ecs::Entity> All() const {
        ecs::Filter<ecs::Inc<T...>> filter(World());
        std::vector<ecs::Entity> out;
        for (ecs::Entity e : filter)
            out.push_back(e);
        return out;
    }
    // Steps until a frame ends with a LevelSpawnedSignal; returns how many frames that took, or -1.
    int FramesUntilSpawned(int limit = 60) {
        for (int i = 1; i <= limit; ++i) {
            engine.Steps(1);
            if (Count<Modules::LevelSpawner::LevelSpawnedSignal>() > 0)
                return i;
        }
        return -1;
    }

private:
    bool _booted = false;
};

} // namespace level_tests
