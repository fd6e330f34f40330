#include "platform/camera/camera_brain.h"

#include "platform/camera/camera_registry.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/engine.h"

namespace platform {

namespace {
constexpr float BLEND_TOLERANCE = 1e-5f;
} // namespace

void CameraBrain::Fields(FieldVisitor& v) {
    v("_blendTime", _blendTime);
    v("_blendStyle", _blendStyle);
    v("_ignoreTimeScale", _ignoreTimeScale);
}

void CameraBrain::LateUpdate() {
    Engine& engine = GetEngine();
    const float dt = _ignoreTimeScale ? engine.Time().UnscaledDeltaTime() : engine.Time().DeltaTime();
    CameraRegistry& cameras = engine.Cameras();
    cameras.UpdateVirtualCameras(engine.FrameCount(), dt);

    VirtualCamera* live = cameras.Live();
    if (!live)
        return;
    Transform& self = GetTransform();
    if (live != _live.Get()) {
        _blending = _hadLive && _blendStyle != BlendStyle::Cut && _blendTime > 0.0f;
        _blendFrom = {self.Position(), self.Rotation()};
        _blendElapsed = 0.0f;
        _live = live;
        _hadLive = true;
    }

    CameraPose pose = live->State();
    if (_blending) {
        // The change's own frame counts, so the camera starts moving at once. Float frame times add
        // up a hair short; the tolerance lets a 1 s blend at 60 frames a second end on frame 60.
        _blendElapsed += dt;
        const float t = _blendElapsed >= _blendTime - BLEND_TOLERANCE ? 1.0f : _blendElapsed / _blendTime;
        const float w = _blendStyle == BlendStyle::Linear ? t : EaseInOut(t);
        pose.Position = glm::mix(_blendFrom.Position, pose.Position, w);
        pose.Rotation = glm::slerp(_blendFrom.Rotation, pose.Rotation, w);
        _blending = t < 1.0f;
    }
    self.SetPosition(pose.Position);
    self.SetRotation(glm::normalize(pose.Rotation));
}

} // namespace platform
