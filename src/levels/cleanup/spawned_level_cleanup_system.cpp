#include "levels/cleanup/spawned_level_cleanup_system.h"

#include "platform/catalogue/asset_catalogue.h"

namespace Modules::LevelSpawner {

void SpawnedLevelCleanupSystem::Run() {
    if (_signal.IsEmpty())
        return;
    // Removing a SceneView destroys its object; objects already gone with their root are skipped.
    for (ecs::Entity e : _prevEntities)
        _world->DelEntity(e);
    for (ecs::Entity record : _prevLevel) {
        _engine->Catalogue().Release(_world->Get<AddressableLevelAsset>(record).Handle);
        _world->DelEntity(record);
    }
    _engine->UnloadUnusedAssets();
    _engine->IncrementalCollect(COLLECT_BUDGET_NANOSECONDS / 1e6);
}

} // namespace Modules::LevelSpawner
