#pragma once
namespace platform {
class TypeRegistry;
}

namespace Modules::ViewHub {
// Registers the view hub's and the physics listeners' types for data files.
void RegisterViewTypes(platform::TypeRegistry& types);
} // namespace Modules::ViewHub
