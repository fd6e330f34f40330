#pragma once
// ActorSystem: once per frame of play, tells each actor's current form what the actor does this
// frame (after the movers have moved it) and notices the end of a climb, which starts the climb-up
// pause. Reactions are called every frame, not only when the phase changes.
#include "ecs/ecs.h"
#include "flow/states/game_states.h"
#include "gameplay/components/actor.h"
#include "views/view_hub/scene_view.h"

namespace Modules::CT {

class ActorSystem final : public ecs::ISystem {
public:
    // How close the actor must come to the wall's top edge for the climb to end.
    static constexpr float CLIMB_END_DISTANCE = 0.01f;
    // Length of the climb-up pause, seconds.
    static constexpr float CLIMB_UP_TIME = 1.0f;

    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_gameplay);
        in(_actors);
    }
    void Run() override;

private:
    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<EventGroup::GamePlayState>> _gameplay;
    ecs::Filter<ecs::Inc<Actor, ViewHub::SceneView>, ecs::Exc<ClimbingUpTag>> _actors;
};

} // namespace Modules::CT
