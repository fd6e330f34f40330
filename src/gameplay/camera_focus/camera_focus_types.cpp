/*
 * Registers CameraFocusTemplate with the type registry it is given, the only type added here.
 */
#include "gameplay/camera_focus/camera_focus_types.h"

#include "gameplay/camera_focus/camera_focus_template.h"
#include "platform/core/type_registry.h"

namespace Modules::CT {

void RegisterCameraFocusTypes(platform::TypeRegistry& types) {
    types.Register<CameraFocusTemplate>();
}

} // namespace Modules::CT
