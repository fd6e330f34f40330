#pragma once
// ObstaclesSensorSystem: every frame, in every game state, casts each actor's obstacle sensor (a
// sphere swept straight along the track from SphereCastOrigin) and marks the actors that sense an
// obstacle ahead with BlockedByObstaclesTag.
#include "ecs/ecs.h"
#include "gameplay/components/actor.h"
#include "platform/core/engine.h"
#include "views/view_hub/scene_view.h"

namespace Modules::CT {

class ObstaclesSensorSystem final : public ecs::ISystem {
public:
    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_actors);
        in(_engine);
    }
    void Run() override;

private:
    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<Actor, ViewHub::SceneView>> _actors;
    platform::Engine* _engine = nullptr;
};

} // namespace Modules::CT
