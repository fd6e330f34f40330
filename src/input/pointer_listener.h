#pragma once
// UPointerListener: a view component that marks its entity with PointerDown when its scene object
// is pressed. The UI event system hands a press to the nearest object, from the one hit up through
// its ancestors, whose behaviours take presses, so a listener also catches presses on its children.
#include "ecs/ecs.h"
#include "ecs/world_ref.h"
#include "views/view_hub/view_component.h"

namespace Modules::UserInput {

class UPointerListener final : public ViewHub::ViewComponent {
    SB_OBJECT(UPointerListener)
public:
    void EntityInit(ecs::Entity entity, ecs::World& world, bool parentOnScene) override;
    unsigned PointerHandlers() const override { return platform::POINTER_DOWN; }
    void OnPointerDown(const platform::PointerEventData& data) override;

private:
    ecs::Entity _entity = ecs::Entity::Null();
    ecs::WorldRef _world; // null once the start-up has freed the world
};

} // namespace Modules::UserInput
