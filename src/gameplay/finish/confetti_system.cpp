#include "gameplay/finish/confetti_system.h"

namespace Modules::CT {

void ConfettiSystem::Run() {
    if (_confetti.IsEmpty() || _call.IsEmpty())
        return;
    for (ecs::Entity e : _confetti)
        if (Confetti* confetti = _world->Get<ConfettiView>(e).View.Get())
            if (platform::ParticleSystem* effect = confetti->ParticleSystem.Get())
                effect->Play();
    _world->DelAll<CallConfetti>();
}

} // namespace Modules::CT
