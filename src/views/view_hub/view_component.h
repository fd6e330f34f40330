#pragma once
// ViewComponent: a behaviour listed on a view element that learns the element's entity at spawn
// time and may add components to it.
#include "ecs/ecs.h"
#include "platform/core/behaviour.h"

namespace Modules::ViewHub {

class ViewComponent : public platform::Behaviour {
public:
    static constexpr const char* StaticTypeName() { return "ViewComponent"; }
    // `parentOnScene` is always true in this game.
    virtual void EntityInit(ecs::Entity ecsEntity, ecs::World& ecsWorld, bool parentOnScene) = 0;
};

} // namespace Modules::ViewHub
