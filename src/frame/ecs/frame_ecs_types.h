#pragma once
namespace platform {
class TypeRegistry;
}

namespace Modules::Root::ECS {
// Registers the start-up's behaviours for data files.
void RegisterFrameEcsTypes(platform::TypeRegistry& types);
} // namespace Modules::Root::ECS
