/*
 * Links a template's scene object and an entity in both directions, then initialises the listed
 * view components. Spawn works on the element's own object and uses the element up; Allocate
 * copies the object first and spawns the copy, so the template can serve again.
 */
#include "views/view_hub/view_element.h"

#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "views/view_hub/entity_ref.h"
#include "views/view_hub/scene_view.h"

namespace Modules::ViewHub {

void ViewElement::Fields(platform::FieldVisitor& v) {
    v("_components", _components);
}

void ViewElement::Spawn(ecs::Entity entity, ecs::World& world) {
    // The link comes first, so EntityInit can already find the SceneView on the entity.
    OnSpawn(entity, world);
    // Empty references in the list are skipped.
    for (auto& component : _components)
        if (ViewComponent* c = component.Get())
            c->EntityInit(entity, world, true);
    GetEngine().Destroy(*this);
}

void ViewElement::OnSpawn(ecs::Entity entity, ecs::World& world) {
    Owner().AddBehaviour<EntityRef>().Entity = entity;
    SceneView& view = world.Get<SceneView>(entity);
    view.SceneObject = &Owner();
    view.Transform = GetTransform();
}

void ViewElement::Allocate(ecs::Entity entity, ecs::World& world) {
    platform::SceneObject& copy = GetEngine().Instantiate(Owner());
    // The copy's element is the one at the same place in the copied behaviour list.
    const auto& own = Owner().Behaviours();
    for (std::size_t i = 0; i < own.size(); ++i)
        if (own[i].get() == this) {
            static_cast<ViewElement&>(*copy.Behaviours().at(i)).Spawn(entity, world);
            return;
        }
}

} // namespace Modules::ViewHub
