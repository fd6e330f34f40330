#pragma once
// RoundRewardSystem: a won round puts its coins into the round-reward wallet, from the economy's
// table by the number of the level raced, before OnRoundCompletedEnter pays the wallet to the
// player (it runs before the state clean-up, in the frame the win is asked for). The level is the
// one of the race's start, whenever the level number is advanced for the win.
#include "economy/currency/wallet.h"
#include "economy/upgrades/economy_config.h"
#include "ecs/ecs.h"
#include "flow/states/game_states.h"
#include "platform/core/engine.h"

namespace Modules::CT::EventHandlers {

class RoundRewardSystem final : public ecs::ISystem {
public:
    explicit RoundRewardSystem(const Currency::EconomyConfig* economy) : _economy(economy) {}
    void Inject(ecs::Injector& in) override {
        in(_signal);
        in(_raceStart);
        in(_wallets);
        in(_engine);
    }
    void Run() override;

private:
    const Currency::EconomyConfig* _economy;
    ecs::Filter<ecs::Inc<EventGroup::RoundCompletedState, EventGroup::StateEnter>> _signal;
    ecs::Filter<ecs::Inc<EventGroup::GamePlayState, EventGroup::StateEnter>> _raceStart;
    int32_t _racedLevel = -1; // none yet: a win asked for without a race pays for the current level
    Currency::WalletsFacade* _wallets = nullptr;
    platform::Engine* _engine = nullptr;
};

} // namespace Modules::CT::EventHandlers
