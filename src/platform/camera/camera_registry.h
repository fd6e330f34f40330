#pragma once
// CameraRegistry: the engine's list of enabled cameras and enabled virtual cameras, each in the
// order they were enabled (the most recent last). Cameras and virtual cameras add themselves in
// OnEnable and leave in OnDisable or when deleted; the registry owns nothing.
#include <cstdint>
#include <vector>

namespace platform {

class Camera;
class VirtualCamera;

class CameraRegistry {
public:
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);

    // The first enabled camera marked main, or nullptr.
    Camera* Main() const;
    const std::vector<Camera*>& Cameras() const { return _cameras; }

    // The live virtual camera: the enabled one with the highest priority, the most recently enabled
    // among equals; nullptr when none is enabled.
    VirtualCamera* Live() const;
    const std::vector<VirtualCamera*>& VirtualCameras() const { return _virtualCameras; }

    // Moves every enabled virtual camera toward its targets once for this frame; every brain calls
    // it, and only the first call of a frame does anything.
    void UpdateVirtualCameras(int64_t frame, float deltaTime);

private:
    std::vector<Camera*> _cameras;
    std::vector<VirtualCamera*> _virtualCameras;
    int64_t _updatedFrame = -1;
};

} // namespace platform
