#include "camera/camera_switch_system.h"

namespace Modules::CameraUtils {

void CameraSwitchSystem::Run() {
    for (ecs::Entity request : _filter) {
        const SwitchCameraTag& tag = _world->Get<SwitchCameraTag>(request);
        for (ecs::Entity entity : _cameras) {
            const VirtualCamera& registered = _world->Get<VirtualCamera>(entity);
            platform::VirtualCamera* camera = registered.Camera.Get();
            if (!camera)
                continue; // registered without a camera, or its object is gone
            if (registered.id == tag.CameraId) {
                camera->SetEnabled(true);
                camera->SetLookAt(tag.LookAt ? tag.target : platform::TransformRef());
                camera->SetFollow(tag.Follow ? tag.target : platform::TransformRef());
            } else {
                camera->SetEnabled(false);
            }
        }
        _world->Del<SwitchCameraTag>(request);
    }
}

} // namespace Modules::CameraUtils
