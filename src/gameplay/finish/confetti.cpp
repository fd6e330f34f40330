/*
 * Links the effect to its screen's entity through ConfettiView; playing without a ParticleSystem
 * does nothing.
 */
#include "gameplay/finish/confetti.h"

namespace Modules::CT {

void Confetti::Init(ecs::World& world, ecs::Entity screen) {
    _world = &world;
    _world->Get<ConfettiView>(screen).View = this;
}

void Confetti::Play() {
    if (platform::ParticleSystem* effect = ParticleSystem.Get())
        effect->Play();
}

} // namespace Modules::CT
