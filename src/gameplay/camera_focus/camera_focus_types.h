#pragma once
namespace platform {
class TypeRegistry;
}

namespace Modules::CT {
// Registers the camera focus template for data files.
void RegisterCameraFocusTypes(platform::TypeRegistry& types);
} // namespace Modules::CT
