#pragma once
// MusicSystem: the music loop plays while the tap-to-start and race screens are up (from entering
// NextLevelState) and drops to a murmur under the result screens.
#include "ecs/ecs.h"
#include "flow/states/game_states.h"
#include "platform/core/engine.h"

namespace Modules::Sound {

class MusicSystem final : public ecs::ISystem {
public:
    static constexpr float MUSIC_VOLUME = 0.5f;
    static constexpr float DUCKED_VOLUME = 0.15f;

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
