#pragma once
// MovingSystem: moves actors on the ground straight along the track (+z), whichever way they face.
#include "ecs/ecs.h"
#include "flow/states/game_states.h"
#include "frame/ecs/time_service.h"
#include "gameplay/components/actor.h"
#include "views/view_hub/scene_view.h"

namespace Modules::CT {

class MovingSystem final : public ecs::ISystem {
public:
    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_gameplay);
        in(_actors);
        in(_timeService);
    }
    void Run() override;

private:
    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<EventGroup::GamePlayState>> _gameplay;
    ecs::Filter<ecs::Inc<Actor, MovingTag, ViewHub::SceneView>> _actors;
    Root::ECS::TimeService* _timeService = nullptr;
};

} // namespace Modules::CT
