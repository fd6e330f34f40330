#pragma once
// The round-failed screen's advice matches what went wrong. During a race FailAdviceSystem adds
// up, for each kind of ground, the seconds the player's racer stood still on it (no form moving
// it there); when the round is lost the kind it lost most time on picks the advice (a bike that
// never left the pool gets the scooter's). A race lost without a long stand gets the general one.
#include "ecs/ecs.h"
#include "flow/states/game_states.h"
#include "frame/ecs/time_service.h"
#include "gameplay/components/actor.h"
#include "gameplay/components/terrain.h"
#include "gameplay/finish/finish_components.h"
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

// What went wrong in the last lost race: the ground the player stood still on longest (Null: no
// long stand).
struct FailAdvice {
    TerrainType Kind = TerrainType::Null;
};

class FailAdviceSystem final : public ecs::ISystem {
public:
    // Standing still less than this in all is not what lost the race.
    static constexpr float LONG_STAND = 1.5f;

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

private:
    bool Moving(ecs::Entity player) const;

    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<Actor, PlayerTag>, ecs::Exc<Finished>> _player;
    ecs::Filter<ecs::Inc<EventGroup::GamePlayState>> _gameplay;
    ecs::Filter<ecs::Inc<EventGroup::GamePlayState, EventGroup::StateEnter>> _raceStart;
    ecs::Filter<ecs::Inc<EventGroup::RoundFailedState, EventGroup::StateEnter>> _lost;
    ecs::Filter<ecs::Inc<FailAdvice>> _advice;
    ecs::Filter<ecs::Inc<FailAdviceView>> _views;
    Root::ECS::TimeService* _timeService = nullptr;
    platform::Engine* _engine = nullptr;
    std::array<float, 5> _stood{}; // seconds, by kind
};

} // namespace Modules::CT
