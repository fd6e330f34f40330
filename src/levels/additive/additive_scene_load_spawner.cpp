/*
 * Drives a level change as a state machine whose state lives in the operation component, so a run
 * does one step and returns. EntitiesCleared and IsPrevSceneUnloaded select the phase, while
 * CurrentOp holds first the unload and then the load. The loading view, when present, is shown on
 * request, fed progress along the way and hidden at the end.
 */
#include "levels/additive/additive_scene_load_spawner.h"

#include "views/view_hub/view_element.h"

#include <algorithm>

namespace Modules::LevelSpawner {

// The config must not be null: its switch mode is read here once, so later changes to it have no
// effect. The view may be null.
AdditiveSceneLoadSpawner::AdditiveSceneLoadSpawner(platform::Engine& engine,
                                                   AdditiveSceneModeSpawnConfig* config,
                                                   LevelLoadingView* view)
    : _engine(engine), _config(config), _loadingView(view), _loadingViewPresents(view != nullptr),
      _sceneSwitchMode(config->SwitchMode), initialScene(engine.ActiveScene()) {
}

void AdditiveSceneLoadSpawner::Run() {
    // Existing operations move before new signals are read, so a request taken in this run makes
    // its first step in the next one.
    HandleLoadingOp();
    for (ecs::Entity e : _signal)
        StartLevelSpawn(_world->Get<SpawnLevelSignal>(e).LevelID);
}

void AdditiveSceneLoadSpawner::StartLevelSpawn(int level) {
    const ecs::Entity e = _world->NewEntity();
    AdditiveSceneLoadOperation& op = _world->Get<AdditiveSceneLoadOperation>(e);
    op.IsPrevSceneUnloaded = false;
    op.EntitiesCleared = false;
    // The scene is picked when the request is taken, not when its turn comes, so shuffle positions
    // are used in request order.
    op.TargetSceneName = _config->GetWithShuffle(level);
    op.StartTime = _time->Time;
    op.LevelID = level;
    if (ViewPresent())
        _loadingView->Show();
}

void AdditiveSceneLoadSpawner::Report(float progress) {
    if (ViewPresent())
        _loadingView->RecordProgress(progress);
}

void AdditiveSceneLoadSpawner::HandleLoadingOp() {
    // Only the oldest operation moves; the others wait their turn (see the header).
    for (ecs::Entity e : _op) {
        AdditiveSceneLoadOperation& op = _world->Get<AdditiveSceneLoadOperation>(e);
        if (!op.EntitiesCleared) {
            const float elapsed = _time->Time - op.StartTime;
            if (elapsed <= WAIT_SECONDS) {
                // Seconds serve directly as progress here: 0.1 s reads as 0.1, and the cap of 0.2
                // is where the unload phase starts.
                Report(std::min(_engine.Time().Time() - op.StartTime, WAIT_SECONDS));
                return;
            }
            for (ecs::Entity level : _levelEntities)
                _world->DelEntity(level);
            op.EntitiesCleared = true;
            if (!lastLoadedScene.empty())
                op.CurrentOp = _engine.UnloadSceneAsync(lastLoadedScene);
            // With no level scene yet, or a refused unload, the unload phase is skipped. The null
            // test also keeps the next run from calling IsDone on a missing operation.
            if (lastLoadedScene.empty() || !op.CurrentOp) {
                op.IsPrevSceneUnloaded = true;
                op.CurrentOp = LoadTargetScene(op.TargetSceneName);
            }
            if (_sceneSwitchMode == SceneSwitchMode::SetLevelSceneAsActive && initialScene)
                _engine.SetActiveScene(*initialScene);
            return;
        }
        if (!op.IsPrevSceneUnloaded) {
            if (op.CurrentOp->IsDone()) {
                op.IsPrevSceneUnloaded = true;
                op.CurrentOp = LoadTargetScene(op.TargetSceneName);
            } else {
                Report(0.2f + 0.3f * op.CurrentOp->Progress());
            }
            return;
        }
        if (!op.CurrentOp->IsDone()) {
            // Loading fills the upper half of the bar: a half-done load reports 0.5 + 0.5 * 0.5 =
            // 0.75.
            Report(0.5f + 0.5f * op.CurrentOp->Progress());
            return;
        }
        lastLoadedScene = op.TargetSceneName;
        _world->Get<LevelSpawnedSignal>(_world->NewEntity());
        _engine.Report().Post("level_spawned", {{"level", op.LevelID}, {"address", op.TargetSceneName}});
        // op refers to a component of this entity, so its name and level number must be read
        // before the entity goes.
        _world->DelEntity(e);
        InitializeObjectsOnLastLoadedScene();
        if (ViewPresent())
            _loadingView->Hide();
        if (_sceneSwitchMode == SceneSwitchMode::SetLevelSceneAsActive) {
            auto scenes = _engine.LoadedScenes();
            if (!scenes.empty())
                _engine.SetActiveScene(*scenes.back());
        }
        return;
    }
}

std::shared_ptr<platform::SceneOperation>
AdditiveSceneLoadSpawner::LoadTargetScene(const std::string& sceneName) {
    return _engine.LoadSceneAdditiveAsync(sceneName);
}

void AdditiveSceneLoadSpawner::InitializeObjectsOnLastLoadedScene() {
    auto scenes = _engine.LoadedScenes();
    if (scenes.empty())
        return;
    for (platform::SceneObject* root : scenes.back()->RootObjects())
        for (ViewHub::ViewElement* element : root->GetComponentsInChildren<ViewHub::ViewElement>()) {
            const ecs::Entity e = _world->NewEntity();
            element->Spawn(e, *_world);
            // This tag is how the next request finds the entity and destroys it before unloading
            // the scene.
            _world->Get<LevelEntityTag>(e);
        }
}

} // namespace Modules::LevelSpawner
