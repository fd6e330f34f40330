#pragma once
// CurrencyInstaller: binds one WalletsFacade for the whole application into its container.
#include "frame/container/so_installer.h"

namespace Modules::Currency {

class CurrencyInstaller final : public Root::ContainerComponentModel::ASOInstaller {
    SB_OBJECT(CurrencyInstaller)
public:
    void Fields(platform::FieldVisitor& v) override { v("_totalWallets", _totalWallets); }
    void Install(Root::ContainerComponentModel::IContainer& container) override;

private:
    int32_t _totalWallets = 3;
};

} // namespace Modules::Currency
