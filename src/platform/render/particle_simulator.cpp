#include "platform/render/particle_simulator.h"

namespace platform {

void ParticleSimulator::Emit(const ParticleSystem&, const glm::mat4&, float) {
}

void ParticleSimulator::Advance(float, RenderFrame&) {
}

} // namespace platform
