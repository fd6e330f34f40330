#pragma once
// RoundSoundSystem: the sounds of the round as a whole: the start of the race, the player crossing
// the finish, the win or lose jingle when the round is decided, and a coin tick for each payment
// into a wallet while the round's result is up, and a tick for each coin a display counts up; and a click for
// every button pressed (the form buttons, and those that raise a ClickSignal).
#include "economy/currency/coin_counter.h"
#include "economy/currency/wallet.h"
#include "ecs/ecs.h"
#include "flow/states/game_states.h"
#include "gameplay/components/actor.h"
#include "gameplay/controls/change_form_button_down.h"
#include "gameplay/finish/finish_components.h"
#include "platform/core/engine.h"
#include "sound/systems/sound_components.h"
#include "views/view_hub/scene_view.h"

namespace Modules::Sound {

class RoundSoundSystem final : public ecs::ISystem {
public:
    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_entered);
        in(_playerFinished);
        in(_won);
        in(_walletChanges);
        in(_coinDisplays);
        in(_formButtons);
        in(_clicks);
        in(_engine);
    }
    void Run() override;

private:
    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<EventGroup::GameState, EventGroup::StateEnter>> _entered;
    ecs::Filter<ecs::Inc<CT::Finished, CT::PlayerTag, ViewHub::SceneView>, ecs::Exc<FinishHeardTag>>
        _playerFinished;
    ecs::Filter<ecs::Inc<EventGroup::RoundCompletedState>> _won;
    ecs::Filter<ecs::Inc<Currency::CurrencyChangedSignal>> _walletChanges;
    ecs::Filter<ecs::Inc<Currency::CoinCounterView>> _coinDisplays;
    ecs::Filter<ecs::Inc<CT::ChangeFormButtonDown>> _formButtons;
    ecs::Filter<ecs::Inc<ClickSignal>> _clicks;
    platform::Engine* _engine = nullptr;
};

} // namespace Modules::Sound
