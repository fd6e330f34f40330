/*
 * Turns physics callbacks into components: EntityInit stores the entity and the world, and later
 * contacts are written to that entity through them. A callback that comes before EntityInit finds
 * no world and is dropped.
 */
#include "views/uphysics/physics_listeners.h"

#include "platform/core/fields.h"
#include "platform/core/scene_object.h"
#include "views/view_hub/entity_ref.h"

namespace Modules::UPhysics {

void CollisionListener::EntityInit(ecs::Entity ecsEntity, ecs::World& ecsWorld, bool) {
    Entity = ecsEntity;
    _world = &ecsWorld;
}

void CollisionListener::OnCollisionEnter(const platform::Collision& collision) {
    // The world ends before the objects its entities held; a late contact has nowhere to go.
    if (!_world || !_world->IsAlive(Entity))
        return;
    // A second contact in the same frame overwrites both fields, so they describe the same
    // contact.
    Collidied& c = _world->Get<Collidied>(Entity);
    c.Collision = collision;
    c.Other = ViewHub::FindEntityInParents(collision.OtherObject());
}

void TriggerListener::EntityInit(ecs::Entity ecsEntity, ecs::World& ecsWorld, bool) {
    Entity = ecsEntity;
    _world = &ecsWorld;
}

void TriggerListener::OnTriggerEnter(platform::Collider& other) {
    if (!_world || !_world->IsAlive(Entity))
        return;
    Triggered& t = _world->Get<Triggered>(Entity);
    t.Collider = &other;
    t.Other = ViewHub::FindEntityInParents(other.Owner());
}

void RigidbodyRef::Fields(platform::FieldVisitor& v) {
    v("_rb", _rb);
}

void RigidbodyRef::EntityInit(ecs::Entity ecsEntity, ecs::World& ecsWorld, bool) {
    // The reference is taken once, at spawn; a later change of _rb does not reach the component.
    ecsWorld.Get<RigidbodyComponent>(ecsEntity).Rigidbody = _rb;
}

} // namespace Modules::UPhysics
