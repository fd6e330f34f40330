#pragma once
// VirtualCamera: a camera position that the render camera can take. While enabled (on an active
// object) it is a candidate; each frame the brains show the live one (the enabled virtual camera with
// the highest priority, the most recently enabled among equals, see CameraBrain).
//
// Its own object is where it stands. Each frame, before the brains read it, it moves that object:
// - with a follow target, to the target's world position plus `_followOffset` (world axes, so a
//   racer's turns do not swing the camera); each world axis closes 99% of its gap in `_damping`
//   seconds of that axis (0: at once). Without one, it stays where it is.
// - with a look-at target, it turns to face the target, closing 99% in `_lookAtDamping` seconds.
//   Without one, it keeps its rotation.
// The first frame after it is enabled, and after a target is replaced by another object, it goes
// straight to where its targets want it: a new target is a cut for this camera (blends between
// cameras belong to the brain), and a camera that was off has no motion to continue.
#include "platform/camera/camera_pose.h"
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

#include <glm/glm.hpp>

namespace platform {

class CameraRegistry;

class VirtualCamera final : public Behaviour {
    SB_OBJECT(VirtualCamera)
public:
    ~VirtualCamera() override;
    void Fields(FieldVisitor& v) override;

    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }

    // None when unset or when the target's object is gone.
    TransformRef Follow() const;
    void SetFollow(TransformRef target);
    TransformRef LookAt() const;
    void SetLookAt(TransformRef target);

    const glm::vec3& FollowOffset() const { return _followOffset; }
    void SetFollowOffset(const glm::vec3& offset) { _followOffset = offset; }
    // Seconds to close 99% of the gap, per world axis.
    const glm::vec3& Damping() const { return _damping; }
    void SetDamping(const glm::vec3& seconds) { _damping = seconds; }
    float LookAtDamping() const { return _lookAtDamping; }
    void SetLookAtDamping(float seconds) { _lookAtDamping = seconds; }

    // Enabled on an active object, so a brain may show it.
    bool IsCandidate() const { return _registry != nullptr; }
    // Where its targets want it now, without damping.
    CameraPose DesiredPose() const;
    // Where it stands now (its object's world pose).
    CameraPose State() const;
    // The next frame goes straight to the desired pose (after a target jumped, say).
    void Warp() { _stateValid = false; }
    // One frame of following; the camera registry calls it for every candidate, once per frame.
    void UpdateState(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    int32_t _priority = 10;
    Ref<SceneObject> _follow;
    Ref<SceneObject> _lookAt;
    glm::vec3 _followOffset{0.0f, 4.0f, -8.0f};
    glm::vec3 _damping{0.3f, 0.3f, 0.3f};
    float _lookAtDamping = 0.2f;

    CameraRegistry* _registry = nullptr;
    bool _stateValid = false;
};

} // namespace platform
