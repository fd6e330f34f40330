#pragma once
// ViewElement: marks a scene object of a level as a template element. Spawning it makes the link
// between the object and an entity (EntityRef on the object, SceneView on the entity), lets the
// subclass add its components, tells the listed view components, and removes the element.
#include "ecs/ecs.h"
#include "platform/core/behaviour.h"
#include "views/view_hub/view_component.h"

#include <vector>

namespace Modules::ViewHub {

class IUViewElement {
public:
    virtual ~IUViewElement() = default;
    virtual void Allocate(ecs::Entity entity, ecs::World& world) = 0;
};

class ViewElement : public platform::Behaviour, public IUViewElement {
public:
    static constexpr const char* StaticTypeName() { return "ViewElement"; }
    const char* TypeName() const override { return StaticTypeName(); }
    void Fields(platform::FieldVisitor& v) override;

    // Called by the level spawners with an entity made for this element.
    void Spawn(ecs::Entity entity, ecs::World& world);
    // Spawns a copy of this element's object (with its hierarchy); this object stays as it is.
    void Allocate(ecs::Entity entity, ecs::World& world) final;

    std::vector<platform::Ref<ViewComponent>> _components;

protected:
    // Subclasses call the base first, then add their own components.
    virtual void OnSpawn(ecs::Entity entity, ecs::World& world);
};

} // namespace Modules::ViewHub
