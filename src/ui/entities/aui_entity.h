#pragma once
// AUIEntity: a UI element that needs the ECS world. Its screen calls Init once, when the screen is
// created, with the world and the screen's own entity.
#include "ecs/ecs.h"
#include "platform/core/behaviour.h"

namespace Modules::UICoreECS {

class AUIEntity : public platform::Behaviour {
public:
    static constexpr const char* StaticTypeName() { return "AUIEntity"; }
    virtual void Init(ecs::World& world, ecs::Entity screen) = 0;
};

} // namespace Modules::UICoreECS
