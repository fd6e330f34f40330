/*
 * Adds Finish to the spawned entity once the base class has spawned it.
 */
#include "gameplay/finish/finish_components.h"

namespace Modules::CT {

void FinishTemplate::OnSpawn(ecs::Entity entity, ecs::World& world) {
    ViewElement::OnSpawn(entity, world);
    world.Get<Finish>(entity);
}

} // namespace Modules::CT
