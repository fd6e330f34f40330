#pragma once
// FinishSystem: marks each actor that reaches the finish with Finished and notes the first; a
// player crossing first starts the celebration at once. Each crossing is posted to the event
// report as "racer_finished".
#include "ecs/ecs.h"
#include "flow/states/game_states.h"
#include "frame/ecs/time_service.h"
#include "gameplay/components/actor.h"
#include "gameplay/components/terrain.h"
#include "gameplay/finish/finish_components.h"
#include "platform/core/engine.h"
#include "views/view_hub/scene_view.h"

namespace Modules::CT {

// Where the celebration overlay lives: the game's second layer, its confetti screen.
inline constexpr int CONFETTI_SCREEN_LAYER = 1;
inline constexpr int CONFETTI_SCREEN_ID = 0;

class FinishSystem final : public ecs::ISystem {
public:
    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_terrains);
        in(_actors);
        in(_finishLines);
        in(_finishedActors);
        in(_gameplay);
        in(_timeService);
        in(_engine);
    }
    void Run() override;

    // The z of the nearest finish line; without one, the far end of the furthest segment (extra
    // area included); with neither, the lowest float, so everyone has finished.
    float GetFinishZ();
    // Asks for the confetti overlay and for its effect to be played.
    void DoConfetti();

private:
    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<Terrain>> _terrains;
    ecs::Filter<ecs::Inc<Actor, ViewHub::SceneView>, ecs::Exc<Finished>> _actors;
    ecs::Filter<ecs::Inc<Finish, ViewHub::SceneView>> _finishLines;
    ecs::Filter<ecs::Inc<Finished, Actor>> _finishedActors;
    ecs::Filter<ecs::Inc<EventGroup::GamePlayState>> _gameplay;
    Root::ECS::TimeService* _timeService = nullptr;
    platform::Engine* _engine = nullptr;
};

} // namespace Modules::CT
