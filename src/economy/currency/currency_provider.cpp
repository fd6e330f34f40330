#include "economy/currency/currency_provider.h"

#include "economy/currency/coin_counter.h"
#include "economy/currency/wallet_ui.h"
#include "economy/upgrades/upgrade_button.h"
#include "frame/container/app_container.h"
#include "platform/core/engine.h"

namespace Modules::Currency {

std::unique_ptr<ecs::Systems> CurrencyProvider::GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                                           ecs::Systems& mainSystems) {
    auto group = std::make_unique<ecs::Systems>(world, GROUP_NAME);
    // Buys before the wallet displays redraw, so a purchase shows on the balance in the frame it
    // was made: its change signal ends with the frame.
    group->Add<UpgradeButtonSystem>();
    group->Add<WalletUISystem>();
    group->Add<CoinCountUpSystem>();
    WalletsFacade* facade = nullptr;
    auto* app = Root::ContainerComponentModel::AppContainer::Instance();
    if (app && app->SafeGetComponent<WalletsFacade>(facade) && facade) {
        facade->BindWorld(world);
    } else {
        _ownFacade = std::make_shared<WalletsFacade>(3, GetEngine().Prefs(), world, &GetEngine().GetLog());
        facade = _ownFacade.get();
        facade->SetReport(&GetEngine().Report());
    }
    mainSystems.Inject<WalletsFacade>(facade);
    endFrame.OneFrame<CurrencyChangedSignal>();
    endFrame.OneFrame<CoinTickSignal>();
    endFrame.OneFrame<UpgradeBuyRequest>();
    return group;
}

} // namespace Modules::Currency
