/*
 * Plays each registered effect once, however many requests are waiting.
 */
#include "gameplay/finish/confetti_system.h"

namespace Modules::CT {

void ConfettiSystem::Run() {
    if (_confetti.IsEmpty() || _call.IsEmpty())
        return;
    _confetti.Each([](const ConfettiView& view) {
        if (Confetti* confetti = view.View.Get())
            if (platform::ParticleSystem* effect = confetti->ParticleSystem.Get())
                effect->Play();
    });
    // Requests outlive the frame, so leaving them would start the effect again on every Run.
    _world->DelAll<CallConfetti>();
}

} // namespace Modules::CT
