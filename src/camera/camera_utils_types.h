#pragma once
namespace platform {
class TypeRegistry;
}

namespace Modules::CameraUtils {
// Registers the camera-switching behaviours (CameraBindings, CameraUtilsProvider) for data files.
void RegisterCameraUtilsTypes(platform::TypeRegistry& types);
} // namespace Modules::CameraUtils
