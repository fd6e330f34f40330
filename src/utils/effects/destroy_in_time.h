#pragma once
// DestroyInTime: removes its whole scene object LifeTime seconds of game time after the object was
// created; for effects and other short-lived copies of templates.
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"
#include "platform/core/routine.h"

namespace Modules::Utils {

class DestroyInTime final : public platform::Behaviour {
    SB_OBJECT(DestroyInTime)
public:
    void Fields(platform::FieldVisitor& v) override { v("LifeTime", LifeTime); }
    void Awake() override;

    float LifeTime = 1.0f; // seconds; 0 or less: as soon as the routine resumes

private:
    platform::Routine DestroyLater();
};

} // namespace Modules::Utils
