#pragma once
// ParticleSimulator: the particles of every playing ParticleSystem, kept between frames so that
// trails stay behind where they were emitted and bursts fly on after their system stops. The
// simulation is deterministic (its own seeded generator, never the game's), so screenshots and
// tests see the same picture for the same frames.
#include "platform/particles/particle_system.h"
#include "platform/render/render_frame.h"

#include <glm/glm.hpp>

namespace platform {

class ParticleSimulator {
public:
    // Called for every active particle system found in a frame, with its object's world matrix.
    void Emit(const ParticleSystem& system, const glm::mat4& world, float deltaTime);
    // Moves every particle on by `deltaTime`, drops the dead ones and adds the live ones to `frame`.
    void Advance(float deltaTime, RenderFrame& frame);
    std::size_t LiveCount() const { return 0; }
};

} // namespace platform
