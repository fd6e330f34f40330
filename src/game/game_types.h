#pragma once
namespace platform {
class TypeRegistry;
}

namespace Modules::CT {
// Registers every type the game's data files name: the engine-side modules' and the game's own.
void RegisterGameTypes(platform::TypeRegistry& types);
} // namespace Modules::CT
