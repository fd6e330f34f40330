/*
 * Holds the authored choice of spawner and the assets it works from. The mode and references are
 * filled either through Fields or by Configure, and must be in place before GetSystems, which
 * reads them to initialise the configs and build the group.
 */
#pragma once
// LevelSpawnerProvider: builds the "LevelSpawner" group with the spawner of its mode:
//   one-frame removal of LevelSpawnedSignal, the spawner, one-frame removal of SpawnLevelSignal,
//   SpawnedLevelCleanupSystem.
#include "frame/ecs/systems_provider.h"
#include "levels/additive/additive_scene_mode_spawn_config.h"
#include "levels/collection/levels_collection.h"
#include "levels/loading/level_loading_view.h"
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"

namespace Modules::LevelSpawner {

class LevelSpawnerProvider final : public platform::Behaviour, public Root::ECS::ISystemsProvider {
    SB_OBJECT(LevelSpawnerProvider)
public:
    static constexpr const char* GROUP_NAME = "LevelSpawner";
    // The names and numbers are repeated in the EnumNames table below; a new mode has to be added
    // there and in both ByMode methods.
    enum class LevelSpawnerMode : int32_t { addresable = 0, sceneAdditive = 1 };

    void Fields(platform::FieldVisitor& v) override;
    std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                             ecs::Systems& mainSystems) override;
    // GetSystems calls this before GetSystemsByMode, so the spawner is constructed with a config
    // that is already initialised.
    void InitSpawnerConfigByMode(LevelSpawnerMode mode);
    std::unique_ptr<ecs::ISystem> GetSystemsByMode(LevelSpawnerMode mode);

    void Configure(LevelSpawnerMode mode, LevelsCollection* levels, AdditiveSceneModeSpawnConfig* additive,
                   LevelLoadingView* view) {
        _spawnerMode = mode;
        _levels = levels;
        _additiveSceneSpawnerConfig = additive;
        _levelLoadingView = view;
    }

private:
    LevelSpawnerMode _spawnerMode = LevelSpawnerMode::addresable;
    // Required in sceneAdditive mode; in addresable mode _levels is required instead.
    platform::Ref<AdditiveSceneModeSpawnConfig> _additiveSceneSpawnerConfig;
    platform::Ref<LevelsCollection> _levels;
    platform::Ref<LevelLoadingView> _levelLoadingView;
};

} // namespace Modules::LevelSpawner

template <> struct platform::EnumNames<Modules::LevelSpawner::LevelSpawnerProvider::LevelSpawnerMode> {
    static constexpr EnumName Names[] = {{"addresable", 0}, {"sceneAdditive", 1}};
};
