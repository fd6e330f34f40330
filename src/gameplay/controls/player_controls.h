#pragma once
// PlayerControls: turns this frame's form-button press, or a number key 1-5 that went down, into a
// ChangeFormCall on the player's actor. Runs before the sensors and ChangeFormSystem, so the change
// happens in the same frame. Presses are left for the end-of-frame group to remove.
#include "ecs/ecs.h"
#include "flow/states/game_states.h"
#include "gameplay/components/actor.h"
#include "gameplay/controls/change_form_button_down.h"
#include "platform/core/engine.h"

namespace Modules::CT {

class PlayerControls final : public ecs::ISystem {
public:
    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_gameplay);
        in(_player);
        in(_buttonsDown);
        in(_engine);
    }
    void Run() override;

private:
    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<EventGroup::GamePlayState>> _gameplay;
    ecs::Filter<ecs::Inc<Actor, PlayerTag>> _player;
    ecs::Filter<ecs::Inc<ChangeFormButtonDown>> _buttonsDown;
    platform::Engine* _engine = nullptr;
};

} // namespace Modules::CT
