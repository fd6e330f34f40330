/*
 * Notes the level number when a race starts and, on a win, adds that level's reward once, however
 * many win entities there are.
 */
#include "game/handlers/round_reward_system.h"

#include "flow/progress/progression_info.h"

namespace Modules::CT::EventHandlers {

void RoundRewardSystem::Run() {
    using PlayerLevel::ProgressionInfo;
    // Kept ahead of the early return, since race start and win normally fall in different frames.
    if (!_raceStart.IsEmpty())
        _racedLevel = ProgressionInfo::CurrentLevel;
    if (_signal.IsEmpty() || !_economy)
        return;
    const int32_t level = _racedLevel >= 0 ? _racedLevel : ProgressionInfo::CurrentLevel;
    _wallets->AddRoundReward(_economy->RoundReward(level, _engine->Prefs()));
}

} // namespace Modules::CT::EventHandlers
