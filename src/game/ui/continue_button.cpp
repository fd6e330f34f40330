/*
 * The press only posts a ResumeRequest; GamePauseSystem does the resuming when it next runs.
 */
#include "game/ui/continue_button.h"

#include "game/pause/game_pause.h"

namespace Modules::CT::UI {

void ContinueButton::OnPointerDown(const platform::PointerEventData&) {
    if (_world)
        _world->Get<ResumeRequest>(_world->NewEntity());
}

} // namespace Modules::CT::UI
