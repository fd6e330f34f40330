#pragma once
// ISystemsProvider: a behaviour or data asset that contributes one group of systems to a loop.
#include "ecs/ecs.h"

#include <memory>

namespace Modules::Root::ECS {

class ISystemsProvider {
public:
    virtual ~ISystemsProvider() = default;
    // `endFrame` is the loop's end-of-frame group (for one-frame registrations), `mainSystems` the
    // loop's top group (for injections that every system of the loop should get).
    virtual std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                                     ecs::Systems& mainSystems) = 0;
};

} // namespace Modules::Root::ECS
