#include "economy/currency/currency_installer.h"

#include "economy/currency/wallet.h"
#include "frame/container/i_container.h"
#include "platform/core/engine.h"

namespace Modules::Currency {

void CurrencyInstaller::Install(Root::ContainerComponentModel::IContainer& container) {
    auto wallets = std::make_shared<WalletsFacade>(_totalWallets, GetEngine().Prefs(), ecs::WorldRef{},
                                                   &GetEngine().GetLog());
    wallets->SetReport(&GetEngine().Report());
    container.Bind<WalletsFacade>(wallets);
}

} // namespace Modules::Currency
