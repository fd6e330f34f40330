#include "gameplay/ai/artificial_idiot_system.h"

#include "gameplay/components/form_change.h"

#include <stdexcept>

namespace Modules::CT {

float ArtificialIdiotSystem::GetTimeToThink() {
    float minTime = 0.0f, maxTime = 0.0f;
    // A level's bounds replace the default as a pair, even when they are zero.
    if (!_aiLevelConfigs.IsEmpty()) {
        const AiLevelConfig& level = _world->Get<AiLevelConfig>(_aiLevelConfigs.First());
        minTime = level.MinTimeToThink;
        maxTime = level.MaxTimeToThink;
    } else if (_aiDefaultConfig) {
        minTime = _aiDefaultConfig->MinTimeToThink;
        maxTime = _aiDefaultConfig->MaxTimeToThink;
    } else {
        throw std::logic_error("ArtificialIdiotSystem has no AiDefaultConfig and the level has no "
                               "AiLevelConfigTemplate; set _aiDefaultConfig on the CTProvider asset");
    }
    return _engine->GetRandom().Range(minTime, maxTime);
}

TerrainType ArtificialIdiotSystem::SegmentAhead(const OnTerrainTag& on) const {
    const Terrain* first = _world->TryGet<Terrain>(on.TerrainEntity);
    const Terrain* second = _world->TryGet<Terrain>(on.SecondTerrainEntity);
    if (!first)
        return second ? second->TerrainType : TerrainType::Null;
    // With starts at 10 and 40 the second is ahead; on equal starts the first is kept.
    if (second && first->StartZ < second->StartZ)
        return second->TerrainType;
    return first->TerrainType;
}

void ArtificialIdiotSystem::Run() {
    if (_gameplay.IsEmpty())
        return;
    const float dt = _timeService->DeltaTime;
    _idiots.Each([&](ecs::Entity e, AI& ai, const OnTerrainTag& on, const Actor& actor) {
        if (ai.TimeToThink > 0.0f) {
            ai.TimeToThink -= dt;
            return;
        }
        const TerrainType ahead = SegmentAhead(on);
        if (ahead == TerrainType::Null)
            return; // the segments it stands on are gone
        const TerrainType form = actor.CurrentForm ? actor.CurrentForm->TerrainType : TerrainType::Null;
        if (ahead == form)
            return;
        if (ai.AlreadyThought) {
            ai.AlreadyThought = false;
            _world->Get<ChangeFormCall>(e).TerrainType = ahead;
        } else {
            ai.AlreadyThought = true;
            // The opponent's skill (PaceSystem) scales the level's times; the rule stays the same.
            const RacerPace* pace = _world->TryGet<RacerPace>(e);
            const float draw = GetTimeToThink();
            ai.TimeToThink =
                pace ? PaceRules{.ThinkFloor = pace->ThinkFloor}.Thinking(draw, pace->ThinkScale) : draw;
        }
    });
}

} // namespace Modules::CT
