/*
 * Translates between state tags and their names, both ways, by folding over the same five tag
 * types.
 */
#include "flow/states/state_factory.h"

namespace Modules::EventGroup {

namespace {
template <class... T> const char* FirstName(ecs::World& world, ecs::Entity e) {
    // The first match wins: once name is set, later tags are skipped, so the list order decides
    // for an entity with two tags.
    const char* name = nullptr;
    ((name = name ? name : (world.Has<T>(e) ? T::Name : nullptr)), ...);
    return name;
}
} // namespace

namespace {
template <class... T> bool CreateNamed(ecs::World& world, const std::string& name) {
    // The fold stops at the first equal name, so at most one state is created.
    return ((name == T::Name ? (StateFactory::CreateState<T>(world), true) : false) || ...);
}
} // namespace

bool CreateStateByName(ecs::World& world, const std::string& name) {
    return CreateNamed<NextLevelState, GamePlayState, RoundCompletedState, RoundFailedState,
                       RestartRoundState>(world, name);
}

const char* StateName(ecs::World& world, ecs::Entity state) {
    return FirstName<NextLevelState, GamePlayState, RoundCompletedState, RoundFailedState, RestartRoundState>(
        world, state);
}

} // namespace Modules::EventGroup
