#include "gameplay/finish/confetti_system.h"

namespace Modules::CT {

void ConfettiSystem::Run() {
    if (_confetti.IsEmpty() || _call.IsEmpty())
        return;
    const bool calm = _engine && _engine->GetScreen().ReducedMotion();
    if (!calm)
        _confetti.Each([](const ConfettiView& view) {
            if (Confetti* confetti = view.View.Get())
                if (platform::ParticleSystem* effect = confetti->ParticleSystem.Get())
                    effect->Play();
        });
    if (_engine)
        _engine->Report().Post("confetti", {{"played", !calm}});
    _world->DelAll<CallConfetti>();
}

} // namespace Modules::CT
