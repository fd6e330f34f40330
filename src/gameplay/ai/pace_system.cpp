#include "gameplay/ai/pace_system.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

#include <numeric>
#include <utility>
#include <vector>

namespace Modules::CT {

namespace {

template <typename Tag> void Scale(ecs::World& world, ecs::Entity e, float factor) {
    if (Tag* tag = world.TryGet<Tag>(e))
        tag->Speed *= factor;
}

const char* BandName(RacerPace::Band band) {
    switch (band) {
    case RacerPace::Band::CatchUp:
        return "catch_up";
    case RacerPace::Band::EaseOff:
        return "ease_off";
    default:
        return "off";
    }
}

// What the report calls the band at `reach`: it counts as acting from a twentieth of its range
// and as off only at none, so an opponent held right at CloseTo does not flicker in the report.
RacerPace::Band Reported(RacerPace::Band was, float reach) {
    constexpr float SHOWN_FROM = 0.05f;
    if (reach >= SHOWN_FROM)
        return RacerPace::Band::CatchUp;
    if (reach <= -SHOWN_FROM)
        return RacerPace::Band::EaseOff;
    if (reach == 0.0f)
        return RacerPace::Band::Off;
    return was;
}

} // namespace

PaceRules PaceSystem::Rules() const {
    const PaceRules defaults = _aiDefaultConfig ? _aiDefaultConfig->Pace : PaceRules{};
    if (!_levelPaces.IsEmpty())
        return _world->Get<AiPace>(_levelPaces.First()).Rules.Or(defaults);
    return defaults;
}

void PaceSystem::DealSkills(const PaceRules& rules) {
    std::vector<ecs::Entity> field;
    for (ecs::Entity e : _newOpponents)
        field.push_back(e);
    // Who leads is the seed's to say, not the order the level lists its racers in.
    std::vector<int> ranks(field.size());
    std::iota(ranks.begin(), ranks.end(), 0);
    for (int i = static_cast<int>(ranks.size()) - 1; i > 0; --i)
        std::swap(ranks[static_cast<std::size_t>(i)],
                  ranks[static_cast<std::size_t>(_engine->GetRandom().Range(0, i + 1))]);
    const float luck = _engine->GetRandom().Range(-1.0f, 1.0f);
    for (std::size_t i = 0; i < field.size(); ++i) {
        RacerPace& pace = _world->Get<RacerPace>(field[i]);
        pace.ThinkScale = rules.ThinkScale(ranks[i], static_cast<int>(field.size()), luck);
        pace.ThinkFloor = rules.ThinkFloor;
    }
}

void PaceSystem::Run() {
    if (_gameplay.IsEmpty())
        return;
    const PaceRules rules = Rules();
    if (!_newOpponents.IsEmpty())
        DealSkills(rules);
    const platform::Transform* player =
        _players.IsEmpty() ? nullptr : _world->Get<ViewHub::SceneView>(_players.First()).Transform.Get();
    // Once someone is home the race is run: the band lets go, so the margins are the racers' own.
    const bool racing = player && _finished.IsEmpty();
    _opponents.Each([&](ecs::Entity e, RacerPace& pace, const ViewHub::SceneView& view) {
        const platform::Transform* transform = view.Transform.Get();
        if (!transform)
            return;
        const float lead = racing ? player->Position().z - transform->Position().z : 0.0f;
        const float reach = racing ? rules.Reach(lead) : 0.0f;
        const float factor = racing ? rules.Factor(lead) : 1.0f;
        if (factor != 1.0f) {
            Scale<MovingTag>(*_world, e, factor);
            Scale<SwimmingTag>(*_world, e, factor);
            Scale<FlyingTag>(*_world, e, factor);
            Scale<ClimbingTag>(*_world, e, factor);
        }
        const RacerPace::Band band = Reported(pace.Acting, reach);
        if (band == pace.Acting)
            return;
        pace.Acting = band;
        const platform::SceneObject* object = view.SceneObject.Get();
        _engine->Report().Post("pace", {{"racer", object ? object->Name() : std::string()},
                                        {"band", BandName(band)},
                                        {"lead", lead},
                                        {"factor", factor},
                                        {"think_scale", pace.ThinkScale}});
    });
}

} // namespace Modules::CT
