#include "gameplay/camera_focus/camera_focus_system.h"

#include "platform/core/engine.h"

#include <algorithm>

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
                focus->SetPosition(FocusPoint(player->Owner()));
        }
        CameraFocus& state = _world->Get<CameraFocus>(entity);
        if (!state.Inited) {
            PointCameras(focus);
            state.Inited = true; // also when there was no camera to point
        }
    }
}

glm::vec3 CameraFocusSystem::FocusPoint(const platform::SceneObject& player) {
    glm::vec3 at = player.GetTransform().Position();
    if (player.GetEngine().GetScreen().Orientation() == platform::ScreenOrientation::Portrait)
        return at;
    // The segment along the track nearest the racer: the one it is on, or the first one ahead
    // while it waits behind the start line.
    const Terrain* nearest = nullptr;
    float nearestGap = 0.0f;
    for (ecs::Entity entity : _terrains) {
        const Terrain& segment = _world->Get<Terrain>(entity);
        const float gap = std::max({segment.StartZ - at.z, at.z - segment.EndZ, 0.0f});
        if (!nearest || gap < nearestGap) {
            nearest = &segment;
            nearestGap = gap;
        }
    }
    if (nearest)
        at.x = 0.5f * (nearest->MinX + nearest->MaxX);
    return at;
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
