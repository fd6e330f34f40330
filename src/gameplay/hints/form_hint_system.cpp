#include "gameplay/hints/form_hint_system.h"

#include "flow/progress/progression_info.h"
#include "gameplay/components/terrain_kind.h"
#include "platform/prefs/preference_store.h"
#include "platform/report/event_report.h"

namespace Modules::CT {

namespace {
std::string TakenKey(TerrainType kind) {
    return FormHintSystem::TAKEN_SAVE_KEY + std::to_string(static_cast<int>(kind));
}
} // namespace

void FormHintSystem::ForEachButton(const std::function<void(ChangeFormButton&)>& visit) {
    _managers.Each([&](const ChangeFormButtonManagerView& view) {
        if (ChangeFormButtonManager* manager = view.View.Get())
            for (auto& ref : manager->Buttons())
                if (ChangeFormButton* button = ref.Get())
                    visit(*button);
    });
}

TerrainType FormHintSystem::GroundAhead(const std::vector<Terrain>& terrains, const glm::vec3& at) {
    TerrainType here = TerrainType::Null;
    float hereStart = 0.0f;
    TerrainType next = TerrainType::Null;
    float nextStart = at.z + LOOK_AHEAD;
    for (const Terrain& t : terrains) {
        if (at.x < t.MinX || at.x > t.MaxX)
            continue;
        if (at.z >= t.StartZ && at.z < t.EndZ) {
            // Segments overlap a little at their seams: there the later one is the ground ahead.
            if (here == TerrainType::Null || t.StartZ > hereStart) {
                here = t.TerrainType;
                hereStart = t.StartZ;
            }
        } else if (t.StartZ > at.z && t.StartZ <= nextStart &&
                   (next == TerrainType::Null || t.StartZ < nextStart)) {
            // The nearest start wins; of two at the same place, the first.
            next = t.TerrainType;
            nextStart = t.StartZ;
        }
    }
    return next != TerrainType::Null ? next : here;
}

bool FormHintSystem::Wanted(TerrainType kind) const {
    return PlayerLevel::ProgressionInfo::CurrentLevel == 0 || _engine->Prefs().GetInt(TakenKey(kind), 0) == 0;
}

void FormHintSystem::Run() {
    TerrainType hint = TerrainType::Null;
    if (!_gameplay.IsEmpty() && !_player.IsEmpty()) {
        const ecs::Entity player = _player.First();
        const platform::Transform* transform = _world->Get<ViewHub::SceneView>(player).Transform.Get();
        const TerrainType form = FormKind(_world->Get<Actor>(player));
        if (_hinted != TerrainType::Null && form == _hinted) {
            // Taken: this kind needs no pointer again.
            _engine->Prefs().SetInt(TakenKey(_hinted), 1);
            _engine->Prefs().Save();
            _hinted = TerrainType::Null;
        }
        _segments.clear();
        _terrains.Each([&](const Terrain& segment) { _segments.push_back(segment); });
        const TerrainType ahead =
            transform ? GroundAhead(_segments, transform->Position()) : TerrainType::Null;
        if (ahead != TerrainType::Null && ahead != form && (ahead == _hinted || Wanted(ahead)))
            hint = ahead;
    }
    if (hint != _hinted && hint != TerrainType::Null)
        _engine->Report().Post("hint_shown", {{"form", TerrainTypeName(hint)}});
    _hinted = hint;
    const float time = _timeService->Time;
    const float dt = _timeService->DeltaTime;
    const bool calm = _engine->GetScreen().ReducedMotion();
    ForEachButton([&](ChangeFormButton& button) {
        button.ShowHint(hint != TerrainType::Null && button.TerrainType == hint);
        _refused.Each([&](const FormChangeRefused& refused) {
            if (refused.TerrainType == button.TerrainType)
                button.Shake();
        });
        button.Animate(time, dt, calm);
    });
}

} // namespace Modules::CT
