/*
 * Registers each camera behaviour with the registry passed in; another behaviour meant for data
 * files needs its own line here.
 */
#include "platform/camera/camera_types.h"

#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/type_registry.h"

namespace platform {

void RegisterCameraTypes(TypeRegistry& types) {
    types.Register<Camera>();
    types.Register<VirtualCamera>();
    types.Register<CameraBrain>();
}

} // namespace platform
