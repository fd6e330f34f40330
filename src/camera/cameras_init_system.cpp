/*
 * Copies the scene's camera list into entities at start-up, so later changes to the list do not
 * reach them.
 */
#include "camera/cameras_init_system.h"

#include "camera/camera_components.h"

namespace Modules::CameraUtils {

void CamerasInitSystem::Init() {
    CameraBindings* bindings = _cameraBindings.Get();
    if (!bindings)
        return;
    for (const CameraIDEntry& entry : bindings->Cameras) {
        auto& camera = _world->Get<VirtualCamera>(_world->NewEntity());
        camera.id = entry.ID;
        // An empty reference is copied too; the switch system passes over it.
        camera.Camera = entry.Camera;
    }
}

} // namespace Modules::CameraUtils
