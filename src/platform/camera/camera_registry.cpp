/*
 * Keeps enabled cameras in order of enabling and answers which one is main and which virtual
 * camera is live by scanning the lists on each call, so changed flags and priorities count at
 * once.
 */
#include "platform/camera/camera_registry.h"

#include "platform/camera/camera.h"
#include "platform/camera/virtual_camera.h"

#include <algorithm>

namespace platform {

void CameraRegistry::Add(Camera& camera) {
    // Removing first prevents a double entry and moves a camera added again to the end.
    Remove(camera);
    _cameras.push_back(&camera);
}

void CameraRegistry::Remove(Camera& camera) {
    std::erase(_cameras, &camera);
}

void CameraRegistry::Add(VirtualCamera& camera) {
    Remove(camera);
    _virtualCameras.push_back(&camera);
}

void CameraRegistry::Remove(VirtualCamera& camera) {
    std::erase(_virtualCameras, &camera);
}

Camera* CameraRegistry::Main() const {
    for (Camera* camera : _cameras)
        if (camera->IsMain())
            return camera;
    return nullptr;
}

VirtualCamera* CameraRegistry::Live() const {
    VirtualCamera* live = nullptr;
    for (VirtualCamera* camera : _virtualCameras)
        if (!live || camera->Priority() >= live->Priority())
            live = camera;
    return live;
}

void CameraRegistry::UpdateVirtualCameras(int64_t frame, float deltaTime) {
    if (frame == _updatedFrame)
        return;
    _updatedFrame = frame;
    for (VirtualCamera* camera : _virtualCameras)
        camera->UpdateState(deltaTime);
}

} // namespace platform
