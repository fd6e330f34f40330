#pragma once
// ClimbingUpSystem: holds actors at the top edge for the climb-up pause, then sets them on top of the wall
// and lets their form stop.
#include "ecs/ecs.h"
#include "flow/states/game_states.h"
#include "frame/ecs/time_service.h"
#include "gameplay/components/actor.h"
#include "views/view_hub/scene_view.h"

namespace Modules::CT {

class ClimbingUpSystem final : public ecs::ISystem {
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
    ecs::Filter<ecs::Inc<Actor, ClimbingUpTag, ViewHub::SceneView>> _actors;
    Root::ECS::TimeService* _timeService = nullptr;
};

} // namespace Modules::CT
