#pragma once
namespace platform {
class TypeRegistry;
}

namespace Modules::LevelSpawner {
// Registers every level-spawning type for data files.
void RegisterLevelTypes(platform::TypeRegistry& types);
} // namespace Modules::LevelSpawner
