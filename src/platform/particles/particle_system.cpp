/*
 * Keeps the play clock: Play restarts it even in mid-play, and Update adds frame time until a
 * non-looping effect reaches its duration.
 */
#include "platform/particles/particle_system.h"

#include "platform/core/engine.h"

namespace platform {

void ParticleSystem::Play() {
    _playing = true;
    _age = 0.0f;
    ++_plays;
}

void ParticleSystem::Update() {
    if (!_playing)
        return;
    _age += GetEngine().Time().DeltaTime();
    if (!_looping && _age >= _duration)
        _playing = false;
}

} // namespace platform
