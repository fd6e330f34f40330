#pragma once
// FinishBrakingSystem: a racer past the finish brakes to a stop on the run-out instead of riding
// on at full speed (off the end of the track, two seconds later). From the frame after it crossed,
// its speed falls by MoveConfig.FinishBraking every second until it stands; this frame's speed
// (set by ChooseActionSystem and the speed upgrade, before it) is capped by the braked speed.
// Once the round is decided the race no longer moves anybody, so a finished racer still rolling
// then coasts to its stop here, under the result screen.
#include "ecs/ecs.h"
#include "flow/states/game_states.h"
#include "frame/ecs/time_service.h"
#include "gameplay/components/actor.h"
#include "gameplay/finish/finish_components.h"
#include "gameplay/movement/move_config.h"
#include "views/view_hub/scene_view.h"

namespace Modules::CT {

// On a finished racer: how fast it may still go.
struct FinishBraking {
    float Speed = 0.0f; // units per second
};

class FinishBrakingSystem final : public ecs::ISystem {
public:
    explicit FinishBrakingSystem(const MoveConfig* moveConfig) : _moveConfig(moveConfig) {}
    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_finished);
        in(_braking);
        in(_gameplay);
        in(_roundOver);
        in(_lost);
        in(_timeService);
    }
    void Run() override;

private:
    float Deceleration() const;

    const MoveConfig* _moveConfig;
    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<Finished, Actor, ViewHub::SceneView>, ecs::Exc<FinishBraking>> _finished;
    ecs::Filter<ecs::Inc<FinishBraking, ViewHub::SceneView>> _braking;
    ecs::Filter<ecs::Inc<EventGroup::GamePlayState>> _gameplay;
    ecs::Filter<ecs::Inc<EventGroup::RoundCompletedState>> _roundOver;
    ecs::Filter<ecs::Inc<EventGroup::RoundFailedState>> _lost;
    Root::ECS::TimeService* _timeService = nullptr;
};

} // namespace Modules::CT
