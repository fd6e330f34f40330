#pragma once
#include "ecs/ecs.h"
#include "flow/states/game_states.h"

#include <string>

namespace Modules::EventGroup {

// The only way to request a state. It checks nothing: asking for the current state enters it again.
struct StateFactory {
    template <StateTag T> static ecs::Entity CreateState(ecs::World& world) {
        const ecs::Entity e = world.NewEntity();
        world.Get<T>(e);
        world.Get<GameState>(e);
        world.Get<StateEnter>(e);
        return e;
    }
};

// Requests the state named like its tag ("GamePlayState", ...); false for any other name. Data that
// names states (a state transition button) goes through it.
bool CreateStateByName(ecs::World& world, const std::string& name);

// The state tag's name of a state entity, or nullptr when it carries none of the five.
const char* StateName(ecs::World& world, ecs::Entity state);

} // namespace Modules::EventGroup
