/*
 * Walks from a scene object up to the nearest EntityRef to tell which entity it belongs to.
 */
#include "views/view_hub/entity_ref.h"

#include "platform/core/scene_object.h"

namespace Modules::ViewHub {

ecs::Entity FindEntityInParents(const platform::SceneObject& object) {
    if (const EntityRef* ref = object.GetComponentInParent<EntityRef>())
        return ref->Entity;
    return ecs::Entity::Null();
}

} // namespace Modules::ViewHub
