#include "game/ui/state_transition_button.h"

#include "flow/states/state_factory.h"

namespace Modules::CT::UI {

using EventGroup::StateFactory;

void StateTransitionButton::Do() {
    if (!_world)
        return;
    switch (_state) {
    case States::NextLevelState:
        StateFactory::CreateState<EventGroup::NextLevelState>(*_world);
        break;
    case States::GamePlayState:
        StateFactory::CreateState<EventGroup::GamePlayState>(*_world);
        break;
    case States::RoundCompletedState:
        StateFactory::CreateState<EventGroup::RoundCompletedState>(*_world);
        break;
    case States::RoundFailedState:
        StateFactory::CreateState<EventGroup::RoundFailedState>(*_world);
        break;
    case States::RestartRoundState:
        StateFactory::CreateState<EventGroup::RestartRoundState>(*_world);
        break;
    }
}

} // namespace Modules::CT::UI
