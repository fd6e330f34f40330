#pragma once
namespace platform {
class TypeRegistry;
}

namespace Modules::CT::UI {
// Registers the game's own UI behaviours for data files.
void RegisterGameUITypes(platform::TypeRegistry& types);
} // namespace Modules::CT::UI
