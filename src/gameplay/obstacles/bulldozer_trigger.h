#pragma once
// BulldozerTrigger: on the bulldozer form's trigger volume, switches off every object on the
// obstacle layers it touches, for every racer and for the rest of the level. It acts only while the
// form is shown, since an inactive object gets no trigger contacts.
#include "platform/core/behaviour.h"
#include "platform/particles/particle_system.h"

#include <cstdint>

namespace Modules::CT {

class BulldozerTrigger final : public platform::Behaviour {
    SB_OBJECT(BulldozerTrigger)
public:
    void Fields(platform::FieldVisitor& v) override;
    void OnTriggerEnter(platform::Collider& other) override { Clear(other); }
    void OnTriggerStay(platform::Collider& other) override { Clear(other); }

    int32_t ObstaclesLayers = 0;
    platform::Ref<platform::ParticleSystem> ParticleSystem; // played for every object removed
    int32_t Cleared = 0; // objects switched off so far, counted for the crash sounds

private:
    void Clear(platform::Collider& other);
};

} // namespace Modules::CT
