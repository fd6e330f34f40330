/*
 * Updates every button manager in three passes: sprite data once per view, a new layout when the
 * level number has changed, then the selection mark. The order matters, since the layout needs the
 * data and resets the mark to Running, which the last pass corrects in the same Run if the player
 * has another form.
 */
#include "gameplay/form_buttons/change_form_button_system.h"

#include "flow/progress/progression_info.h"
#include "gameplay/actors/form_view.h"

namespace Modules::CT {

void ChangeFormButtonSystem::Run() {
    if (_managers.IsEmpty() || _gameplay.IsEmpty())
        return;
    _managers.Each([&](ChangeFormButtonManagerView& view) {
        if (!view.DataSet) {
            view.DataSet = true;
            if (view.View && _buttonsConfig)
                view.View->SetData(_buttonsConfig->ButtonsData);
        }
    });
    const int32_t level = PlayerLevel::ProgressionInfo::CurrentLevel;
    _managers.Each([&](ChangeFormButtonManagerView& view) {
        // Leaves only this manager's callback; the others are still checked.
        if (view.LastLevelSetup == level)
            return;
        bool present[5] = {};
        _terrains.Each([&](const Terrain& segment) {
            const int k = static_cast<int>(segment.TerrainType);
            // Null is -1 and would index outside the array.
            if (k >= 0 && k <= 4)
                present[k] = true;
        });
        // The level's kinds on the first buttons, in enum order; the other slots stay -1 (hidden).
        std::vector<int> kinds(5, -1);
        std::size_t next = 0;
        // Segments of kinds 3, 0 and 1 give {0, 1, 3, -1, -1}, whatever their order or number.
        for (int k = 0; k <= 4; ++k)
            if (present[k])
                kinds[next++] = k;
        if (view.View) {
            view.View->SetupButtons(kinds);
            view.View->SetCurrentForm(TerrainType::Running);
        }
        view.LastLevelSetup = level;
        view.LastFormSelected = TerrainType::Running;
    });
    if (_player.IsEmpty())
        return;
    ecs::Entity player = ecs::Entity::Null();
    _player.Each([&](ecs::Entity p) { player = p; });
    const Actor& actor = _world->Get<Actor>(player);
    if (!actor.CurrentForm)
        return;
    const TerrainType t = actor.CurrentForm->TerrainType;
    _managers.Each([&](ChangeFormButtonManagerView& view) {
        // The buttons are touched only when the form differs from the one last marked.
        if (view.LastFormSelected != t) {
            view.LastFormSelected = t;
            if (view.View)
                view.View->SetCurrentForm(t);
        }
    });
}

} // namespace Modules::CT
