#pragma once
// The round-failed screen's advice matches what went wrong. During a race FailAdviceSystem adds
// up, for each kind of ground, the seconds the player's racer lost on it: each frame, the share of
// the best speed there (with the form made for it) that its own form did not make, so standing
// still loses the whole frame and a climber walking on open ground most of it. When the round is
// lost the kind it lost most time on picks the advice (a bike that never left the pool gets the
// scooter's). The pause after a climb is the rules', not the player's, and is not counted.
#include "ecs/ecs.h"
#include "flow/states/game_states.h"
#include "frame/ecs/time_service.h"
#include "gameplay/components/actor.h"
#include "gameplay/components/terrain.h"
#include "gameplay/finish/finish_components.h"
#include "gameplay/movement/move_config.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"
#include "ui/entities/aui_entity.h"

#include <array>
#include <string>

namespace Modules::CT {

class FailAdviceText final : public UICoreECS::AUIEntity {
    SB_OBJECT(FailAdviceText)
public:
    void Fields(platform::FieldVisitor& v) override;
    void Init(ecs::World& world, ecs::Entity screen) override;
    // The advice for standing still on `kind`; the general one for Null or an empty text.
    const std::string& AdviceFor(TerrainType kind) const;

    platform::Ref<platform::Text> Text;

private:
    std::string _general;
    std::array<std::string, 5> _byKind; // Running, Water, Climb, Fly, Obstacles
};

struct FailAdviceView {
    platform::Ref<FailAdviceText> View;
};

// What went wrong in the last lost race: the ground the player lost the most time on (Null: none
// lost) and how many seconds.
struct FailAdvice {
    TerrainType Kind = TerrainType::Null;
    float Seconds = 0.0f;
};

class FailAdviceSystem final : public ecs::ISystem {
public:
    // Less than this lost in all is rounding, not a mistake.
    static constexpr float NOTHING_LOST = 0.1f;

    explicit FailAdviceSystem(const MoveConfig* moveConfig = nullptr) : _moveConfig(moveConfig) {}

    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_player);
        in(_gameplay);
        in(_raceStart);
        in(_lost);
        in(_advice);
        in(_views);
        in(_timeService);
        in.Optional(_engine);
    }
    void Run() override;

    // The seconds of `deltaTime` lost by an actor of form `form` on the segments `first` and
    // `second` (Null for none), against the best any form would make there.
    static float Lost(const MoveConfig& config, TerrainType form, TerrainType first, TerrainType second,
                      bool blockedByObstacles, float deltaTime);

private:
    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<Actor, PlayerTag, OnTerrainTag>, ecs::Exc<Finished, ClimbingUpTag>> _player;
    ecs::Filter<ecs::Inc<EventGroup::GamePlayState>> _gameplay;
    ecs::Filter<ecs::Inc<EventGroup::GamePlayState, EventGroup::StateEnter>> _raceStart;
    ecs::Filter<ecs::Inc<EventGroup::RoundFailedState, EventGroup::StateEnter>> _lost;
    ecs::Filter<ecs::Inc<FailAdvice>> _advice;
    ecs::Filter<ecs::Inc<FailAdviceView>> _views;
    Root::ECS::TimeService* _timeService = nullptr;
    platform::Engine* _engine = nullptr;
    const MoveConfig* _moveConfig;  // a data asset: lives as long as the engine
    std::array<float, 5> _lostOn{}; // seconds, by kind of ground
};

} // namespace Modules::CT
