#include "gameplay/camera_focus/camera_focus_system.h"

namespace Modules::CT {

void CameraFocusSystem::Run() {
    if (!_failed.IsEmpty())
        return;
    for (ecs::Entity entity : _cameraFocus) {
        const platform::TransformRef focus = _world->Get<ViewHub::SceneView>(entity).Transform;
        if (!_runners.IsEmpty()) {
            const platform::TransformRef& player =
                _world->Get<ViewHub::SceneView>(_runners.First()).Transform;
            if (focus && player)
                focus->SetPosition(player->Position());
        }
        CameraFocus& state = _world->Get<CameraFocus>(entity);
        if (!state.Inited) {
            PointCameras(focus);
            state.Inited = true; // also when there was no camera to point
        }
    }
}

void CameraFocusSystem::PointCameras(platform::TransformRef focus) {
    for (ecs::Entity entity : _cameras) {
        const CameraUtils::VirtualCamera& registered = _world->Get<CameraUtils::VirtualCamera>(entity);
        platform::VirtualCamera* camera = registered.Camera.Get();
        if (!camera)
            continue;
        camera->SetFollow(focus);
        camera->SetLookAt(focus);
        camera->SetEnabled(registered.id == GAMEPLAY_CAMERA_ID);
    }
}

} // namespace Modules::CT
