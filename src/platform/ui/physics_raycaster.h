#pragma once
// PhysicsRaycaster: on an object with a Camera, lets pointer presses reach the colliders that camera
// sees (the layers in its event mask), for objects in the 3D world that react to being pressed.
// Trigger colliders never take presses. The event mask alone picks the layers: the default, every
// layer, includes "Ignore Raycast".
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"

#include <cstdint>

namespace platform {

class PointerTargets;

class PhysicsRaycaster final : public Behaviour {
    SB_OBJECT(PhysicsRaycaster)
public:
    ~PhysicsRaycaster() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override {
        v("_eventMask", _eventMask);
        v("_maxDistance", _maxDistance);
    }
    int32_t EventMask() const { return _eventMask; }
    float MaxDistance() const { return _maxDistance; }
    void SetEventMask(int32_t mask) { _eventMask = mask; }
    void SetMaxDistance(float distance) { _maxDistance = distance; }

private:
    int32_t _eventMask = -1; // every layer
    float _maxDistance = 1000.0f;
    PointerTargets* _targets = nullptr; // while enabled
};

} // namespace platform
