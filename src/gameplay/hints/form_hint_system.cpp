#include "gameplay/hints/form_hint_system.h"

#include "flow/progress/progression_info.h"
#include "gameplay/components/terrain_kind.h"
#include "gameplay/obstacles/block_form_changing_system.h"
#include "platform/prefs/preference_store.h"
#include "platform/report/event_report.h"

namespace Modules::CT {

namespace {
// The key holds the enum's number, kind 2 giving "hint_taken_2", so renumbering TerrainType would
// attach saved marks to other kinds.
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

const Terrain* FormHintSystem::GroundAhead(const std::vector<Terrain>& terrains, const glm::vec3& at) {
    const Terrain* here = nullptr;
    const Terrain* next = nullptr;
    for (const Terrain& t : terrains) {
        if (at.x < t.MinX || at.x > t.MaxX)
            continue;
        if (at.z >= t.StartZ && at.z < t.EndZ) {
            // Segments overlap a little at their seams: there the later one is the ground ahead.
            if (!here || t.StartZ > here->StartZ)
                here = &t;
        } else if (t.StartZ > at.z && t.StartZ <= at.z + LOOK_AHEAD && (!next || t.StartZ < next->StartZ)) {
            // The nearest start wins; of two at the same place, the first.
            next = &t;
        }
    }
    return next ? next : here;
}

bool FormHintSystem::Wanted(TerrainType kind) const {
    // On level 0 the store is not asked, so a kind already taken is still hinted there.
    return PlayerLevel::ProgressionInfo::CurrentLevel == 0 || _engine->Prefs().GetInt(TakenKey(kind), 0) == 0;
}

void FormHintSystem::EndHint(bool taken) {
    if (taken) {
        // This kind needs no pointer again.
        _engine->Prefs().SetInt(TakenKey(_hint.Kind), 1);
        _engine->Prefs().Save();
    }
    if (_hint.Reported)
        _engine->Report().Post("hint_hidden", {{"form", TerrainTypeName(_hint.Kind)}, {"taken", taken}});
    _hint = {};
}

void FormHintSystem::Run() {
    bool show = false;
    if (!_gameplay.IsEmpty() && !_player.IsEmpty()) {
        const ecs::Entity player = _player.First();
        const platform::Transform* transform = _world->Get<ViewHub::SceneView>(player).Transform.Get();
        const TerrainType form = FormKind(_world->Get<Actor>(player));
        if (_hint.Kind != TerrainType::Null && form == _hint.Kind)
            EndHint(true);
        // Past the stretch it was for without taking it: that hint has nothing left to say.
        if (_hint.Kind != TerrainType::Null && (!transform || transform->Position().z >= _hint.EndZ))
            EndHint(false);
        if (_hint.Kind == TerrainType::Null && transform) {
            _segments.clear();
            _terrains.Each([&](const Terrain& segment) { _segments.push_back(segment); });
            const Terrain* ahead = GroundAhead(_segments, transform->Position());
            if (ahead && ahead->TerrainType != TerrainType::Null && ahead->TerrainType != form &&
                Wanted(ahead->TerrainType))
                _hint = {ahead->TerrainType, ahead->EndZ, false};
        }
        // A pointer only over a press the rules would take now, with the form the racer has now
        // (this frame's BlockFormChanging was decided before a change made in this frame); it
        // comes back once they would.
        show = _hint.Kind != TerrainType::Null && !BlockFormChangingSystem::IsBlocked(*_world, player);
    } else if (_hint.Kind != TerrainType::Null) {
        EndHint(false);
    }
    if (show && !_hint.Reported) {
        _hint.Reported = true;
        _engine->Report().Post("hint_shown", {{"form", TerrainTypeName(_hint.Kind)}});
    }
    const TerrainType shown = show ? _hint.Kind : TerrainType::Null;
    const float time = _timeService->Time;
    const float dt = _timeService->DeltaTime;
    const bool calm = _engine->GetScreen().ReducedMotion();
    ForEachButton([&](ChangeFormButton& button) {
        button.ShowHint(shown != TerrainType::Null && button.TerrainType == shown);
        _refused.Each([&](const FormChangeRefused& refused) {
            if (refused.TerrainType == button.TerrainType)
                button.Shake();
        });
        button.Animate(time, dt, calm);
    });
}

} // namespace Modules::CT
