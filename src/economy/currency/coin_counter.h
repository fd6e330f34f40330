#pragma once
// CoinCounter: a wallet display that counts up to a gain instead of jumping to it. Each time its
// screen is shown it starts from the wallet's amount less the gain (another wallet: the round
// reward, already paid in) and counts up to the amount, taking the seconds `_countTime` maps the
// gain to. Every coin counted raises a CoinTickSignal: the place for a coin sound. A change of the
// amount while it is not counting (a purchase) shows at once.
#include "economy/currency/wallet_ui.h" // the wallets by name in data
#include "frame/ecs/time_service.h"
#include "platform/core/fields.h"
#include "platform/ui/text.h"
#include "ui/entities/aui_entity.h"
#include "utils/values/mapping_range.h"

namespace Modules::Currency {

class CoinCounter final : public UICoreECS::AUIEntity {
    SB_OBJECT(CoinCounter)
public:
    void Fields(platform::FieldVisitor& v) override {
        v("Wallet", Wallet);
        v("Gain", Gain);
        v("Text", Text);
        v("_countTime", _countTime);
    }
    void Init(ecs::World& world, ecs::Entity screen) override;
    void OnEnable() override { _restart = true; }
    // True once after each time the counter was shown.
    bool TakeRestart() {
        const bool restart = _restart;
        _restart = false;
        return restart;
    }
    // Seconds to count `coins` up: from the mapping range, 1 s without one.
    float CountTime(float coins) const;

    WalletType Wallet = WalletType::Player;
    WalletType Gain = WalletType::RoundReward;
    platform::Ref<platform::Text> Text;

private:
    platform::Ref<Utils::MappingRange> _countTime;
    bool _restart = true;
};

struct CoinCounterView {
    platform::Ref<CoinCounter> View;
    float Shown = 0.0f; // the amount on the display, counting
    float Rate = 0.0f;  // coins a second
    bool Counting = false;
};

// One-frame, on an entity of its own: a coin was counted on a display.
struct CoinTickSignal {
    int32_t Shown = 0; // the amount now on the display
};

class CoinCountUpSystem final : public ecs::ISystem {
public:
    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_counters);
        in(_wallets);
        in.Optional(_timeService); // without a clock a display shows its amount at once
    }
    void Run() override;

private:
    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<CoinCounterView>> _counters;
    WalletsFacade* _wallets = nullptr;
    Root::ECS::TimeService* _timeService = nullptr;
};

} // namespace Modules::Currency
