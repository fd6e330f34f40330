/*
 * Loads the saved progress before asking for NextLevelState, because that state's handler spawns
 * the level that ProgressionInfo::CurrentLevel names.
 */
#include "game/game_init.h"

#include "flow/progress/progression_info.h"
#include "flow/states/state_factory.h"
#include "platform/core/engine.h"

namespace Modules::CT {

void GameInit::Init() {
    PlayerLevel::ProgressionInfo::Load(_engine->Prefs(), _engine->GetLog());
    EventGroup::StateFactory::CreateState<EventGroup::NextLevelState>(*_world);
}

} // namespace Modules::CT
