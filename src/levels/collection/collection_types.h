#pragma once
// Registers the data asset types of the levels collection, for data files.
namespace platform {
class TypeRegistry;
}

namespace Modules::LevelSpawner {

void RegisterCollectionTypes(platform::TypeRegistry& types);

} // namespace Modules::LevelSpawner
