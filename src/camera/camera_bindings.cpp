/*
 * Hands the camera list, and each entry's id and camera reference, to a field visitor under fixed
 * data names.
 */
#include "camera/camera_bindings.h"

#include "platform/core/fields.h"

namespace Modules::CameraUtils {

void CameraIDEntry::Fields(platform::FieldVisitor& v) {
    v("ID", ID);
    v("Camera", Camera);
}

void CameraBindings::Fields(platform::FieldVisitor& v) {
    v("Cameras", Cameras);
}

} // namespace Modules::CameraUtils
