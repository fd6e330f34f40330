#include "gameplay/ai/ai_config.h"

namespace Modules::CT {

void AiLevelConfigTemplate::OnSpawn(ecs::Entity entity, ecs::World& world) {
    ViewElement::OnSpawn(entity, world);
    AiLevelConfig& config = world.Get<AiLevelConfig>(entity);
    config.MinTimeToThink = MinTimeToThink;
    config.MaxTimeToThink = MaxTimeToThink;
}

void AiPaceTemplate::OnSpawn(ecs::Entity entity, ecs::World& world) {
    ViewElement::OnSpawn(entity, world);
    world.Get<AiPace>(entity).Rules = Rules;
}

} // namespace Modules::CT
