/*
 * A press asks for GamePlayState, whose entry handler in turn brings up the race screen.
 */
#include "game/ui/tts_button.h"

#include "flow/states/state_factory.h"

namespace Modules::CT::UI {

void TTSButton::Init(ecs::World& world, ecs::Entity) {
    _world = &world;
}

void TTSButton::OnPointerDown(const platform::PointerEventData&) {
    if (_world)
        EventGroup::StateFactory::CreateState<EventGroup::GamePlayState>(*_world);
}

} // namespace Modules::CT::UI
