/*
 * Passes a behaviour's routine and delayed-call requests on to the engine, and delivers OnEnable
 * and OnDisable when its enabled flag changes.
 */
#include "platform/core/behaviour.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace platform {

Transform& Behaviour::GetTransform() const {
    return _owner->GetTransform();
}

Engine& Behaviour::GetEngine() const {
    return _owner->GetEngine();
}

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    // Before Awake, or while the object is inactive, only the flag changes and no callback runs.
    if (!_owner || !_owner->ActiveInHierarchy() || !_awoken)
        return;
    if (enabled && !_enableDelivered) {
        // Set before the callback, so an OnEnable that calls SetEnabled(false) gets its matching
        // OnDisable at once. The Start queued afterwards is then skipped by the engine, which
        // checks IsActiveAndEnabled first.
        _enableDelivered = true;
        OnEnable();
        if (!_started)
            GetEngine().QueueStart(*this);
    } else if (!enabled && _enableDelivered) {
        _enableDelivered = false;
        OnDisable();
    }
}

bool Behaviour::IsActiveAndEnabled() const {
    return _enabled && _owner && _owner->ActiveInHierarchy() && !_destroyQueued;
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return GetEngine().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    GetEngine().StopRoutine(handle);
}

void Behaviour::StopAllRoutines() {
    GetEngine().StopAllRoutines(*this);
}

void Behaviour::Invoke(std::function<void()> call, float delaySeconds) {
    GetEngine().Invoke(*this, std::move(call), delaySeconds);
}

void Behaviour::CancelInvokes() {
    GetEngine().CancelInvokes(*this);
}

} // namespace platform
