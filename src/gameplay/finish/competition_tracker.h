#pragma once
// CompetitionTracker: decides the round TimeAfterWin seconds after the first actor finished, by
// requesting RoundCompletedState (the player was first) or RoundFailedState (an opponent was),
// with a success or failure pulse when vibration is on. The decision is posted as
// "round_decided". StateCleanupSystem removes GamePlayState later in the same frame, so this
// happens once per round. The report also says where the player's racer is then and on which
// ground ("Null": on none, it has left the track).
#include "ecs/ecs.h"
#include "flow/states/game_states.h"
#include "frame/ecs/time_service.h"
#include "gameplay/components/actor.h"
#include "gameplay/finish/finish_components.h"
#include "platform/core/engine.h"
#include "views/view_hub/scene_view.h"

namespace Modules::CT {

class CompetitionTracker final : public ecs::ISystem {
public:
    static constexpr float TimeAfterWin = 2.0f; // seconds

    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_finishedActors);
        in(_gameplay);
        in(_player);
        in(_timeService);
        in(_engine);
    }
    void Run() override;

private:
    nlohmann::json Decision(bool won);

    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<Finished, Actor>> _finishedActors;
    ecs::Filter<ecs::Inc<EventGroup::GamePlayState>> _gameplay;
    ecs::Filter<ecs::Inc<PlayerTag, ViewHub::SceneView>> _player;
    Root::ECS::TimeService* _timeService = nullptr;
    platform::Engine* _engine = nullptr;
};

} // namespace Modules::CT
