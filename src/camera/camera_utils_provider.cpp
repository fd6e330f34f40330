/*
 * Builds the camera group around the scene's bindings reference: the init system turns the
 * bindings into entities that the switch system filters on.
 */
#include "camera/camera_utils_provider.h"

#include "camera/camera_switch_system.h"
#include "camera/cameras_init_system.h"
#include "platform/core/fields.h"

namespace Modules::CameraUtils {

void CameraUtilsProvider::Fields(platform::FieldVisitor& v) {
    v("_cameraBindings", _cameraBindings);
}

std::unique_ptr<ecs::Systems> CameraUtilsProvider::GetSystems(ecs::World& world, ecs::Systems&,
                                                              ecs::Systems&) {
    auto group = std::make_unique<ecs::Systems>(world, GROUP_NAME);
    group->Add<CamerasInitSystem>(_cameraBindings);
    // Reaches cameras only through the entities created by the system above; without them requests
    // would be removed with no effect.
    group->Add<CameraSwitchSystem>();
    return group;
}

} // namespace Modules::CameraUtils
