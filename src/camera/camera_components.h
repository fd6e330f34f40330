#pragma once
// The camera-switching components: one entity per registered virtual camera, and the request that
// makes an id live.
#include "platform/camera/virtual_camera.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"

#include <cstdint>

namespace Modules::CameraUtils {

// A virtual camera of the scene under the id its author gave it; several cameras may share an id.
struct VirtualCamera {
    int32_t id = 0;
    platform::Ref<platform::VirtualCamera> Camera; // dead when the camera is gone or was never set
};

// A request, on an entity of its own: enable the cameras of CameraId, give them `target` as
// look-at and / or follow target (none where the flag is off) and disable every other camera.
struct SwitchCameraTag {
    bool LookAt = false;
    bool Follow = false;
    platform::TransformRef target;
    int32_t CameraId = 0;
};

} // namespace Modules::CameraUtils
