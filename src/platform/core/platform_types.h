#pragma once
namespace platform {
class TypeRegistry;
// Registers the engine's own behaviour types (physics, animator, UI widgets); every Engine does
// this at construction, so data files can name them.
void RegisterPlatformTypes(TypeRegistry& types);
} // namespace platform
