#pragma once
namespace platform {
class TypeRegistry;
}

namespace Modules::CT {

// The race HUD's and the result screens' UI pieces, by name for the data files.
void RegisterHudTypes(platform::TypeRegistry& types);

} // namespace Modules::CT
