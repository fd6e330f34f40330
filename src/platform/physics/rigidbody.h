#pragma once
// Rigidbody: makes its object's colliders, and those of its children that have no body of their
// own, move as one body.
//
// A dynamic body falls by gravity (when `_useGravity`), moves by its velocity every physics step
// and is pushed out of solid colliders, losing the velocity that pointed into them. It translates
// only: there is no spin. A kinematic body is moved by game code through its transform; it pushes
// dynamic bodies and is never pushed, and its velocity is measured from how far it moved in the
// last step. Fast, thin things can pass through each other: there is no sweep between steps.
#include "platform/core/behaviour.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace platform {

class Collider;
class PhysicsWorld;

class Rigidbody final : public Behaviour {
    SB_OBJECT(Rigidbody)
public:
    ~Rigidbody() override;
    void Fields(FieldVisitor& v) override;

    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use) { _useGravity = use; }
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    float Mass() const { return _mass; }
    // Masses of 0 or less count as 1.
    void SetMass(float mass) { _mass = mass; }
    const glm::vec3& Velocity() const { return _velocity; }
    // For a dynamic body; a kinematic one measures its own.
    void SetVelocity(const glm::vec3& velocity) { _velocity = velocity; }

    // The registered colliders that move with this body.
    const std::vector<Collider*>& Colliders() const { return _colliders; }
    bool IsRegistered() const { return _world != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    bool _useGravity = true;
    bool _isKinematic = false;
    float _mass = 1.0f;
    glm::vec3 _velocity{0.0f};

    PhysicsWorld* _world = nullptr;
    std::vector<Collider*> _colliders;
    glm::vec3 _stepVelocity{0.0f}; // the velocity this step began its contacts with
    glm::vec3 _lastPosition{0.0f}; // kinematic: where the last step saw it
    bool _hasLastPosition = false;
    // Its transform's change count when its colliders were last read.
    std::uint64_t _syncedChanges = 0;
};

} // namespace platform
