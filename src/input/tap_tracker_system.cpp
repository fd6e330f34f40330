/*
 * Each run compares the engine's pointer state with the signal entities left by earlier runs and
 * adds or removes them to match, handling release, press and hold independently.
 */
#include "input/tap_tracker_system.h"

#include "platform/core/engine.h"

namespace Modules::UserInput {

void TapTrackerSystem::Run() {
    const platform::Input& input = _engine->GetInput();

    _up.Each([&](ecs::Entity e) { _ecsWorld->Del<OnScreenTapUp>(e); });
    if (input.GetPointerUp() && _up.IsEmpty())
        _ecsWorld->Get<OnScreenTapUp>(_ecsWorld->NewEntity());

    if (input.GetPointerDown() && _down.IsEmpty()) {
        _ecsWorld->Get<OnScreenTapDown>(_ecsWorld->NewEntity());
    } else if (!_down.IsEmpty()) {
        _down.Each([&](ecs::Entity e) { _ecsWorld->Del<OnScreenTapDown>(e); });
    }

    // A hold spans many frames, so its entity is made once and left alone until the pointer lifts.
    if (input.PointerHeld()) {
        if (_filter.IsEmpty())
            _ecsWorld->Get<OnScreenHold>(_ecsWorld->NewEntity());
    } else if (!_filter.IsEmpty()) {
        _filter.Each([&](ecs::Entity e) { _ecsWorld->DelEntity(e); });
    }
}

} // namespace Modules::UserInput
