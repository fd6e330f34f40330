/*
 * Calls the wired methods by name and then the code listeners; a method name that is not offered
 * is only logged, and the remaining calls still run.
 */
#include "platform/core/wired_event.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace platform {

void WiredEvent::Invoke() {
    // Copies: a call may add listeners or rewire this event.
    const std::vector<WiredCall> calls = Calls;
    for (const WiredCall& call : calls) {
        Behaviour* target = call.Target.Get();
        if (!target)
            continue;
        if (!target->CallMethod(call.Method))
            target->GetEngine().GetLog().Warning("A wired event calls '" + call.Method + "' on " +
                                                 target->TypeName() + " of '" + target->Owner().Name() +
                                                 "', which offers no method of that name");
    }
    // Copied after the wired calls, so a listener added by one of them already runs this time,
    // while one added by a listener waits for the next Invoke.
    const std::vector<std::function<void()>> listeners = _listeners;
    for (const auto& listener : listeners)
        listener();
}

} // namespace platform
