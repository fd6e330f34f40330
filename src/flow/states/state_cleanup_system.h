#pragma once
// StateCleanupSystem: in a frame in which a state was entered, removes the states entered before.
// Runs after the gameplay systems and before the state entry handlers. It is also where a state
// counts as entered, so it posts "state_entered" (with the current level number) to the engine's
// event report.
#include "ecs/ecs.h"
#include "flow/states/game_states.h"
#include "platform/core/engine.h"

namespace Modules::EventGroup {

class StateCleanupSystem final : public ecs::ISystem {
public:
    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_prevState);
        in(_cleanSignal);
        in.Optional(_engine);
    }
    void Run() override;

private:
    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<GameState>, ecs::Exc<StateEnter>> _prevState;
    ecs::Filter<ecs::Inc<StateEnter>> _cleanSignal;
    platform::Engine* _engine = nullptr;
};

} // namespace Modules::EventGroup
