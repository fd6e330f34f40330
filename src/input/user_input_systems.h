#pragma once
// UserInputSystems: the input group, named after the provider asset (its object name; for an asset
// made in code with no name, the stem of its asset path). It tracks screen taps and registers the
// pointer tags as one-frame components at the end of the frame: PointerDown, PointerClick, PointerUp.
#include "frame/ecs/systems_provider.h"
#include "platform/core/data_asset.h"

#include <string>

namespace Modules::UserInput {

class UserInputSystems final : public platform::DataAsset, public Root::ECS::ISystemsProvider {
    SB_OBJECT(UserInputSystems)
public:
    std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                             ecs::Systems& mainSystems) override;
    std::string GroupName() const;
};

} // namespace Modules::UserInput
