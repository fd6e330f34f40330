/*
 * Redraws wallet displays in frames that carry a change signal or a UI refresh. Init registers
 * each display as an entity; the signal names no wallet, so Run rewrites them all.
 */
#include "economy/currency/wallet_ui.h"

#include <string>

namespace Modules::Currency {

void WalletUI::Init(ecs::World& world, ecs::Entity) {
    world.Get<WalletUIView>(world.NewEntity()).View = this;
}

void WalletUISystem::Run() {
    if (_signal.IsEmpty() && _uiUpdate.IsEmpty())
        return;
    _view.Each([&](const WalletUIView& shown) {
        WalletUI* view = shown.View.Get();
        if (view && view->Text)
            view->Text->SetValue(std::to_string(_wallets->Get(view->Wallet).Amount()));
    });
}

} // namespace Modules::Currency
