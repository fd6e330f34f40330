#pragma once
// TTSButton: the tap-to-start area. Touching it starts the race at once: it acts on the press, not
// on the release, so the race begins the moment the finger lands. Before its screen has given it
// the world, a press does nothing.
#include "ecs/world_ref.h"
#include "ui/entities/aui_entity.h"

namespace Modules::CT::UI {

class TTSButton final : public UICoreECS::AUIEntity {
    SB_OBJECT(TTSButton)
public:
    // The screen entity is not needed.
    void Init(ecs::World& world, ecs::Entity screen) override;
    unsigned PointerHandlers() const override { return platform::POINTER_DOWN; }
    void OnPointerDown(const platform::PointerEventData& data) override;

private:
    ecs::WorldRef _world; // null once the start-up has freed the world
};

} // namespace Modules::CT::UI
