#include "gameplay/camera_focus/camera_focus_types.h"

#include "gameplay/camera_focus/camera_focus_template.h"
#include "gameplay/camera_focus/camera_framing.h"
#include "platform/core/type_registry.h"

namespace Modules::CT {

void RegisterCameraFocusTypes(platform::TypeRegistry& types) {
    types.Register<CameraFocusTemplate>();
    types.Register<CameraFraming>();
}

} // namespace Modules::CT
