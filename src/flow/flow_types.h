#pragma once
namespace platform {
class TypeRegistry;
}

namespace Modules::PlayerLevel {
// Registers the flow's behaviours for data files.
void RegisterFlowTypes(platform::TypeRegistry& types);
} // namespace Modules::PlayerLevel
