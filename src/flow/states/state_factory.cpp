#include "flow/states/state_factory.h"

namespace Modules::EventGroup {

namespace {
template <class... T> const char* FirstName(ecs::World& world, ecs::Entity e) {
    const char* name = nullptr;
    ((name = name ? name : (world.Has<T>(e) ? T::Name : nullptr)), ...);
    return name;
}
} // namespace

const char* StateName(ecs::World& world, ecs::Entity state) {
    return FirstName<NextLevelState, GamePlayState, RoundCompletedState, RoundFailedState, RestartRoundState>(
        world, state);
}

} // namespace Modules::EventGroup
