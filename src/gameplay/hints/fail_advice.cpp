/*
 * Adds up standing time per kind of ground in _stood, turns it into one FailAdvice entity when the
 * round is lost, and copies the matching advice into the registered texts. The numeric value of
 * TerrainType is the index into both _stood and _byKind, so the enum and the two arrays must keep
 * the same order. The advice entity outlives the frame of the loss, so a text that appears later
 * is still filled.
 */
#include "gameplay/hints/fail_advice.h"

#include "gameplay/components/terrain_kind.h"
#include "platform/report/event_report.h"

#include <algorithm>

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

bool FailAdviceSystem::Moving(ecs::Entity player) const {
    return _world->Has<MovingTag>(player) || _world->Has<SwimmingTag>(player) ||
           _world->Has<FlyingTag>(player) || _world->Has<ClimbingTag>(player) ||
           _world->Has<ClimbingUpTag>(player);
}

void FailAdviceSystem::Run() {
    if (!_raceStart.IsEmpty())
        _stood.fill(0.0f);
    if (!_gameplay.IsEmpty())
        _player.Each([&](ecs::Entity e) {
            const OnTerrainTag* on = _world->TryGet<OnTerrainTag>(e);
            const int kind = on ? static_cast<int>(SegmentKind(*_world, on->TerrainEntity)) : -1;
            // Time on no ground, or on a kind without a slot, is not counted.
            if (kind >= 0 && kind < static_cast<int>(_stood.size()) && !Moving(e))
                _stood[kind] += _timeService->DeltaTime;
        });
    if (!_lost.IsEmpty()) {
        // The single longest kind decides, not the sum: 0.4 s in slot 0 and 2.0 s in slot 1 give
        // kind 1, while 0.9 s and 0.8 s give Null. On a tie the lower slot wins.
        const auto longest = std::max_element(_stood.begin(), _stood.end());
        const TerrainType kind =
            *longest >= LONG_STAND ? static_cast<TerrainType>(longest - _stood.begin()) : TerrainType::Null;
        // The earlier advice goes first, so First() below reads this round's kind.
        for (ecs::Entity e : _advice)
            _world->DelEntity(e);
        _world->Get<FailAdvice>(_world->NewEntity()).Kind = kind;
        if (_engine)
            _engine->Report().Post("advice", {{"stood_on", TerrainTypeName(kind)}});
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
