/*
 * Moves and separates bodies and reports contacts in Step, and answers sweeps in Cast, both
 * working on shapes cached in the colliders and indexed by the broad phase. The caches must match
 * the transforms before use: Step reads dirty colliders and every body's colliders, while Cast
 * calls PrepareQueries, which skips bodies whose transform change count is the same. A collider
 * without a body is read again only when dirty or through Refresh or SyncTransforms. FindContacts
 * compares the step's pairs with those in _touching and queues events, which Deliver sends last.
 */
#include "platform/physics/physics_world.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_cast.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {
// Shorter directions cannot be normalised reliably, so Cast refuses them.
constexpr float MIN_DIRECTION_LENGTH = 1e-12f;

float InverseMass(const Rigidbody& body) {
    return body.Mass() > 0.0f ? 1.0f / body.Mass() : 1.0f;
}

bool IsDynamic(const Rigidbody* body) {
    return body && !body->IsKinematic();
}

// Gives the same key in either order: ids 7 and 3 put 3 in the high half and 7 in the low half
// both ways.
uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
}

// The region a sphere sweeps: unbounded along the axes it moves on when the distance is.
Aabb SweptBounds(const glm::vec3& origin, const glm::vec3& dir, float radius, float distance) {
    // An axis the ray does not move on keeps the origin as both ends, so only the radius widens
    // it. From (0, 1, 0) along +x for 10 with radius 0.5, x runs from -0.5 to 10.5 and y from 0.5
    // to 1.5.
    Aabb b{origin, origin};
    const bool endless = std::isinf(distance);
    for (int i = 0; i < 3; ++i) {
        if (dir[i] > 0.0f)
            b.Max[i] = endless ? distance : origin[i] + dir[i] * distance;
        else if (dir[i] < 0.0f)
            b.Min[i] = endless ? -distance : origin[i] + dir[i] * distance;
    }
    return b.Expanded(radius);
}
} // namespace

enum class EventKind { CollisionEnter, TriggerEnter, TriggerStay };

// Holds Refs because callbacks run between queueing and use and may destroy a collider. Defined
// above the constructor and destructor, which need the complete type for the _events vector.
struct PhysicsWorld::Event {
    EventKind Kind;
    Ref<Collider> Self;
    Ref<Collider> Other;
    glm::vec3 Point, Normal, RelativeVelocity;
};

PhysicsWorld::PhysicsWorld(Engine& engine) : _engine(&engine) {
}

PhysicsWorld::~PhysicsWorld() {
    // Anything still registered outlives the world only in teardown; it must not call back.
    for (Collider* c : _colliders) {
        c->_world = nullptr;
        c->_body = nullptr;
    }
    for (Rigidbody* b : _bodies) {
        b->_world = nullptr;
        b->_colliders.clear();
    }
}

// Walks from the collider's own object up through its parents, so the nearest body wins. The
// _world test passes over bodies not registered here, including one that is just being removed.
Rigidbody* PhysicsWorld::FindBody(const Collider& collider) const {
    for (const SceneObject* o = &collider.Owner(); o; o = o->Parent())
        for (auto& behaviour : o->Behaviours())
            if (auto* body = dynamic_cast<Rigidbody*>(behaviour.get()); body && body->_world == this)
                return body;
    return nullptr;
}

void PhysicsWorld::Attach(Collider& collider, Rigidbody& body) {
    collider._body = &body;
    body._colliders.push_back(&collider);
}

// The collider must be attached: _body is dereferenced, and the erase relies on finding the
// collider in that body's list.
void PhysicsWorld::Detach(Collider& collider) {
    auto& list = collider._body->_colliders;
    list.erase(std::find(list.begin(), list.end(), &collider));
    collider._body = nullptr;
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider._world)
        return;
    collider._world = this;
    // Each registration takes a new id, so a collider disabled and enabled again between steps
    // forms new pair keys and its contacts are reported as Enter again.
    collider._id = _nextId++;
    collider._listIndex = _colliders.size();
    _colliders.push_back(&collider);
    collider._shape = collider.ComputeWorldShape();
    collider._bounds = collider._shape.Bounds();
    _broad.Insert(collider);
    // New objects are usually placed right after they are made: read them again before use.
    collider._dirty = true;
    _dirty.emplace_back(&collider);
    if (Rigidbody* body = FindBody(collider))
        Attach(collider, *body);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider._world != this)
        return;
    _broad.Remove(collider);
    // The last collider fills the gap, so removal needs no search but changes the order: taking A
    // from [A, B, C] leaves [C, B] with C at index 0. An entry left in _dirty is skipped by
    // FlushDirty.
    Collider* last = _colliders.back();
    _colliders[collider._listIndex] = last;
    last->_listIndex = collider._listIndex;
    _colliders.pop_back();
    if (collider._body)
        Detach(collider);
    collider._world = nullptr;
    collider._dirty = false;
}

void PhysicsWorld::Refresh(Collider& collider) {
    collider._shape = collider.ComputeWorldShape();
    collider._bounds = collider._shape.Bounds();
    _broad.Update(collider);
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body._world)
        return;
    body._world = this;
    body._hasLastPosition = false;
    body._syncedChanges = std::numeric_limits<uint64_t>::max(); // no count matches it: read it
    _bodies.push_back(&body);
    _bodiesSynced = false; // read it before the next query
    // Colliders below it that have no nearer body now move with it.
    for (Collider* c : body.Owner().GetComponentsInChildren<Collider>(true)) {
        // A collider with a nearer body stays there, and one attached to a body further up is
        // taken over. FindBody can only return this body because _world was set above.
        if (c->_world != this || c->_body == &body || FindBody(*c) != &body)
            continue;
        if (c->_body)
            Detach(*c);
        Attach(*c, body);
    }
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (body._world != this)
        return;
    _bodies.erase(std::find(_bodies.begin(), _bodies.end(), &body));
    // Cleared before the search below, so FindBody passes over this body and finds the next one
    // up, if there is one.
    body._world = nullptr;
    std::vector<Collider*> colliders;
    colliders.swap(body._colliders);
    for (Collider* c : colliders) {
        c->_body = nullptr;
        if (Rigidbody* other = FindBody(*c))
            Attach(*c, *other);
    }
}

void PhysicsWorld::FlushDirty() {
    if (_dirty.empty())
        return;
    std::vector<Ref<Collider>> dirty;
    dirty.swap(_dirty);
    // A collider removed and added again can be listed twice; the first entry clears its flag and
    // the second is then skipped.
    for (auto& ref : dirty)
        if (Collider* c = ref.Get(); c && c->_world == this && c->_dirty) {
            c->_dirty = false;
            Refresh(*c);
        }
}

void PhysicsWorld::SyncBody(Rigidbody& body) {
    for (Collider* c : body._colliders)
        Refresh(*c);
    NoteSynced(body);
}

void PhysicsWorld::NoteSynced(Rigidbody& body) {
    body._syncedChanges = body.GetTransform().ChangeCount();
}

bool PhysicsWorld::MovedSinceSync(const Rigidbody& body) {
    return body.GetTransform().ChangeCount() != body._syncedChanges;
}

void PhysicsWorld::NoteAllSynced() {
    _syncedThreadChanges = Transform::ThreadChangeCount();
    _bodiesSynced = true;
}

void PhysicsWorld::SyncTransforms() {
    FlushDirty();
    // Includes colliders without a body, which PrepareQueries does not read again unless they are
    // dirty.
    for (Collider* c : _colliders)
        Refresh(*c);
    for (Rigidbody* body : _bodies)
        NoteSynced(*body);
    NoteAllSynced();
    _broad.Flush();
}

void PhysicsWorld::PrepareQueries() {
    FlushDirty();
    // Game code moves bodies between steps; a body whose transform changed is read again. Casts
    // usually come in runs with nothing moving in between: then no body is looked at.
    if (!_bodiesSynced || Transform::ThreadChangeCount() != _syncedThreadChanges) {
        for (Rigidbody* body : _bodies)
            if (MovedSinceSync(*body))
                SyncBody(*body);
        NoteAllSynced();
    }
    _broad.Flush();
}

void PhysicsWorld::Step(float fixedDelta) {
    // The negated test refuses NaN as well as zero and negative values; Integrate divides by this
    // delta.
    if (!(fixedDelta > 0.0f))
        return;
    FlushDirty();
    Integrate(fixedDelta);
    for (Rigidbody* body : _bodies)
        SyncBody(*body);
    _broad.Flush();
    Resolve();
    // Resolve moved transforms and cached shapes together, so nothing needs reading again, but the
    // change counts are out of date. Without this, the next cast would refresh every pushed body
    // for nothing.
    for (Rigidbody* body : _bodies)
        NoteSynced(*body);
    NoteAllSynced();
    _broad.Flush();
    FindContacts();
    // Comes last because callbacks may add or remove bodies and colliders, which would upset the
    // loops over _bodies and the raw pointers in _found.
    Deliver();
}

void PhysicsWorld::Integrate(float dt) {
    for (Rigidbody* body : _bodies) {
        Transform& t = body->GetTransform();
        if (body->_isKinematic) {
            const glm::vec3 position = t.Position();
            // A body moved by 0.1 since the last step gets velocity 5 at dt 0.02. With no last
            // position it gets zero, not the speed of a jump from a stale place.
            body->_velocity =
                body->_hasLastPosition ? (position - body->_lastPosition) / dt : glm::vec3(0.0f);
            body->_lastPosition = position;
            body->_hasLastPosition = true;
        } else {
            // Gravity is added before the move, so a body at rest under -9.81 with dt 0.02 reaches
            // -0.1962 and already falls 0.003924 in this step.
            if (body->_useGravity)
                body->_velocity += _gravity * dt;
            t.SetPosition(t.Position() + body->_velocity * dt);
        }
        // Kept from before Resolve, so collision events report the speed of impact and not what
        // Push leaves of it.
        body->_stepVelocity = body->_velocity;
    }
}

// Pushing a body out of one collider can drive it into another, hence the repeated passes. They
// end early once nothing was pushed; overlap left after the last pass waits for the next step.
void PhysicsWorld::Resolve() {
    for (int pass = 0; pass < SOLVER_PASSES; ++pass) {
        bool pushed = false;
        for (Rigidbody* body : _bodies) {
            if (body->_isKinematic)
                continue;
            _candidates.clear();
            for (Collider* c : body->_colliders) {
                if (c->_isTrigger)
                    continue;
                // Pairs are collected first because Push updates the broad phase, and that would
                // otherwise happen inside this query's callback.
                _broad.Query(c->_bounds, [&](Collider& other) {
                    if (!other._isTrigger && other._body != body)
                        _candidates.emplace_back(c, &other);
                });
            }
            // Pushes move shapes, so each contact is measured as the earlier pushes left it.
            for (auto [own, other] : _candidates) {
                const Contact contact = FindContact(own->_shape, other->_shape);
                if (contact.Separation < 0.0f) {
                    Push(*body, *other, contact);
                    pushed = true;
                }
            }
        }
        if (!pushed)
            break;
    }
}

// Splits the correction by inverse mass; the normal points from the other collider towards the
// body. Masses 1 and 3 give inverses 1 and 1/3, so share is 0.75 and a depth of 0.04 moves the
// body 0.03 and the other 0.01. A static or kinematic collider has inverse 0, leaving the whole
// move to the body.
void PhysicsWorld::Push(Rigidbody& body, Collider& other, const Contact& contact) {
    Rigidbody* otherBody = other._body;
    const bool shared = IsDynamic(otherBody);
    const float inverse = InverseMass(body);
    const float otherInverse = shared ? InverseMass(*otherBody) : 0.0f;
    const float share = inverse / (inverse + otherInverse);
    const float depth = -contact.Separation;
    MoveBody(body, contact.Normal * (depth * share));
    if (shared)
        MoveBody(*otherBody, -contact.Normal * (depth * (1.0f - share)));
    // Inelastic: the part of the relative velocity that points into the other collider is lost.
    const glm::vec3 otherVelocity = otherBody ? otherBody->_velocity : glm::vec3(0.0f);
    const float approach = glm::dot(body._velocity - otherVelocity, contact.Normal);
    if (approach < 0.0f) {
        // With masses 1 and 3 closing at 4, the impulse is 4 / (4/3) = 3: the body gains 3 along
        // the normal and the other loses 1, which brings the closing speed to 0.
        const float impulse = -approach / (inverse + otherInverse);
        body._velocity += contact.Normal * (impulse * inverse);
        if (shared)
            otherBody->_velocity -= contact.Normal * (impulse * otherInverse);
    }
}

// Bodies only translate here, so shapes and bounds are shifted by the offset instead of being
// computed from the transform again. Later contacts in the same pass rely on the shifted shapes.
void PhysicsWorld::MoveBody(Rigidbody& body, const glm::vec3& offset) {
    Transform& t = body.GetTransform();
    t.SetPosition(t.Position() + offset);
    for (Collider* c : body._colliders) {
        c->_shape.Translate(offset);
        c->_bounds = c->_bounds.Translated(offset);
        _broad.Update(*c);
    }
}

void PhysicsWorld::FindContacts() {
    _found.clear();
    for (Rigidbody* body : _bodies)
        for (Collider* own : body->_colliders)
            _broad.Query(own->_bounds.Expanded(CONTACT_OFFSET), [&](Collider& other) {
                if (&other == own || other._body == body)
                    return;
                // A pair of two bodies' colliders is met from both sides; the lower id takes it.
                if (other._body && other._id < own->_id)
                    return;
                // A gap of 0.005 counts as touching for a solid pair but not for a trigger pair,
                // which has to meet or overlap.
                const bool trigger = own->_isTrigger || other._isTrigger;
                const Contact contact = FindContact(own->_shape, other._shape);
                if (contact.Separation <= (trigger ? 0.0f : CONTACT_OFFSET))
                    _found.push_back({{PairKey(own->_id, other._id), trigger}, own, &other, contact});
            });
    // _touching is refilled in this order, and the binary search in the next step needs it sorted
    // by key.
    std::sort(_found.begin(), _found.end(),
              [](const Found& a, const Found& b) { return a.Pair.Key < b.Pair.Key; });

    auto before = [](const Touch& t, uint64_t key) {
        return t.Key < key;
    };
    for (const Found& f : _found) {
        auto it = std::lower_bound(_touching.begin(), _touching.end(), f.Pair.Key, before);
        // A pair that changed between solid and trigger counts as new and gets an Enter event. A
        // solid pair that was already touching gets no event.
        const bool wasTouching =
            it != _touching.end() && it->Key == f.Pair.Key && it->Trigger == f.Pair.Trigger;
        if (!f.Pair.Trigger && wasTouching)
            continue;
        const EventKind kind = !f.Pair.Trigger ? EventKind::CollisionEnter
                               : wasTouching   ? EventKind::TriggerStay
                                               : EventKind::TriggerEnter;
        const glm::vec3 firstVelocity = f.First->_body ? f.First->_body->_stepVelocity : glm::vec3(0.0f);
        const glm::vec3 secondVelocity = f.Second->_body ? f.Second->_body->_stepVelocity : glm::vec3(0.0f);
        // Each pair yields two events, the second with colliders swapped and normal and relative
        // velocity negated, so both sides read them from their own point of view.
        _events.push_back({kind, f.First, f.Second, f.At.Point, f.At.Normal, firstVelocity - secondVelocity});
        _events.push_back(
            {kind, f.Second, f.First, f.At.Point, -f.At.Normal, secondVelocity - firstVelocity});
    }
    _touching.clear();
    for (const Found& f : _found)
        _touching.push_back(f.Pair);
}

void PhysicsWorld::Deliver() {
    std::vector<Event> events;
    // Taken out first, so a callback that steps the world again queues into an empty _events and
    // not into the list being walked.
    events.swap(_events);
    std::vector<Behaviour*> targets;
    for (const Event& e : events) {
        Collider* self = e.Self.Get();
        Collider* other = e.Other.Get();
        // Checked for each event, because an earlier callback may have destroyed or disabled a
        // collider that a later one names.
        if (!self || !other || self->_world != this)
            continue;
        targets.clear();
        SceneObject& owner = self->Owner();
        for (auto& b : owner.Behaviours())
            targets.push_back(b.get());
        // The owner test keeps behaviours from being told twice when the body sits on the
        // collider's own object.
        if (Rigidbody* body = self->_body; body && &body->Owner() != &owner)
            for (auto& b : body->Owner().Behaviours())
                targets.push_back(b.get());
        // Listed first: a callback may add behaviours. Destroying is deferred, so these stay valid.
        for (Behaviour* b : targets) {
            // Asked just before the call, since an earlier target may have disabled this one.
            if (!b->IsActiveAndEnabled())
                continue;
            switch (e.Kind) {
            case EventKind::CollisionEnter:
                b->OnCollisionEnter(Collision(*other, e.Point, e.Normal, e.RelativeVelocity));
                break;
            case EventKind::TriggerEnter:
                b->OnTriggerEnter(*other);
                break;
            case EventKind::TriggerStay:
                b->OnTriggerStay(*other);
                break;
            }
        }
    }
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, const glm::vec3& direction, float radius,
                              float maxDistance, int32_t layerMask, RaycastHit& hit, QueryTriggers triggers) {
    return Cast(origin, direction, radius, maxDistance, layerMask, hit, triggers);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance, int32_t layerMask, QueryTriggers triggers) {
    return Cast(origin, direction, 0.0f, maxDistance, layerMask, hit, triggers);
}

bool PhysicsWorld::Cast(const glm::vec3& origin, const glm::vec3& direction, float radius, float maxDistance,
                        int32_t layerMask, RaycastHit& hit, QueryTriggers triggers) {
    const float length = glm::length(direction);
    // The negated comparisons also refuse NaN, while an infinite maxDistance passes.
    if (!(length > MIN_DIRECTION_LENGTH) || !(maxDistance >= 0.0f) || !(radius >= 0.0f))
        return false;
    const glm::vec3 dir = direction / length;
    PrepareQueries();
    Aabb region = SweptBounds(origin, dir, radius, maxDistance);
    float best = maxDistance;
    bool found = false;
    _broad.Query(region, [&](Collider& c) {
        if (!LayerMask::Contains(layerMask, c.Layer()) || (c._isTrigger && triggers == QueryTriggers::Ignore))
            return;
        CastResult result;
        // Until something is found, a hit exactly at maxDistance counts. After that an equal
        // distance loses, so the first of two tied colliders is kept.
        if (!CastSphere(c._shape, origin, dir, radius, best, result) || (found && result.Distance >= best))
            return;
        found = true;
        best = result.Distance;
        hit.HitCollider = &c;
        hit.Point = result.Point;
        hit.Normal = result.Normal;
        hit.Distance = result.Distance;
        region = SweptBounds(origin, dir, radius, best);
    });
    return found;
}

} // namespace platform
