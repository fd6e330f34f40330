#pragma once
// PaceSystem: the opponents' pace. In a race's first frame it deals each opponent its skill (a
// thinking-time scale, from the leader to the straggler, in an order the game's random numbers
// shuffle); every frame until the first racer finishes it scales each opponent's speed for this
// frame by the rubber band of the level's PaceRules (AiPaceTemplate, else the game's default), from
// the player's lead over it. It runs after this frame's speeds are chosen and upgraded and before
// the systems that move by them. A change in what the band does to an opponent is a `pace` event.
#include "ecs/ecs.h"
#include "flow/states/game_states.h"
#include "gameplay/ai/ai_config.h"
#include "gameplay/components/actor.h"
#include "gameplay/finish/finish_components.h"
#include "platform/core/engine.h"
#include "views/view_hub/scene_view.h"

namespace Modules::CT {

class PaceSystem final : public ecs::ISystem {
public:
    // The default must outlive the system; it is needed only while no level sets its own pace.
    explicit PaceSystem(const AiDefaultConfig* aiDefaultConfig = nullptr)
        : _aiDefaultConfig(aiDefaultConfig) {}

    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_gameplay);
        in(_players);
        in(_newOpponents);
        in(_opponents);
        in(_finished);
        in(_levelPaces);
        in(_engine);
    }
    void Run() override;

    // The rules in force: the first AiPace in the world, else the default's, else none.
    PaceRules Rules() const;

private:
    void DealSkills(const PaceRules& rules);

    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<EventGroup::GamePlayState>> _gameplay;
    ecs::Filter<ecs::Inc<Actor, PlayerTag, ViewHub::SceneView>> _players;
    ecs::Filter<ecs::Inc<Actor, AI>, ecs::Exc<RacerPace>> _newOpponents;
    ecs::Filter<ecs::Inc<Actor, AI, RacerPace, ViewHub::SceneView>> _opponents;
    ecs::Filter<ecs::Inc<Finished>> _finished;
    ecs::Filter<ecs::Inc<AiPace>> _levelPaces;
    platform::Engine* _engine = nullptr;
    const AiDefaultConfig* _aiDefaultConfig;
};

} // namespace Modules::CT
