#pragma once
// The place and the margin on the result screens ("1st, 2.4 s ahead", "3rd, 1.2 s behind"), and
// the words that fit them ("SO CLOSE!" for a loss by a hair), from the game's ResultWords table.
// RaceResultSystem works them out in the frame the round is decided: the margin is the gap in
// finish times to the nearest rival (the runner-up after a win, the winner after a loss); a racer
// still on the track is timed by the rest of its way at its average speed so far. The result
// stays on an entity of its own until the next race starts; result texts show it once they exist.
#include "ecs/ecs.h"
#include "flow/states/game_states.h"
#include "frame/ecs/time_service.h"
#include "gameplay/components/actor.h"
#include "gameplay/components/terrain.h"
#include "gameplay/finish/finish_components.h"
#include "gameplay/hud/result_words.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"
#include "ui/entities/aui_entity.h"
#include "views/view_hub/scene_view.h"

#include <optional>
#include <string>

namespace Modules::CT {

class RaceResultText final : public UICoreECS::AUIEntity {
    SB_OBJECT(RaceResultText)
public:
    void Fields(platform::FieldVisitor& v) override {
        v("Text", Text);
        v("Title", Title);
    }
    void Init(ecs::World& world, ecs::Entity screen) override;
    platform::Ref<platform::Text> Text;
    platform::Ref<platform::Text> Title; // optional: keeps the template's title when not set
};

struct RaceResultView {
    platform::Ref<RaceResultText> View;
};

struct RaceResult {
    int Place = 0;
    int Racers = 0;
    std::optional<float> Margin; // seconds; none when the gap cannot be told (a racer that never moved)
    std::string Title;           // empty: the screen's own title stays
    std::string Text;
};

// "1st, 2.4 s ahead" / "3rd, 1.2 s behind" / "4th" (no margin).
std::string DescribeResult(int place, std::optional<float> margin);

class RaceResultSystem final : public ecs::ISystem {
public:
    // Without words the line is DescribeResult's and the screens keep their titles.
    explicit RaceResultSystem(const ResultWords* words = nullptr) : _words(words) {}
    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_actors);
        in(_terrains);
        in(_finishLines);
        in(_raceStart);
        in(_won);
        in(_lost);
        in(_results);
        in(_views);
        in(_timeService);
        in.Optional(_engine);
    }
    void Run() override;

private:
    void Decide(bool won);

    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<Actor, ViewHub::SceneView>> _actors;
    ecs::Filter<ecs::Inc<Terrain>> _terrains;
    ecs::Filter<ecs::Inc<Finish, ViewHub::SceneView>> _finishLines;
    ecs::Filter<ecs::Inc<EventGroup::GamePlayState, EventGroup::StateEnter>> _raceStart;
    ecs::Filter<ecs::Inc<EventGroup::RoundCompletedState, EventGroup::StateEnter>> _won;
    ecs::Filter<ecs::Inc<EventGroup::RoundFailedState, EventGroup::StateEnter>> _lost;
    ecs::Filter<ecs::Inc<RaceResult>> _results;
    ecs::Filter<ecs::Inc<RaceResultView>> _views;
    Root::ECS::TimeService* _timeService = nullptr;
    platform::Engine* _engine = nullptr;
    const ResultWords* _words; // a data asset: lives as long as the engine
    float _startTime = 0.0f;
};

} // namespace Modules::CT
