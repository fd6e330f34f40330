/*
 * Moves the camera's own object toward its follow and look-at targets, one damped step per
 * UpdateState call. The object's transform is itself the stored state: each step starts from the
 * pose found there and writes the new one back. A single flag decides between damping and jumping;
 * enabling, a changed target or Warp clears it, and the next UpdateState sets it again.
 */
#include "platform/camera/virtual_camera.h"

#include "platform/camera/camera_registry.h"
#include "platform/core/engine.h"
#include "platform/core/fields.h"

namespace platform {

namespace {

TransformRef TransformOf(const Ref<SceneObject>& object) {
    // Targets are looked up on each use, so one that is gone yields an empty result instead of a
    // stale transform.
    if (SceneObject* o = object.Get())
        return TransformRef(o->GetTransform());
    return {};
}

SceneObject* ObjectOf(const TransformRef& target) {
    return target ? &target->Owner() : nullptr;
}

} // namespace

VirtualCamera::~VirtualCamera() {
    if (_registry)
        _registry->Remove(*this);
}

void VirtualCamera::Fields(FieldVisitor& v) {
    v("_priority", _priority);
    v("_follow", _follow);
    v("_lookAt", _lookAt);
    v("_followOffset", _followOffset);
    v("_damping", _damping);
    v("_lookAtDamping", _lookAtDamping);
}

TransformRef VirtualCamera::Follow() const {
    return TransformOf(_follow);
}

TransformRef VirtualCamera::LookAt() const {
    return TransformOf(_lookAt);
}

void VirtualCamera::SetFollow(TransformRef target) {
    SceneObject* object = ObjectOf(target);
    // Compare before assigning: setting the same target again keeps the damped motion going, while
    // a different one makes the next update jump.
    if (_follow.Get() != object)
        _stateValid = false;
    _follow = object;
}

void VirtualCamera::SetLookAt(TransformRef target) {
    SceneObject* object = ObjectOf(target);
    if (_lookAt.Get() != object)
        _stateValid = false;
    _lookAt = object;
}

CameraPose VirtualCamera::State() const {
    const Transform& t = GetTransform();
    return {t.Position(), t.Rotation()};
}

CameraPose VirtualCamera::DesiredPose() const {
    CameraPose pose = State();
    if (SceneObject* follow = _follow.Get())
        pose.Position = follow->GetTransform().Position() + _followOffset;
    // Uses the position just computed, not the current one, so the aim is right for where the
    // camera will end up.
    if (SceneObject* lookAt = _lookAt.Get())
        pose.Rotation = LookRotation(lookAt->GetTransform().Position() - pose.Position, glm::vec3(0, 1, 0),
                                     pose.Rotation);
    return pose;
}

void VirtualCamera::UpdateState(float deltaTime) {
    Transform& t = GetTransform();
    const CameraPose current = State();
    CameraPose next = current;
    if (SceneObject* follow = _follow.Get()) {
        const glm::vec3 desired = follow->GetTransform().Position() + _followOffset;
        if (!_stateValid) {
            next.Position = desired;
        } else {
            // Each axis closes its own share of the gap: with damping 0.3 and a 0.1 s frame that
            // is about 78%, so a gap of 10 shrinks to about 2.15.
            for (int axis = 0; axis < 3; ++axis)
                next.Position[axis] +=
                    (desired[axis] - current.Position[axis]) * DampFraction(_damping[axis], deltaTime);
        }
    }
    if (SceneObject* lookAt = _lookAt.Get()) {
        // Aimed from where the camera now stands, so a lagging camera still frames its target.
        const glm::quat desired = LookRotation(lookAt->GetTransform().Position() - next.Position,
                                               glm::vec3(0, 1, 0), current.Rotation);
        next.Rotation = _stateValid
                            ? glm::slerp(current.Rotation, desired, DampFraction(_lookAtDamping, deltaTime))
                            : desired;
    }
    t.SetPosition(next.Position);
    t.SetRotation(glm::normalize(next.Rotation));
    _stateValid = true;
}

void VirtualCamera::OnEnable() {
    _registry = &GetEngine().Cameras();
    _registry->Add(*this);
    _stateValid = false;
}

void VirtualCamera::OnDisable() {
    if (_registry)
        _registry->Remove(*this);
    // IsCandidate reads this pointer, so clearing it is also what marks the camera as disabled.
    _registry = nullptr;
}

} // namespace platform
