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
    for (ecs::Entity e : _managers)
        if (ChangeFormButtonManager* manager = _world->Get<ChangeFormButtonManagerView>(e).View.Get())
            for (auto& ref : manager->Buttons())
                if (ChangeFormButton* button = ref.Get())
                    visit(*button);
}

TerrainType FormHintSystem::GroundAhead(const glm::vec3& at) const {
    TerrainType here = TerrainType::Null;
    for (ecs::Entity e : _terrains) {
        const Terrain& t = _world->Get<Terrain>(e);
        if (at.x < t.MinX || at.x > t.MaxX)
            continue;
        if (at.z + LOOK_AHEAD >= t.StartZ && at.z + LOOK_AHEAD < t.EndZ)
            return t.TerrainType;
        if (at.z >= t.StartZ && at.z < t.EndZ)
            here = t.TerrainType;
    }
    return here; // past the last segment's start: the ground it is on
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
        const TerrainType ahead = transform ? GroundAhead(transform->Position()) : TerrainType::Null;
        if (ahead != TerrainType::Null && ahead != form && (ahead == _hinted || Wanted(ahead)))
            hint = ahead;
    }
    if (hint != _hinted && hint != TerrainType::Null)
        _engine->Report().Post("hint_shown", {{"form", TerrainTypeName(hint)}});
    _hinted = hint;
    const float time = _timeService->Time;
    const float dt = _timeService->DeltaTime;
    ForEachButton([&](ChangeFormButton& button) {
        button.ShowHint(hint != TerrainType::Null && button.TerrainType == hint);
        for (ecs::Entity e : _refused)
            if (_world->Get<FormChangeRefused>(e).TerrainType == button.TerrainType)
                button.Shake();
        button.Animate(time, dt);
    });
}

} // namespace Modules::CT
