#pragma once
// ContinueButton: the pause overlay's "tap to continue". A touch anywhere on it resumes the game,
// on the press, as the start button starts it.
#include "ecs/world_ref.h"
#include "ui/entities/aui_entity.h"

namespace Modules::CT::UI {

class ContinueButton final : public UICoreECS::AUIEntity {
    SB_OBJECT(ContinueButton)
public:
    void Init(ecs::World& world, ecs::Entity) override { _world = world; }
    unsigned PointerHandlers() const override { return platform::POINTER_DOWN; }
    void OnPointerDown(const platform::PointerEventData& data) override;

private:
    ecs::WorldRef _world; // null once the start-up has freed the world
};

} // namespace Modules::CT::UI
