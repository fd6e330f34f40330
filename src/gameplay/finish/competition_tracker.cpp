#include "gameplay/finish/competition_tracker.h"

#include "economy/vibro/vibro_settings.h"
#include "flow/progress/progression_info.h"
#include "flow/states/state_factory.h"
#include "gameplay/components/terrain_kind.h"

namespace Modules::CT {

namespace {
void Pulse(platform::Engine& engine, platform::HapticKind kind) {
    if (VibroService::VibroSettings::VibroEnabled)
        engine.Haptics().Play(kind);
}
} // namespace

nlohmann::json CompetitionTracker::Decision(bool won) {
    nlohmann::json fields = {{"won", won}};
    for (ecs::Entity e : _player) {
        const platform::Transform* transform = _world->Get<ViewHub::SceneView>(e).Transform.Get();
        if (!transform)
            continue;
        const OnTerrainTag* on = _world->TryGet<OnTerrainTag>(e);
        fields["player_ground"] =
            TerrainTypeName(on ? SegmentKind(*_world, on->TerrainEntity) : TerrainType::Null);
        fields["player_y"] = transform->Position().y;
        fields["player_z"] = transform->Position().z;
    }
    return fields;
}

void CompetitionTracker::Run() {
    if (_gameplay.IsEmpty() || _finishedActors.IsEmpty())
        return;
    ecs::Entity winner = ecs::Entity::Null();
    for (ecs::Entity e : _finishedActors) {
        const Finished& finished = _world->Get<Finished>(e);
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
        _engine->Report().Post("round_decided", Decision(true));
    } else if (_world->Has<AI>(winner)) {
        EventGroup::StateFactory::CreateState<EventGroup::RoundFailedState>(*_world);
        Pulse(*_engine, platform::HapticKind::Failure);
        _engine->Report().Post("round_decided", Decision(false));
    }
}

} // namespace Modules::CT
