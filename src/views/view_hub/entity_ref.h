#pragma once
// EntityRef: on a spawned scene object, the entity it represents, for scene-side lookups.
#include "ecs/ecs.h"
#include "platform/core/behaviour.h"

namespace Modules::ViewHub {

class EntityRef final : public platform::Behaviour {
    SB_OBJECT(EntityRef)
public:
    ecs::Entity Entity = ecs::Entity::Null();
};

// The entity of `object` or of its nearest ancestor that has one, else the null entity.
ecs::Entity FindEntityInParents(const platform::SceneObject& object);

} // namespace Modules::ViewHub
