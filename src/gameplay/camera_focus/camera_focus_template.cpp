/*
 * Lets the base class spawn the element first, then adds a CameraFocus to the same entity.
 */
#include "gameplay/camera_focus/camera_focus_template.h"

#include "gameplay/camera_focus/camera_focus.h"

namespace Modules::CT {

void CameraFocusTemplate::OnSpawn(ecs::Entity entity, ecs::World& world) {
    ViewElement::OnSpawn(entity, world);
    world.Get<CameraFocus>(entity);
}

} // namespace Modules::CT
