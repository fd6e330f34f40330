#include "gameplay/form_buttons/change_form_button_system.h"

#include "flow/progress/progression_info.h"
#include "gameplay/actors/form_view.h"

namespace Modules::CT {

void ChangeFormButtonSystem::Run() {
    if (_managers.IsEmpty() || _gameplay.IsEmpty())
        return;
    for (ecs::Entity e : _managers) {
        auto& view = _world->Get<ChangeFormButtonManagerView>(e);
        if (!view.DataSet) {
            view.DataSet = true;
            if (view.View && _buttonsConfig)
                view.View->SetData(_buttonsConfig->ButtonsData);
        }
    }
    const int32_t level = PlayerLevel::ProgressionInfo::CurrentLevel;
    for (ecs::Entity e : _managers) {
        auto& view = _world->Get<ChangeFormButtonManagerView>(e);
        if (view.LastLevelSetup == level)
            continue;
        bool present[5] = {};
        for (ecs::Entity t : _terrains) {
            const int k = static_cast<int>(_world->Get<Terrain>(t).TerrainType);
            if (k >= 0 && k <= 4)
                present[k] = true;
        }
        // The level's kinds on the first buttons, in enum order; the other slots stay -1 (hidden).
        std::vector<int> kinds(5, -1);
        std::size_t next = 0;
        for (int k = 0; k <= 4; ++k)
            if (present[k])
                kinds[next++] = k;
        if (view.View) {
            view.View->SetupButtons(kinds);
            view.View->SetCurrentForm(TerrainType::Running);
        }
        view.LastLevelSetup = level;
        view.LastFormSelected = TerrainType::Running;
    }
    if (_player.IsEmpty())
        return;
    ecs::Entity player = ecs::Entity::Null();
    for (ecs::Entity p : _player)
        player = p;
    const Actor& actor = _world->Get<Actor>(player);
    if (!actor.CurrentForm)
        return;
    const TerrainType t = actor.CurrentForm->TerrainType;
    for (ecs::Entity e : _managers) {
        auto& view = _world->Get<ChangeFormButtonManagerView>(e);
        if (view.LastFormSelected != t) {
            view.LastFormSelected = t;
            if (view.View)
                view.View->SetCurrentForm(t);
        }
    }
}

} // namespace Modules::CT
