#include "gameplay/camera_focus/camera_focus_system.h"

#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>

namespace Modules::CT {

void CameraFocusSystem::Run() {
    if (!_failed.IsEmpty())
        return;
    _cameraFocus.Each([&](CameraFocus& state, const ViewHub::SceneView& view) {
        const platform::TransformRef focus = view.Transform;
        if (!_runners.IsEmpty()) {
            const ecs::Entity playerEntity = _runners.First();
            const platform::TransformRef& player = _world->Get<ViewHub::SceneView>(playerEntity).Transform;
            if (focus && player && _framing) {
                glm::vec3 offset(0.0f);
                focus->SetPosition(FramedFocus(playerEntity, player->Owner(), offset));
                _cameras.Each([&](const CameraUtils::VirtualCamera& registered) {
                    if (platform::VirtualCamera* camera = registered.Camera.Get();
                        camera && registered.id == GAMEPLAY_CAMERA_ID)
                        camera->SetFollowOffset(offset);
                });
            } else if (focus && player) {
                focus->SetPosition(FocusPoint(player->Owner()));
            }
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

glm::vec3 CameraFocusSystem::FramedFocus(ecs::Entity playerEntity, const platform::SceneObject& player,
                                         glm::vec3& offset) {
    const platform::Screen& screen = player.GetEngine().GetScreen();
    const bool portrait = screen.Orientation() == platform::ScreenOrientation::Portrait;
    const bool finished = _world->Has<Finished>(playerEntity);
    const bool before = _playing.IsEmpty() && _completed.IsEmpty();
    const CameraShot& shot = before     ? (portrait ? _framing->PortraitStart : _framing->LandscapeStart)
                             : finished ? (portrait ? _framing->PortraitFinish : _framing->LandscapeFinish)
                                        : (portrait ? _framing->Portrait : _framing->Landscape);
    glm::vec3 at = FocusPoint(player);
    float pullBack = 1.0f;
    // Before the race (tap to start): the whole field in view, however narrow the screen.
    if (before && screen.Height() > 0) {
        float centreX = at.x;
        pullBack = FieldPullBack(shot, float(screen.Width()) / float(screen.Height()), centreX);
        if (pullBack > 1.0f)
            at.x = centreX;
    }
    pullBack = std::max(pullBack, ClimbPullBack(player.GetTransform().Position()));
    offset = shot.FollowOffset * pullBack;
    return at + glm::vec3(0.0f, shot.LookHeight, shot.LookAhead) * pullBack;
}

float CameraFocusSystem::ClimbPullBack(const glm::vec3& at) const {
    float pullBack = 1.0f;
    _terrains.Each([&](const Terrain& segment) {
        if (segment.TerrainType != TerrainType::Climb || !segment.FinalPoint)
            return;
        const float ahead = segment.StartZ - at.z;
        if (ahead < -0.5f || ahead > _framing->ClimbLookDistance)
            return;
        const float rise = std::max(0.0f, segment.FinalPoint->Position().y - at.y);
        // Nearer walls pull back more, so the shot widens smoothly as the wall comes.
        const float nearness = 1.0f - std::clamp(ahead / _framing->ClimbLookDistance, 0.0f, 1.0f);
        const float wanted =
            std::min(_framing->MaxClimbPullBack, 1.0f + rise * _framing->ClimbPullBackPerUnit);
        pullBack = std::max(pullBack, 1.0f + (wanted - 1.0f) * nearness);
    });
    return pullBack;
}

float CameraFocusSystem::FieldPullBack(const CameraShot& shot, float aspect, float& centreX) {
    float minX = 0.0f, maxX = 0.0f;
    bool any = false;
    _racers.Each([&](const Actor&, const ViewHub::SceneView& view) {
        if (!view.Transform)
            return;
        const float x = view.Transform->Position().x;
        minX = any ? std::min(minX, x) : x;
        maxX = any ? std::max(maxX, x) : x;
        any = true;
    });
    if (!any)
        return 1.0f;
    centreX = 0.5f * (minX + maxX);
    const float halfSpread = 0.5f * (maxX - minX) + _framing->FieldMargin;
    // The racers' row seen from the camera: its depth along the view at a pull-back of 1.
    const glm::vec3 toCamera = shot.FollowOffset + glm::vec3(0.0f, shot.LookHeight, shot.LookAhead);
    const float view = glm::length(shot.FollowOffset);
    if (view <= 0.0f)
        return 1.0f;
    const float depth = glm::dot(toCamera, shot.FollowOffset) / view;
    const float halfWidth = std::tan(glm::radians(0.5f * _framing->VerticalFieldOfView)) * aspect;
    if (depth <= 0.0f || halfWidth <= 0.0f)
        return 1.0f;
    return std::max(1.0f, halfSpread / (depth * halfWidth));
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
