#include "game/ui/game_ui_types.h"

#include "game/ui/continue_button.h"
#include "game/ui/current_level_panel.h"
#include "game/ui/pause_button.h"
#include "game/ui/state_transition_button.h"
#include "game/ui/title_card.h"
#include "game/ui/tts_button.h"
#include "platform/core/type_registry.h"

namespace Modules::CT::UI {

void RegisterGameUITypes(platform::TypeRegistry& types) {
    types.Register<StateTransitionButton>();
    types.Register<TTSButton>();
    types.Register<CurrentLevelPanel>();
    types.Register<ContinueButton>();
    types.Register<TitleCard>();
    types.Register<PauseButton>();
}

} // namespace Modules::CT::UI
