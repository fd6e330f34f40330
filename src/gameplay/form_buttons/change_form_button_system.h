#pragma once
// ChangeFormButtonSystem: lays the form buttons out for each new level number and keeps the
// selection mark on the player's current form.
#include "ecs/ecs.h"
#include "flow/states/game_states.h"
#include "gameplay/components/actor.h"
#include "gameplay/components/terrain.h"
#include "gameplay/form_buttons/change_form_button.h"

namespace Modules::CT {

class ChangeFormButtonSystem final : public ecs::ISystem {
public:
    explicit ChangeFormButtonSystem(ChangeFormButtonsConfig* buttonsConfig) : _buttonsConfig(buttonsConfig) {}
    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_managers);
        in(_player);
        in(_terrains);
        in(_gameplay);
    }
    void Run() override;

private:
    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<ChangeFormButtonManagerView>> _managers;
    ecs::Filter<ecs::Inc<Actor, PlayerTag>> _player;
    ecs::Filter<ecs::Inc<Terrain>> _terrains;
    ecs::Filter<ecs::Inc<EventGroup::GamePlayState>> _gameplay;
    ChangeFormButtonsConfig* _buttonsConfig;
};

} // namespace Modules::CT
