#include "game/ui/continue_button.h"

#include "game/pause/game_pause.h"

namespace Modules::CT::UI {

void ContinueButton::OnPointerDown(const platform::PointerEventData&) {
    if (ecs::World* world = _world.Get())
        world->Get<ResumeRequest>(world->NewEntity());
}

} // namespace Modules::CT::UI
