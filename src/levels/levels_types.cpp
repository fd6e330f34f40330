#include "levels/levels_types.h"

#include "levels/additive/additive_scene_mode_spawn_config.h"
#include "levels/collection/collection_types.h"
#include "levels/loading/animated_level_loading_view.h"
#include "levels/scenery/level_scenery.h"
#include "levels/spawning/level_spawner_provider.h"
#include "platform/core/type_registry.h"

namespace Modules::LevelSpawner {

void RegisterLevelTypes(platform::TypeRegistry& types) {
    RegisterCollectionTypes(types);
    types.Register<AdditiveSceneModeSpawnConfig>();
    types.Register<LevelSpawnerProvider>();
    types.Register<AnimatedLevelLoadingView>();
    types.Register<SceneryTheme>();
    types.Register<LevelScenery>();
}

} // namespace Modules::LevelSpawner
