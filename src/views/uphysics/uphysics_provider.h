/*
 * Returns an empty system group named after the asset and registers both contact components for
 * removal on the endFrame group, not on the returned one.
 */
#pragma once
// UPhysicsProvider: registers the contact components as one-frame components; no systems.
#include "frame/ecs/systems_provider.h"
#include "platform/core/data_asset.h"
#include "views/uphysics/physics_components.h"

namespace Modules::UPhysics {

class UPhysicsProvider final : public platform::DataAsset, public Root::ECS::ISystemsProvider {
    SB_OBJECT(UPhysicsProvider)
public:
    std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                             ecs::Systems&) override {
        auto group = std::make_unique<ecs::Systems>(world, Name());
        // Without these registrations a contact would stay on its entity into later frames.
        endFrame.OneFrame<Collidied>();
        endFrame.OneFrame<Triggered>();
        return group;
    }
};

} // namespace Modules::UPhysics
