#include "gameplay/hints/fail_advice.h"

#include "gameplay/actions/choose_action_system.h"
#include "gameplay/components/form_change.h"
#include "gameplay/components/terrain_kind.h"
#include "platform/report/event_report.h"

#include <algorithm>
#include <cmath>

namespace Modules::CT {

void FailAdviceText::Fields(platform::FieldVisitor& v) {
    v("Text", Text);
    v("_general", _general);
    // These names alone tie a text to its slot; AdviceFor indexes with the enum's number, so a
    // swapped pair would show the wrong advice.
    v("_running", _byKind[0]);
    v("_water", _byKind[1]);
    v("_climb", _byKind[2]);
    v("_fly", _byKind[3]);
    v("_obstacles", _byKind[4]);
}

void FailAdviceText::Init(ecs::World& world, ecs::Entity) {
    world.Get<FailAdviceView>(world.NewEntity()).View = this;
}

const std::string& FailAdviceText::AdviceFor(TerrainType kind) const {
    const int k = static_cast<int>(kind);
    if (k >= 0 && k < static_cast<int>(_byKind.size()) && !_byKind[k].empty())
        return _byKind[k];
    return _general;
}

float FailAdviceSystem::Lost(const MoveConfig& config, TerrainType form, TerrainType first,
                             TerrainType second, bool blockedByObstacles, float deltaTime) {
    const auto speed = [&](TerrainType with) {
        bool useSecond = false;
        return ChooseActionSystem::SpeedOf(
            ChooseActionSystem::GetBestAction(ChooseActionSystem::GetAction(first, with, blockedByObstacles),
                                              ChooseActionSystem::GetAction(second, with, blockedByObstacles),
                                              useSecond),
            config);
    };
    float best = 0.0f;
    for (TerrainType with : {TerrainType::Running, TerrainType::Water, TerrainType::Climb, TerrainType::Fly,
                             TerrainType::Obstacles})
        best = std::max(best, speed(with));
    if (best <= 0.0f)
        return 0.0f;
    return deltaTime * std::clamp(1.0f - speed(form) / best, 0.0f, 1.0f);
}

void FailAdviceSystem::Run() {
    if (!_raceStart.IsEmpty())
        _lostOn.fill(0.0f);
    if (!_gameplay.IsEmpty() && _moveConfig)
        _player.Each([&](ecs::Entity e, const Actor& actor, const OnTerrainTag& on) {
            const TerrainType first = SegmentKind(*_world, on.TerrainEntity);
            const TerrainType second = SegmentKind(*_world, on.SecondTerrainEntity);
            const float lost = Lost(*_moveConfig, FormKind(actor), first, second,
                                    _world->Has<BlockedByObstaclesTag>(e), _timeService->DeltaTime);
            // Where two segments meet, the time counts against the later one: the ground being reached.
            const Terrain* a = _world->TryGet<Terrain>(on.TerrainEntity);
            const Terrain* b = _world->TryGet<Terrain>(on.SecondTerrainEntity);
            const TerrainType kind = b && (!a || b->StartZ > a->StartZ) ? second : first;
            if (const int k = static_cast<int>(kind); k >= 0 && k < static_cast<int>(_lostOn.size()))
                _lostOn[k] += lost;
        });
    if (!_lost.IsEmpty()) {
        const auto most = std::max_element(_lostOn.begin(), _lostOn.end());
        FailAdvice advice;
        if (*most >= NOTHING_LOST) {
            advice.Kind = static_cast<TerrainType>(most - _lostOn.begin());
            advice.Seconds = *most;
        }
        for (ecs::Entity e : _advice)
            _world->DelEntity(e);
        _world->Get<FailAdvice>(_world->NewEntity()) = advice;
        if (_engine)
            _engine->Report().Post("advice", {{"lost_on", TerrainTypeName(advice.Kind)},
                                              {"seconds", std::round(advice.Seconds * 10.0f) / 10.0f}});
    }
    if (_advice.IsEmpty())
        return;
    const TerrainType kind = _world->Get<FailAdvice>(_advice.First()).Kind;
    _views.Each([&](const FailAdviceView& shown) {
        if (FailAdviceText* view = shown.View.Get(); view && view->Text)
            if (const std::string& text = view->AdviceFor(kind); view->Text->Value() != text)
                view->Text->SetValue(text);
    });
}

} // namespace Modules::CT
