/*
 * Awake starts a coroutine that waits LifeTime seconds and then has the engine destroy the owning
 * object.
 */
#include "utils/effects/destroy_in_time.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace Modules::Utils {

void DestroyInTime::Awake() {
    StartRoutine(DestroyLater());
}

platform::Routine DestroyInTime::DestroyLater() {
    co_await platform::WaitSeconds{LifeTime};
    GetEngine().Destroy(Owner());
}

} // namespace Modules::Utils
