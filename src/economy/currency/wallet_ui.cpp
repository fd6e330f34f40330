#include "economy/currency/wallet_ui.h"

#include "platform/report/event_report.h"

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
        if (!view || !view->Text)
            return;
        std::string text = std::to_string(_wallets->Get(view->Wallet).Amount());
        if (text == view->Text->Value())
            return;
        view->Text->SetValue(text);
        if (_engine)
            _engine->Report().Post("wallet_text",
                                   {{"id", static_cast<int32_t>(view->Wallet)}, {"text", text}});
    });
}

} // namespace Modules::Currency
