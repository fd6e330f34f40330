#include "game/ui/pause_button.h"

#include "game/pause/game_pause.h"

namespace Modules::CT::UI {

void PauseButton::OnPointerDown(const platform::PointerEventData&) {
    RequestGamePause(GetEngine());
}

} // namespace Modules::CT::UI
