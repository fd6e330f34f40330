#pragma once
// CameraFocusTemplate: on the level's camera focus object; spawning it makes the entity a CameraFocus.
#include "views/view_hub/view_element.h"

namespace Modules::CT {

class CameraFocusTemplate final : public ViewHub::ViewElement {
    SB_OBJECT(CameraFocusTemplate)
protected:
    void OnSpawn(ecs::Entity entity, ecs::World& world) override;
};

} // namespace Modules::CT
