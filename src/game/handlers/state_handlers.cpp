/*
 * Turns state entries into requests: each handler looks for its state's StateEnter entities and
 * answers with new entities that ask for screens, a level or another state. A restart leads back
 * into NextLevelState, so replaying and advancing share one path, and CurrentLevel alone decides
 * which level is spawned.
 */
#include "game/handlers/state_handlers.h"

#include "flow/progress/progression_info.h"
#include "flow/states/state_factory.h"
#include "game/handlers/screen_request.h"

namespace Modules::CT::EventHandlers {

using EventGroup::StateFactory;
using PlayerLevel::ProgressionInfo;
using UI::Layers;
using UI::MainScreens;

void OnRestartRoundEnter::Run() {
    if (_signal.IsEmpty())
        return;
    StateFactory::CreateState<EventGroup::NextLevelState>(*_world);
    for (ecs::Entity e : _signal)
        _world->DelEntity(e);
    if (_engine)
        _engine->Report().Post("state_entered",
                               {{"state", "NextLevelState"}, {"level", ProgressionInfo::CurrentLevel}});
}

void OnNextLevelEnter::Run() {
    // Stands before the early return because the level may be reported in a frame without a state
    // entry. Requiring NextLevelState keeps a late report from putting tap-to-start over another
    // state's screen.
    if (!_levelSpawned.IsEmpty() && !_nextLevel.IsEmpty())
        RequestScreen(*_world, Layers::MainLayer, static_cast<int>(MainScreens::TTS));
    if (_signal.IsEmpty())
        return;
    _world->Get<LevelSpawner::SpawnLevelSignal>(_world->NewEntity()).LevelID = ProgressionInfo::CurrentLevel;
    // Drops any reward left unpaid, so it cannot be added to the next round's.
    _wallets->ClearReward();
    RequestScreen(*_world, Layers::MainLayer, UICoreECS::NO_SCREEN_ID);
    RequestScreen(*_world, Layers::SecondLayer, UICoreECS::NO_SCREEN_ID);
    _world->Get<UICoreECS::UIUpdate>(_world->NewEntity());
}

void OnGamePlayStateEnter::Run() {
    if (!_signal.IsEmpty())
        RequestScreen(*_world, Layers::MainLayer, static_cast<int>(MainScreens::GamePlay));
}

void OnRoundCompletedEnter::Run() {
    if (_signal.IsEmpty())
        return;
    RequestScreen(*_world, Layers::MainLayer, static_cast<int>(MainScreens::RoundCompleted));
    // Pays what RoundRewardSystem has put into the wallet, so that system must run first.
    _wallets->TransitRewardToPlayer();
}

void OnRoundFailedEnter::Run() {
    if (!_signal.IsEmpty())
        RequestScreen(*_world, Layers::MainLayer, static_cast<int>(MainScreens::RoundFailed));
}

} // namespace Modules::CT::EventHandlers
