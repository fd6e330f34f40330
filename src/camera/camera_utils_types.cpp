/*
 * Makes both camera behaviours known to the type registry; the provider holds a reference to the
 * bindings, so data needs the two together.
 */
#include "camera/camera_utils_types.h"

#include "camera/camera_bindings.h"
#include "camera/camera_utils_provider.h"
#include "platform/core/type_registry.h"

namespace Modules::CameraUtils {

void RegisterCameraUtilsTypes(platform::TypeRegistry& types) {
    types.Register<CameraBindings>();
    types.Register<CameraUtilsProvider>();
}

} // namespace Modules::CameraUtils
