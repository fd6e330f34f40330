#pragma once
// AdditiveSceneLoadSpawner: each level is a scene of its own, loaded next to the main scene. On a
// request it waits 0.2 s, destroys the previous level's entities, unloads the previous level scene,
// loads the requested one and turns its active view elements into entities.
//
// Requests are handled one at a time, in the order they came: a request made while another is on its
// way waits until that one's level is in place, so the last one asked for is the one left on screen
// and two level scenes never load at once. When the engine refuses to unload the previous level
// scene (it is no longer loaded), the load goes ahead as if the unload had finished.
#include "ecs/ecs.h"
#include "frame/ecs/time_service.h"
#include "levels/additive/additive_scene_load_operation.h"
#include "levels/additive/additive_scene_mode_spawn_config.h"
#include "levels/loading/level_loading_view.h"
#include "levels/spawning/level_components.h"
#include "platform/core/engine.h"

#include <string>

namespace Modules::LevelSpawner {

class AdditiveSceneLoadSpawner final : public ecs::ISystem {
public:
    static constexpr float WAIT_SECONDS = 0.2f;

    AdditiveSceneLoadSpawner(platform::Engine& engine, AdditiveSceneModeSpawnConfig* config,
                             LevelLoadingView* view);
    void Inject(ecs::Injector& in) override {
        in(_signal);
        in(_op);
        in(_levelEntities);
        in(_time);
        in(_world);
    }
    void Run() override;

    void StartLevelSpawn(int level);
    void HandleLoadingOp();
    std::shared_ptr<platform::SceneOperation> LoadTargetScene(const std::string& sceneName);
    void InitializeObjectsOnLastLoadedScene();
    const std::string& LastLoadedScene() const { return lastLoadedScene; }

private:
    void Report(float progress);
    bool ViewPresent() const { return _loadingViewPresents && _loadingView; }

    ecs::Filter<ecs::Inc<SpawnLevelSignal>> _signal;
    ecs::Filter<ecs::Inc<AdditiveSceneLoadOperation>> _op;
    ecs::Filter<ecs::Inc<LevelEntityTag>> _levelEntities;
    Root::ECS::TimeService* _time = nullptr;
    ecs::World* _world = nullptr;
    platform::Engine& _engine;
    AdditiveSceneModeSpawnConfig* _config;
    platform::Ref<LevelLoadingView> _loadingView;
    bool _loadingViewPresents;
    SceneSwitchMode _sceneSwitchMode;
    std::string lastLoadedScene;
    platform::Scene* initialScene;
};

} // namespace Modules::LevelSpawner
