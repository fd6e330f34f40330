#pragma once
// ArtificialIdiotSystem: the opponents' only decision, when to change form. An opponent standing on
// a segment compares its form with the segment ahead; a mismatch starts a random thinking time, and
// the first mismatch found once that time has run out becomes a ChangeFormCall. Runs right before
// ChangeFormSystem, so the request is carried out in the same frame.
#include "ecs/ecs.h"
#include "flow/states/game_states.h"
#include "frame/ecs/time_service.h"
#include "gameplay/ai/ai_config.h"
#include "gameplay/components/actor.h"
#include "gameplay/components/terrain.h"
#include "platform/core/engine.h"

namespace Modules::CT {

class ArtificialIdiotSystem final : public ecs::ISystem {
public:
    // The default must outlive the system; it is needed only while no level sets its own bounds.
    explicit ArtificialIdiotSystem(const AiDefaultConfig* aiDefaultConfig = nullptr)
        : _aiDefaultConfig(aiDefaultConfig) {}

    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_idiots);
        in(_gameplay);
        in(_aiLevelConfigs);
        in(_timeService);
        in(_engine);
    }
    void Run() override;

    // Seconds, drawn uniformly between the bounds in force (both ends included).
    float GetTimeToThink();

private:
    // The kind of the segment the opponent looks at: of two, the one that starts further along;
    // Null when neither is a segment any more.
    TerrainType SegmentAhead(const OnTerrainTag& on) const;

    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<AI, OnTerrainTag, Actor>> _idiots;
    ecs::Filter<ecs::Inc<EventGroup::GamePlayState>> _gameplay;
    ecs::Filter<ecs::Inc<AiLevelConfig>> _aiLevelConfigs;
    Root::ECS::TimeService* _timeService = nullptr;
    platform::Engine* _engine = nullptr;
    const AiDefaultConfig* _aiDefaultConfig;
};

} // namespace Modules::CT
