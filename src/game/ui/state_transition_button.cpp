#include "game/ui/state_transition_button.h"

#include "flow/states/state_factory.h"
#include "sound/systems/sound_components.h"

#include <iterator>

namespace Modules::CT::UI {

void StateTransitionButton::Do() {
    if (!_world)
        return;
    // The enum's names are the state tags' names, so the data's value names the state to enter.
    using Names = platform::EnumNames<States>;
    const platform::EnumTable table{Names::Names, std::size(Names::Names)};
    if (const char* name = table.Find(static_cast<int>(_state))) {
        EventGroup::CreateStateByName(*_world, name);
        _world->Get<Sound::ClickSignal>(_world->NewEntity());
    }
}

} // namespace Modules::CT::UI
