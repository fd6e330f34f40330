#pragma once
#include "ecs/ecs.h"
#include "game/ui/screen_ids.h"
#include "ui/screens/screen_components.h"

namespace Modules::CT::EventHandlers {

// Asks for screen `id` on `layer` with a request entity of its own.
inline void RequestScreen(ecs::World& world, UI::Layers layer, int id) {
    auto& request = world.Get<UICoreECS::ShowScreenTag>(world.NewEntity());
    request.Layer = static_cast<int>(layer);
    request.ID = id;
}

} // namespace Modules::CT::EventHandlers
