/*
 * Enters the concrete view classes in the type registry: the entity link, the view element, both
 * providers and the physics listeners. ViewComponent itself is abstract, so its subclasses are
 * registered in its place.
 */
#include "views/views_types.h"

#include "platform/core/type_registry.h"
#include "views/uphysics/physics_listeners.h"
#include "views/uphysics/uphysics_provider.h"
#include "views/view_hub/entity_ref.h"
#include "views/view_hub/view_element.h"
#include "views/view_hub/view_hub_provider.h"

namespace Modules::ViewHub {

void RegisterViewTypes(platform::TypeRegistry& types) {
    types.Register<EntityRef>();
    types.Register<ViewElement>();
    types.Register<ViewHubProvider>();
    types.Register<UPhysics::CollisionListener>();
    types.Register<UPhysics::TriggerListener>();
    types.Register<UPhysics::RigidbodyRef>();
    types.Register<UPhysics::UPhysicsProvider>();
}

} // namespace Modules::ViewHub
