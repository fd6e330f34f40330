#include "input/pointer_listener.h"

#include "input/input_components.h"

namespace Modules::UserInput {

void UPointerListener::EntityInit(ecs::Entity entity, ecs::World& world, bool) {
    _entity = entity;
    _world = &world;
}

void UPointerListener::OnPointerDown(const platform::PointerEventData&) {
    // Before spawning, and after the world or the entity is gone, a press has nowhere to go.
    if (!_world || _world->IsDestroyed() || !_world->IsAlive(_entity))
        return;
    _world->Get<PointerDown>(_entity);
}

} // namespace Modules::UserInput
