#pragma once
// ViewHubProvider: an empty group named after the provider asset; the view hub needs no systems.
#include "frame/ecs/systems_provider.h"
#include "platform/core/data_asset.h"

namespace Modules::ViewHub {

class ViewHubProvider final : public platform::DataAsset, public Root::ECS::ISystemsProvider {
    SB_OBJECT(ViewHubProvider)
public:
    std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems&, ecs::Systems&) override {
        return std::make_unique<ecs::Systems>(world, Name());
    }
};

} // namespace Modules::ViewHub
