#pragma once
// ClimbingSystem: pulls climbing actors onto the wall's face at once and raises them towards its top edge;
// reaching it exactly lets ActorSystem end the climb in the same frame.
#include "ecs/ecs.h"
#include "flow/states/game_states.h"
#include "frame/ecs/time_service.h"
#include "gameplay/components/actor.h"
#include "views/view_hub/scene_view.h"

namespace Modules::CT {

class ClimbingSystem final : public ecs::ISystem {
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
    ecs::Filter<ecs::Inc<Actor, ClimbingTag, ViewHub::SceneView>> _actors;
    Root::ECS::TimeService* _timeService = nullptr;
};

} // namespace Modules::CT
