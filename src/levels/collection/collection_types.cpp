/*
 * Enters LevelsCollection in the registry it is given; RegisterLevelTypes calls it alongside its
 * own registrations.
 */
#include "levels/collection/collection_types.h"

#include "levels/collection/levels_collection.h"
#include "platform/core/type_registry.h"

namespace Modules::LevelSpawner {

void RegisterCollectionTypes(platform::TypeRegistry& types) {
    types.Register<LevelsCollection>();
}

} // namespace Modules::LevelSpawner
