#include "economy/currency/currency_provider.h"

#include "economy/currency/wallet_ui.h"
#include "frame/container/app_container.h"
#include "platform/core/engine.h"

namespace Modules::Currency {

std::unique_ptr<ecs::Systems> CurrencyProvider::GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                                           ecs::Systems& mainSystems) {
    auto group = std::make_unique<ecs::Systems>(world, GROUP_NAME);
    group->Add<WalletUISystem>();
    WalletsFacade* facade = nullptr;
    auto* app = Root::ContainerComponentModel::AppContainer::Instance();
    if (app && app->SafeGetComponent<WalletsFacade>(facade) && facade) {
        facade->BindWorld(&world);
    } else {
        _ownFacade = std::make_shared<WalletsFacade>(3, GetEngine().Prefs(), &world);
        facade = _ownFacade.get();
        facade->SetReport(&GetEngine().Report());
    }
    mainSystems.Inject<WalletsFacade>(facade);
    endFrame.OneFrame<CurrencyChangedSignal>();
    return group;
}

} // namespace Modules::Currency
