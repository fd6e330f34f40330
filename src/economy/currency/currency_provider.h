#pragma once
// CurrencyProvider: the "currency" group (the wallet displays). It attaches the application's
// wallets facade to this world and injects it into every per-frame system; without an application
// container it makes a facade of its own for this world. It must come after the providers whose
// systems change wallets or ask for UI refreshes, since their signals end with the frame.
#include "frame/ecs/systems_provider.h"
#include "platform/core/data_asset.h"

namespace Modules::Currency {

class WalletsFacade;

class CurrencyProvider final : public platform::DataAsset, public Root::ECS::ISystemsProvider {
    SB_OBJECT(CurrencyProvider)
public:
    static constexpr const char* GROUP_NAME = "currency";
    std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                             ecs::Systems& mainSystems) override;

private:
    std::shared_ptr<WalletsFacade> _ownFacade; // only without an application container
};

} // namespace Modules::Currency
