/*
 * Deletes older states only when a new one has arrived, then reports each named arrival.
 */
#include "flow/states/state_cleanup_system.h"

#include "flow/progress/progression_info.h"
#include "flow/states/state_factory.h"
#include "platform/core/engine.h"

namespace Modules::EventGroup {

void StateCleanupSystem::Run() {
    if (_cleanSignal.IsEmpty())
        return;
    // States created this frame still carry StateEnter, which this filter excludes, so they
    // survive.
    for (ecs::Entity e : _prevState)
        _world->DelEntity(e);
    // Without an engine, states are still cleaned up, just not reported.
    if (!_engine)
        return;
    for (ecs::Entity e : _cleanSignal)
        if (const char* name = StateName(*_world, e))
            _engine->Report().Post("state_entered",
                                   {{"state", name}, {"level", PlayerLevel::ProgressionInfo::CurrentLevel}});
}

} // namespace Modules::EventGroup
