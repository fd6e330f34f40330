/*
 * Applies each pending request to all registered cameras in turn, so a later request overwrites
 * the state an earlier one left.
 */
#include "camera/camera_switch_system.h"

namespace Modules::CameraUtils {

void CameraSwitchSystem::Run() {
    _filter.Each([&](ecs::Entity request, const SwitchCameraTag& tag) {
        _cameras.Each([&](const VirtualCamera& registered) {
            platform::VirtualCamera* camera = registered.Camera.Get();
            if (!camera)
                return; // registered without a camera, or its object is gone
            if (registered.id == tag.CameraId) {
                camera->SetEnabled(true);
                // With the flag off an empty reference is passed, replacing whatever target an
                // earlier request set.
                camera->SetLookAt(tag.LookAt ? tag.target : platform::TransformRef());
                camera->SetFollow(tag.Follow ? tag.target : platform::TransformRef());
            } else {
                camera->SetEnabled(false);
            }
        });
        // Removed even when no id matched, so a request takes effect in one run only.
        _world->Del<SwitchCameraTag>(request);
    });
}

} // namespace Modules::CameraUtils
