/*
 * Places each focus first and points the cameras at it afterwards, so with a player present they
 * are given a focus that is already in position. With no player the focus stays where it is, but
 * the cameras are still pointed.
 */
#include "gameplay/camera_focus/camera_focus_system.h"

#include "platform/core/engine.h"

#include <algorithm>

namespace Modules::CT {

void CameraFocusSystem::Run() {
    if (!_failed.IsEmpty())
        return;
    _cameraFocus.Each([&](CameraFocus& state, const ViewHub::SceneView& view) {
        const platform::TransformRef focus = view.Transform;
        if (!_runners.IsEmpty()) {
            const platform::TransformRef& player =
                _world->Get<ViewHub::SceneView>(_runners.First()).Transform;
            if (focus && player)
                focus->SetPosition(FocusPoint(player->Owner()));
        }
        if (!state.Inited) {
            PointCameras(focus);
            state.Inited = true; // also when there was no camera to point
        }
    });
}

glm::vec3 CameraFocusSystem::FocusPoint(const platform::SceneObject& player) {
    glm::vec3 at = player.GetTransform().Position();
    if (player.GetEngine().GetScreen().Orientation() == platform::ScreenOrientation::Portrait)
        return at;
    // The segment along the track nearest the racer: the one it is on, or the first one ahead
    // while it waits behind the start line.
    const Terrain* nearest = nullptr;
    float nearestGap = 0.0f;
    _terrains.Each([&](const Terrain& segment) {
        // Zero inside the segment, otherwise the distance to its nearer end: for 10 to 30, z = 4
        // gives 6 and z = 20 gives 0.
        const float gap = std::max({segment.StartZ - at.z, at.z - segment.EndZ, 0.0f});
        if (!nearest || gap < nearestGap) {
            nearest = &segment;
            nearestGap = gap;
        }
    });
    // Bounds of -3 and 5 put x at 1. With no segment the racer's own x stays.
    if (nearest)
        at.x = 0.5f * (nearest->MinX + nearest->MaxX);
    return at;
}

// Every camera takes the same focus, so if several focuses exist, the last one pointed wins.
void CameraFocusSystem::PointCameras(platform::TransformRef focus) {
    _cameras.Each([&](const CameraUtils::VirtualCamera& registered) {
        platform::VirtualCamera* camera = registered.Camera.Get();
        if (!camera)
            return;
        camera->SetFollow(focus);
        camera->SetLookAt(focus);
        camera->SetEnabled(registered.id == GAMEPLAY_CAMERA_ID);
    });
}

} // namespace Modules::CT
