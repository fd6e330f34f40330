#pragma once
// PhysicsWorld: the engine's physics. It owns nothing: colliders and rigid bodies register while
// they are enabled on active objects. Each fixed step (Step) it
//   1. moves bodies: dynamic ones by gravity and velocity, kinematic ones are read where game code
//      put them (their velocity measured from the move);
//   2. pushes dynamic bodies out of solid colliders (a few passes; dynamic pairs share the push by
//      mass, kinematic and static colliders do not give way);
//   3. finds contacts: solid pairs within CONTACT_OFFSET, and trigger pairs that overlap, where at
//      least one side has a body (dynamic or kinematic);
//   4. delivers, on the calling thread, right after the step: OnCollisionEnter when a solid pair
//      starts touching, OnTriggerEnter when a pair with a trigger starts overlapping, and
//      OnTriggerStay at each later step while it still does. Both sides are told, each about the
//      other collider: every active, enabled behaviour on the collider's object, and, when the
//      collider moves with a body on another object (a child collider), on the body's object too.
//      A collider that was disabled meanwhile, or whose object went inactive, is told nothing.
// Casts see every registered collider whose layer is in the mask, triggers included unless told
// QueryTriggers::Ignore, and never one they start inside of.
#include "platform/core/object.h"
#include "platform/physics/broad_phase.h"
#include "platform/physics/contact.h"
#include "platform/physics/layers.h"
#include "platform/physics/raycast_hit.h"

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <utility>
#include <vector>

namespace platform {

class Engine;
class Collider;
class Rigidbody;

class PhysicsWorld {
public:
    // Solid colliders this close count as touching, so a body resting on the ground stays in contact.
    static constexpr float CONTACT_OFFSET = 0.01f;
    static constexpr int SOLVER_PASSES = 4;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(float fixedDelta);

    const glm::vec3& Gravity() const { return _gravity; }
    void SetGravity(const glm::vec3& gravity) { _gravity = gravity; }
    LayerNames& Layers() { return _layers; }
    const LayerNames& Layers() const { return _layers; }

    // The nearest collider that a sphere swept from `origin` along `direction` touches within
    // `maxDistance`. False (and `hit` untouched) when there is none or `direction` is zero.
    bool SphereCast(const glm::vec3& origin, const glm::vec3& direction, float radius, float maxDistance,
                    int32_t layerMask, RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Collide);
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(),
                 int32_t layerMask = DEFAULT_RAYCAST_LAYERS, QueryTriggers triggers = QueryTriggers::Collide);

    // Re-reads every collider's transform (after game code moved static colliders in bulk).
    void SyncTransforms();
    std::size_t ColliderCount() const { return _colliders.size(); }
    std::size_t BodyCount() const { return _bodies.size(); }

    // Registration, from Collider and Rigidbody.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Refresh(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

private:
    struct Touch {
        uint64_t Key;
        bool Trigger;
    };
    struct Found {
        Touch Pair;
        Collider* First;
        Collider* Second;
        Contact At; // normal from Second towards First
    };
    struct Event;

    Rigidbody* FindBody(const Collider& collider) const;
    void Attach(Collider& collider, Rigidbody& body);
    void Detach(Collider& collider);
    void FlushDirty();
    void SyncBody(Rigidbody& body);
    static void NoteSynced(Rigidbody& body);
    static bool MovedSinceSync(const Rigidbody& body);
    void NoteAllSynced();
    void PrepareQueries();
    void Integrate(float dt);
    void Resolve();
    void Push(Rigidbody& body, Collider& other, const Contact& contact);
    void MoveBody(Rigidbody& body, const glm::vec3& offset);
    void FindContacts();
    void Deliver();
    bool Cast(const glm::vec3& origin, const glm::vec3& direction, float radius, float maxDistance,
              int32_t layerMask, RaycastHit& hit, QueryTriggers triggers);

    Engine* _engine;
    glm::vec3 _gravity{0.0f, -9.81f, 0.0f};
    LayerNames _layers;
    BroadPhase _broad;
    std::vector<Collider*> _colliders;
    std::vector<Rigidbody*> _bodies;
    std::vector<Ref<Collider>> _dirty;
    uint32_t _nextId = 1;
    uint64_t _syncedThreadChanges = 0; // Transform::ThreadChangeCount() when every body was last read
    bool _bodiesSynced = false;
    std::vector<Touch> _touching; // sorted by key: the pairs touching after the last step
    std::vector<Found> _found;
    std::vector<std::pair<Collider*, Collider*>> _candidates;
    std::vector<Event> _events;
};

} // namespace platform
