#pragma once
namespace platform {
class TypeRegistry;
}

namespace Modules::CT {
// Registers the form buttons and their configuration for data files.
void RegisterFormButtonTypes(platform::TypeRegistry& types);
} // namespace Modules::CT
