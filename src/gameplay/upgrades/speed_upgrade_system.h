#pragma once
// SpeedUpgradeSystem: the player's racer moves faster by the speed upgrade's factor. It runs
// right after ChooseActionSystem has set this frame's speeds and before the movement systems use
// them. The factor is read when a race starts (a purchase on the tap-to-start screen counts in the
// race it starts); at factor 1 (no upgrade bought) it changes nothing.
#include "economy/upgrades/economy_config.h"
#include "ecs/ecs.h"
#include "flow/states/game_states.h"
#include "gameplay/components/actor.h"
#include "platform/core/engine.h"

namespace Modules::CT {

class SpeedUpgradeSystem final : public ecs::ISystem {
public:
    explicit SpeedUpgradeSystem(const Currency::EconomyConfig* economy) : _economy(economy) {}
    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_player);
        in(_raceStart);
        in(_engine);
    }
    void Init() override;
    void Run() override;
    float Factor() const { return _factor; }

private:
    const Currency::EconomyConfig* _economy;
    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<Actor, PlayerTag>> _player;
    ecs::Filter<ecs::Inc<EventGroup::GamePlayState, EventGroup::StateEnter>> _raceStart;
    platform::Engine* _engine = nullptr;
    float _factor = 1.0f;
};

} // namespace Modules::CT
