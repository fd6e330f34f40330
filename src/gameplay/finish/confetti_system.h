#pragma once
// ConfettiSystem: plays the confetti effect for waiting CallConfetti requests once the confetti
// screen has registered its ConfettiView; until then the requests wait. When the player asked for
// less motion the requests are taken without the effect. Runs in every game state.
#include "ecs/ecs.h"
#include "gameplay/finish/confetti.h"
#include "gameplay/finish/finish_components.h"
#include "platform/core/engine.h"

namespace Modules::CT {

class ConfettiSystem final : public ecs::ISystem {
public:
    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_confetti);
        in(_call);
        in(_engine);
    }
    void Run() override;

private:
    ecs::World* _world = nullptr;
    platform::Engine* _engine = nullptr;
    ecs::Filter<ecs::Inc<ConfettiView>> _confetti;
    ecs::Filter<ecs::Inc<CallConfetti>> _call;
};

} // namespace Modules::CT
