#pragma once
// The wallet displays: a UI element that shows one wallet's amount, refreshed by WalletUISystem in
// every frame in which a wallet changed or the UI asked for a refresh. A display whose text
// changes says so in the game's event log ("wallet_text"), so a run can be checked against what
// the player saw.
#include "economy/currency/wallet.h"
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/ui/text.h"
#include "ui/entities/aui_entity.h"
#include "ui/screens/screen_components.h"

namespace Modules::Currency {

class WalletUI final : public UICoreECS::AUIEntity {
    SB_OBJECT(WalletUI)
public:
    void Fields(platform::FieldVisitor& v) override {
        v("Wallet", Wallet);
        v("Text", Text);
    }
    // Makes an entity of its own that stands for this display; the screen entity is not used.
    void Init(ecs::World& world, ecs::Entity screen) override;

    WalletType Wallet = WalletType::Player;
    platform::Ref<platform::Text> Text;
};

struct WalletUIView {
    platform::Ref<WalletUI> View;
};

class WalletUISystem final : public ecs::ISystem {
public:
    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_signal);
        in(_view);
        in(_uiUpdate);
        in(_wallets);
        in.Optional(_engine);
    }
    void Run() override;
    // The facade outlives this world: it must not keep signalling into it.
    void Destroy() override {
        if (_wallets)
            _wallets->BindWorld({});
    }

private:
    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<CurrencyChangedSignal>> _signal;
    ecs::Filter<ecs::Inc<WalletUIView>> _view;
    ecs::Filter<ecs::Inc<UICoreECS::UIUpdate>> _uiUpdate;
    WalletsFacade* _wallets = nullptr;
    platform::Engine* _engine = nullptr; // where changed texts are reported; none in a bare world
};

} // namespace Modules::Currency

template <> struct platform::EnumNames<Modules::Currency::WalletType> {
    static constexpr EnumName Names[] = {{"Player", 0}, {"RoundReward", 1}, {"OfflineEarnings", 2}};
};
