#pragma once
// Collider: the shape a scene object has for contacts and queries. Its layer is its object's layer.
// While enabled on an active object it is registered with the engine's physics world; otherwise it
// takes part in nothing.
//
// World shapes come from the transform's position, rotation and absolute lossy scale, so any
// rotation is exact. A parent scaled unevenly under a rotated child skews a true shape; that skew
// is dropped (the shape keeps the lossy scale along its own axes). Spheres scale by the largest
// axis; capsules scale their height by their axis and their radius by the larger other axis.
//
// A collider with a rigid body (on its object or an ancestor) moves with it and is re-read every
// physics step. One without is static: it is read when it is enabled and again before the next
// step or query, then kept. After moving a static collider, call SyncTransform(), or give the
// object a kinematic Rigidbody if it moves often.
#include "platform/core/behaviour.h"
#include "platform/physics/aabb.h"
#include "platform/physics/world_shape.h"

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>

namespace platform {

class PhysicsWorld;
class BroadPhase;
class Rigidbody;

class Collider : public Behaviour {
public:
    static constexpr const char* StaticTypeName() { return "Collider"; }
    ~Collider() override;
    void Fields(FieldVisitor& v) override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    // The shape's centre in the object's local space.
    const glm::vec3& Center() const { return _center; }
    void SetCenter(const glm::vec3& center);
    int Layer() const;

    // The shape and its world bounds from the transform as it is now.
    WorldShape ComputeWorldShape() const;
    Aabb Bounds() const { return ComputeWorldShape().Bounds(); }
    // The body it moves with, or nullptr for a static collider.
    Rigidbody* AttachedRigidbody() const { return _body; }
    bool IsRegistered() const { return _world != nullptr; }
    // Re-reads the transform now (for a static collider that game code has moved).
    void SyncTransform();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // `center` is the world position of Center(); `axes` the world rotation; `scale` the absolute
    // lossy scale.
    virtual WorldShape BuildShape(const glm::vec3& center, const glm::mat3& axes,
                                  const glm::vec3& scale) const = 0;
    // Subclasses call this when a shape field changes.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class BroadPhase;

    bool _isTrigger = false;
    glm::vec3 _center{0.0f};

    // Kept by the physics world while registered.
    PhysicsWorld* _world = nullptr;
    Rigidbody* _body = nullptr;
    WorldShape _shape;
    Aabb _bounds;
    uint32_t _id = 0; // new on every registration, so a re-enabled collider starts its contacts afresh
    std::size_t _listIndex = 0;
    uint8_t _broadList = 0;
    uint32_t _broadIndex = 0;
    bool _dirty = false;
};

} // namespace platform
