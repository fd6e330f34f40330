#include "game/handlers/round_reward_system.h"

#include "flow/progress/progression_info.h"

namespace Modules::CT::EventHandlers {

void RoundRewardSystem::Run() {
    if (_signal.IsEmpty() || !_economy)
        return;
    // The level just won: OnRoundCompletedEnter advances the number after this.
    _wallets->AddRoundReward(_economy->RoundReward(PlayerLevel::ProgressionInfo::CurrentLevel, _engine->Prefs()));
}

} // namespace Modules::CT::EventHandlers
