#pragma once
// SpawnedLevelCleanupSystem: once a new level is in place, removes what the spawner marked as the
// previous level (entities, and catalogue records with their handles), then lets the engine give
// memory back.
#include "ecs/ecs.h"
#include "levels/spawning/level_components.h"
#include "platform/core/engine.h"

namespace Modules::LevelSpawner {

class SpawnedLevelCleanupSystem final : public ecs::ISystem {
public:
    static constexpr double COLLECT_BUDGET_NANOSECONDS = 100'000'000.0;

    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_signal);
        in(_prevEntities);
        in(_prevLevel);
        in(_engine);
    }
    void Run() override;

private:
    ecs::Filter<ecs::Inc<LevelSpawnedSignal>> _signal;
    ecs::Filter<ecs::Inc<LevelEntityTag, CleanEntityTag>> _prevEntities;
    ecs::Filter<ecs::Inc<AddressableLevelAsset, CleanEntityTag>> _prevLevel;
    ecs::World* _world = nullptr;
    platform::Engine* _engine = nullptr;
};

} // namespace Modules::LevelSpawner
