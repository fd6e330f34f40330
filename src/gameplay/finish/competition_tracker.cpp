/*
 * Ends a round once the actor marked FinishedFirst has been finished long enough, and picks the
 * outcome by whether that entity carries PlayerTag or AI. The Finished marks come from
 * FinishSystem, which stamps them from the same TimeService, so the two times can be compared
 * directly.
 */
#include "gameplay/finish/competition_tracker.h"

#include "economy/vibro/vibro_settings.h"
#include "flow/progress/progression_info.h"
#include "flow/states/state_factory.h"

namespace Modules::CT {

namespace {
void Pulse(platform::Engine& engine, platform::HapticKind kind) {
    if (VibroService::VibroSettings::VibroEnabled)
        engine.Haptics().Play(kind);
}
} // namespace

void CompetitionTracker::Run() {
    if (_gameplay.IsEmpty() || _finishedActors.IsEmpty())
        return;
    ecs::Entity winner = ecs::Entity::Null();
    for (ecs::Entity e : _finishedActors) {
        const Finished& finished = _world->Get<Finished>(e);
        // With TimeAfterWin at 2, a first crosser stamped 10.0 is picked from Time 12.0 on; until
        // then winner stays null and Run leaves without deciding.
        if (finished.FinishedFirst && finished.Time <= _timeService->Time - TimeAfterWin) {
            winner = e;
            break;
        }
    }
    if (winner.IsNull())
        return;
    if (_world->Has<PlayerTag>(winner)) {
        // The win is in the store before anything says so: a report never claims progress that a
        // stop at the wrong moment would lose.
        PlayerLevel::ProgressionInfo::Advance();
        PlayerLevel::ProgressionInfo::Save(_engine->Prefs());
        EventGroup::StateFactory::CreateState<EventGroup::RoundCompletedState>(*_world);
        Pulse(*_engine, platform::HapticKind::Success);
        _engine->Report().Post("round_decided", {{"won", true}});
    } else if (_world->Has<AI>(winner)) {
        EventGroup::StateFactory::CreateState<EventGroup::RoundFailedState>(*_world);
        Pulse(*_engine, platform::HapticKind::Failure);
        _engine->Report().Post("round_decided", {{"won", false}});
    }
}

} // namespace Modules::CT
