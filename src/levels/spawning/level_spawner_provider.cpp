/*
 * Assembles the level-spawning systems for the configured mode. GetSystems initialises the configs
 * first, so a missing one throws before any system is built, and then adds the systems in the
 * order in which they must run. The loading view does not go through Required and may be left
 * unset.
 */
#include "levels/spawning/level_spawner_provider.h"

#include "levels/additive/additive_scene_load_spawner.h"
#include "levels/cleanup/spawned_level_cleanup_system.h"
#include "levels/spawning/addressable_level_spawner.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

#include <stdexcept>

namespace Modules::LevelSpawner {

void LevelSpawnerProvider::Fields(platform::FieldVisitor& v) {
    v("_spawnerMode", _spawnerMode);
    v("_additiveSceneSpawnerConfig", _additiveSceneSpawnerConfig);
    v("_levels", _levels);
    v("_levelLoadingView", _levelLoadingView);
}

std::unique_ptr<ecs::Systems> LevelSpawnerProvider::GetSystems(ecs::World& world, ecs::Systems&,
                                                               ecs::Systems&) {
    auto group = std::make_unique<ecs::Systems>(world, GROUP_NAME);
    InitSpawnerConfigByMode(_spawnerMode);
    // Cleared ahead of the spawner, so a notice raised in this run stays readable until the group
    // runs again.
    group->OneFrame<LevelSpawnedSignal>();
    group->Add(GetSystemsByMode(_spawnerMode));
    // Cleared after the spawner, so a request is there for one spawner run and is not loaded again
    // on the next.
    group->OneFrame<SpawnLevelSignal>();
    // Runs after the spawner, so it can act in the same frame in which the new level was put in
    // place.
    group->Add<SpawnedLevelCleanupSystem>();
    return group;
}

namespace {
// A missing asset is an authoring error; say which field instead of failing somewhere later.
template <class T>
T& Required(const platform::Ref<T>& ref, const platform::Behaviour& owner, const char* field) {
    if (!ref)
        throw std::logic_error("LevelSpawnerProvider on '" + owner.Owner().Name() + "': " + field +
                               " is not set, and its spawner mode needs it");
    return *ref;
}
} // namespace

void LevelSpawnerProvider::InitSpawnerConfigByMode(LevelSpawnerMode mode) {
    platform::Engine& engine = GetEngine();
    switch (mode) {
    case LevelSpawnerMode::sceneAdditive:
        Required(_additiveSceneSpawnerConfig, *this, "_additiveSceneSpawnerConfig")
            .Init(engine.Prefs(), engine.GetRandom());
        break;
    case LevelSpawnerMode::addresable:
        Required(_levels, *this, "_levels").Init(engine.Prefs(), engine.GetRandom());
        break;
    // A value outside the two enumerators needs both configs, while GetSystemsByMode builds the
    // addressable spawner for it.
    default:
        Required(_levels, *this, "_levels").Init(engine.Prefs(), engine.GetRandom());
        Required(_additiveSceneSpawnerConfig, *this, "_additiveSceneSpawnerConfig")
            .Init(engine.Prefs(), engine.GetRandom());
        break;
    }
}

std::unique_ptr<ecs::ISystem> LevelSpawnerProvider::GetSystemsByMode(LevelSpawnerMode mode) {
    if (mode == LevelSpawnerMode::sceneAdditive)
        return std::make_unique<AdditiveSceneLoadSpawner>(GetEngine(), _additiveSceneSpawnerConfig.Get(),
                                                          _levelLoadingView.Get());
    return std::make_unique<AddressableLevelSpawner>(_levels.Get(), _levelLoadingView.Get());
}

} // namespace Modules::LevelSpawner
