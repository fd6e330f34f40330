#pragma once
// MusicSystem: the music plays while the tap-to-start and race screens are up (from entering
// NextLevelState) and stops for the result screens, each of which has its own sting (the win and
// lose jingles); the next tap-to-start screen starts it again from its top.
#include "ecs/ecs.h"
#include "flow/states/game_states.h"
#include "platform/core/engine.h"

namespace Modules::Sound {

class MusicSystem final : public ecs::ISystem {
public:
    static constexpr float MUSIC_VOLUME = 0.5f;

    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_entered);
        in(_engine);
    }
    void Run() override;

private:
    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<EventGroup::GameState, EventGroup::StateEnter>> _entered;
    platform::Engine* _engine = nullptr;
};

} // namespace Modules::Sound
