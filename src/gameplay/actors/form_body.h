#pragma once
// The actor's body while a form places it directly (climbing, gliding) and when it gives it back
// to physics, at rest. A body that is already gone (the level being torn down) is left alone.
#include "platform/physics/rigidbody.h"

namespace Modules::CT {

inline void HoldBody(const platform::Ref<platform::Rigidbody>& body) {
    if (platform::Rigidbody* rb = body.Get()) {
        rb->SetUseGravity(false);
        rb->SetIsKinematic(true);
    }
}

inline void GiveBodyBack(const platform::Ref<platform::Rigidbody>& body) {
    if (platform::Rigidbody* rb = body.Get()) {
        // While held, the physics measures the body's velocity from where the movers put it; kept
        // after release, that glide or climb would carry the actor along on its own, on top of
        // the speed the movers give it.
        if (rb->IsKinematic())
            rb->SetVelocity(glm::vec3(0.0f));
        rb->SetUseGravity(true);
        rb->SetIsKinematic(false);
    }
}

} // namespace Modules::CT
