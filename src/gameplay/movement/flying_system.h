#pragma once
// FlyingSystem: glides actors towards the gap's landing point, keeping their own x, and sets them down on it
// without overshooting.
#include "ecs/ecs.h"
#include "flow/states/game_states.h"
#include "frame/ecs/time_service.h"
#include "gameplay/components/actor.h"
#include "views/view_hub/scene_view.h"

namespace Modules::CT {

class FlyingSystem final : public ecs::ISystem {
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
    ecs::Filter<ecs::Inc<Actor, FlyingTag, ViewHub::SceneView>> _actors;
    Root::ECS::TimeService* _timeService = nullptr;
};

} // namespace Modules::CT
