#pragma once
// The actor's body while a form places it directly (climbing, gliding) and when it gives it back
// to physics. A body that is already gone (the level being torn down) is left alone.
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
        rb->SetUseGravity(true);
        rb->SetIsKinematic(false);
    }
}

} // namespace Modules::CT
