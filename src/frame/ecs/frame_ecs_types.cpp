/*
 * Registers EcsStartup with the type registry, so that data files can use it.
 */
#include "frame/ecs/frame_ecs_types.h"

#include "frame/ecs/ecs_startup.h"
#include "platform/core/type_registry.h"

namespace Modules::Root::ECS {

void RegisterFrameEcsTypes(platform::TypeRegistry& types) {
    types.Register<EcsStartup>();
}

} // namespace Modules::Root::ECS
