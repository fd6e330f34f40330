#pragma once
// ParticleSimulator: the particles of every playing ParticleSystem, kept between frames so that
// trails stay behind where they were emitted and bursts fly on after their system stops. The
// simulation is deterministic (its own seeded generator, never the game's), so screenshots and
// tests see the same picture for the same frames.
//
// Each system's kind picks its look:
//   "puff"     a burst of soft white spheres at each Play that grow and fade (form swaps)
//   "trail"    while playing, flat see-through white blobs left where the system passes, fading
//              (a wake on the water)
//   "debris"   a burst of small boxes flung up and forward at each Play, landing on the ground found
//              straight under the system at that Play (broken obstacles)
//   "confetti" a burst at Play, then a stream while playing, of thin coloured boxes that fall and
//              spin in front of the main camera and move with it, wherever the system is (drawn
//              over the UI)
//   others     a small puff
// A looping puff or debris system keeps emitting while it plays. A system's particles live in a
// pool of its own that goes when the system is destroyed; all pools together hold at most
// MAX_PARTICLES, and emission stops while they are full.
#include "platform/camera/camera.h"
#include "platform/core/object.h"
#include "platform/particles/particle_system.h"
#include "platform/render/render_frame.h"

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace platform {

class ParticleSimulator {
public:
    static constexpr std::size_t MAX_PARTICLES = 2000;
    static constexpr uint32_t DEFAULT_SEED = 0x9E3779B9u;

    explicit ParticleSimulator(uint32_t seed = DEFAULT_SEED);

    // Called for every active particle system found in a frame, with its object's world matrix.
    void Emit(const ParticleSystem& system, const glm::mat4& world, float deltaTime);
    // Moves every particle on by `deltaTime`, drops the dead ones and adds the live ones to `frame`.
    void Advance(float deltaTime, RenderFrame& frame);
    std::size_t LiveCount() const { return _live; }
    // Systems with a pool: those seen and not destroyed since.
    std::size_t PoolCount() const { return _pools.size(); }

private:
    enum class Look { Puff, SmallPuff, Trail, Debris, Confetti };
    static constexpr float NO_FLOOR = -1e9f;

    struct Particle {
        glm::vec3 Position{0.0f};
        glm::vec3 Velocity{0.0f};
        glm::vec3 Size{0.1f}; // at birth
        float Grow = 1.0f;    // size at death, times the birth size
        glm::vec3 SpinAxis{0.0f, 1.0f, 0.0f};
        float Angle = 0.0f; // radians
        float Spin = 0.0f;  // radians a second
        glm::vec4 Color{1.0f};
        float Age = 0.0f;
        float Life = 1.0f;
        float Gravity = 0.0f;   // units a second squared, down
        float Drag = 0.0f;      // the share of speed lost in a second
        float Floor = NO_FLOOR; // the lowest height, where a falling particle comes to rest
        float Sway = 0.0f;      // sideways flutter, units a second
        float Phase = 0.0f;
    };

    struct Pool {
        Ref<const ParticleSystem> System;
        Look Kind = Look::Puff;
        int Plays = 0;
        float Owed = 0.0f; // particles a stream owes, carried between frames
        bool HasLast = false;
        glm::vec3 LastPosition{0.0f};
        float Floor = NO_FLOOR; // debris: the ground under the system at its last Play
        // Confetti lives in camera space: this camera's pose places it each frame.
        Ref<const Camera> View;
        glm::mat4 ViewPose{1.0f};
        std::vector<Particle> Particles;
    };

    static Look LookFor(const std::string& kind);
    static float FloorUnder(const ParticleSystem& system, const glm::vec3& at);
    Pool& PoolFor(const ParticleSystem& system);
    void Burst(Pool& pool, const glm::mat4& world);
    void Stream(Pool& pool, const glm::mat4& world, int count);
    void Spawn(Pool& pool, const glm::mat4& world, const glm::vec3& at, bool burst);
    void Step(Particle& p, float dt) const;
    void Draw(const Pool& pool, RenderFrame& frame) const;

    float Unit(); // [0, 1)
    float Range(float low, float high);
    glm::vec3 InBall(float radius); // a point in a ball
    glm::vec3 Direction();          // a unit vector

    uint32_t _state;
    std::vector<Pool> _pools;
    std::size_t _live = 0;
};

} // namespace platform
