#include "utils/timed/timed_destructor_system.h"

namespace Modules::Utils {

void TimedDestructorSystem::Run() {
    _filter.Each([&](ecs::Entity e, DestroyTag& tag) {
        tag.DestroyTime -= _time->DeltaTime;
        // Removing the SceneView among the components destroys the scene object (view hub rule).
        if (tag.DestroyTime <= 0.0f)
            _world->DelEntity(e);
    });
}

} // namespace Modules::Utils
