#include "gameplay/hud/race_result.h"

#include "gameplay/finish/finish_z.h"
#include "gameplay/hud/race_order.h"
#include "platform/report/event_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Modules::CT {

namespace {
// Past this a margin says nothing useful (a racer that barely moved).
constexpr float LONGEST_MARGIN = 99.0f;
} // namespace

void RaceResultText::Init(ecs::World& world, ecs::Entity) {
    world.Get<RaceResultView>(world.NewEntity()).View = this;
}

// The margin's sign is dropped and the place picks the word. Rounding can leave zero: place 2 with
// 0.04 gives "2nd, 0.0 s behind".
std::string DescribeResult(int place, std::optional<float> margin) {
    std::string text = Ordinal(place);
    if (margin) {
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, ", %.1f s %s", std::abs(*margin),
                      place == 1 ? "ahead" : "behind");
        text += buffer;
    }
    return text;
}

void RaceResultSystem::Decide(bool won) {
    const float now = _timeService->Time;
    float startZ = std::numeric_limits<float>::max();
    for (ecs::Entity e : _terrains)
        startZ = std::min(startZ, _world->Get<Terrain>(e).StartZ);
    const float finishZ = FinishZOf(_finishLines, _terrains);
    const float raced = std::max(now - _startTime, 1e-3f);
    // When a racer crosses (or would, at its pace so far).
    const auto crossing = [&](const RacePosition& p) -> std::optional<float> {
        if (p.Finished)
            return p.FinishTime;
        const float pace = (p.Z - startZ) / raced;
        if (pace <= 0.0f)
            return std::nullopt;
        return now + std::max(0.0f, finishZ - p.Z) / pace;
    };
    const std::vector<RacePosition> order = RaceOrder(*_world, _actors);
    const int place = PlayerPlace(order);
    RaceResult result;
    result.Racers = static_cast<int>(order.size());
    result.Place = won ? 1 : std::max(place, 2);
    const RacePosition* player = nullptr;
    for (const RacePosition& p : order)
        if (p.Player)
            player = &p;
    // After a win the rival is the best opponent; after a loss, the winner.
    const RacePosition* rival = nullptr;
    for (const RacePosition& p : order)
        if (!p.Player && (won || p.First)) {
            rival = &p;
            break;
        }
    if (player && rival) {
        const auto mine = crossing(*player);
        const auto theirs = crossing(*rival);
        if (mine && theirs && std::abs(*theirs - *mine) <= LONGEST_MARGIN)
            result.Margin = std::abs(*theirs - *mine);
    }
    result.Text = DescribeResult(result.Place, result.Margin);
    if (_words)
        if (auto words = _words->For(won, result.Place, result.Racers, result.Margin)) {
            result.Title = words->Title;
            result.Text = words->Line;
        }
    for (ecs::Entity e : _results)
        _world->DelEntity(e);
    _world->Get<RaceResult>(_world->NewEntity()) = result;
    if (_engine) {
        nlohmann::json fields = {{"place", result.Place}, {"racers", result.Racers}};
        // Hundredths: a photo finish is told apart from a gap of a tenth.
        if (result.Margin)
            fields["margin"] = std::round(static_cast<double>(*result.Margin) * 100.0) / 100.0;
        fields["title"] = result.Title;
        fields["line"] = result.Text;
        _engine->Report().Post("race_result", fields);
    }
}

void RaceResultSystem::Run() {
    if (!_raceStart.IsEmpty()) {
        _startTime = _timeService->Time;
        for (ecs::Entity e : _results)
            _world->DelEntity(e);
    }
    if (!_won.IsEmpty())
        Decide(true);
    else if (!_lost.IsEmpty())
        Decide(false);
    if (_results.IsEmpty())
        return;
    const RaceResult& result = _world->Get<RaceResult>(_results.First());
    _views.Each([&](const RaceResultView& shown) {
        RaceResultText* view = shown.View.Get();
        if (!view)
            return;
        if (view->Text && view->Text->Value() != result.Text)
            view->Text->SetValue(result.Text);
        if (view->Title && !result.Title.empty() && view->Title->Value() != result.Title)
            view->Title->SetValue(result.Title);
    });
}

} // namespace Modules::CT
