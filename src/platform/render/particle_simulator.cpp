/*
 * Keeps a pool of particles for each particle system and turns the live ones into shape instances
 * for a frame. Emit runs for each system first: it finds or makes the pool, notices a new Play by
 * comparing counters, and adds particles through Burst and Stream, which both end in Spawn.
 * Advance then runs once a frame: it ages and moves the particles, removes the finished ones and
 * draws the rest. Random values come from one generator shared by the pools, so the order of
 * systems and of draws decides the picture.
 */
#include "platform/render/particle_simulator.h"

#include "platform/camera/camera_registry.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

namespace {

// Particles per Play, and per second while a stream plays.
constexpr int PUFF_BURST = 14;
constexpr int SMALL_PUFF_BURST = 8;
constexpr int DEBRIS_BURST = 16;
constexpr int CONFETTI_BURST = 120;
constexpr float LOOPING_PUFF_RATE = 12.0f;
constexpr float TRAIL_RATE = 36.0f;
constexpr float CONFETTI_RATE = 70.0f;

// Confetti falls this far in front of the camera (units), inside the near and far planes of any
// camera the game uses.
constexpr float CONFETTI_NEAR = 3.0f;
constexpr float CONFETTI_FAR = 6.0f;
// Debris lands on the first solid surface this far below its system, else falls on out of sight.
constexpr float DEBRIS_FLOOR_SEARCH = 5.0f;

const glm::vec4 CONFETTI_COLORS[] = {
    {0.96f, 0.26f, 0.33f, 1.0f}, {1.00f, 0.80f, 0.16f, 1.0f}, {0.22f, 0.74f, 0.38f, 1.0f},
    {0.20f, 0.56f, 0.96f, 1.0f}, {0.70f, 0.36f, 0.92f, 1.0f}, {1.00f, 0.55f, 0.20f, 1.0f},
};
const glm::vec4 DEBRIS_COLORS[] = {
    {0.88f, 0.50f, 0.16f, 1.0f},
    {0.66f, 0.40f, 0.18f, 1.0f},
    {0.48f, 0.30f, 0.14f, 1.0f},
};

glm::vec3 Origin(const glm::mat4& world) {
    return glm::vec3(world[3]);
}

glm::vec3 AxisOf(const glm::mat4& world, int column, const glm::vec3& fallback) {
    const glm::vec3 axis(world[column]);
    const float length = glm::length(axis);
    return length > 1e-6f ? axis / length : fallback;
}

// The camera's pose without scale: camera space to world space.
glm::mat4 PoseOf(const Camera& camera) {
    const Transform& t = camera.GetTransform();
    return glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
}

} // namespace

// Xorshift maps zero to zero, so a zero seed would make Unit return 0 for ever.
ParticleSimulator::ParticleSimulator(uint32_t seed) : _state(seed ? seed : DEFAULT_SEED) {
}

float ParticleSimulator::Unit() {
    // xorshift32: small, fast and the same on every platform.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // The top 24 bits fit a float exactly, and dividing by 2^24 keeps the result below 1: the
    // largest is 16777215 / 16777216.
    return static_cast<float>(_state >> 8) * (1.0f / 16777216.0f);
}

float ParticleSimulator::Range(float low, float high) {
    return low + (high - low) * Unit();
}

glm::vec3 ParticleSimulator::Direction() {
    const float z = Range(-1.0f, 1.0f);
    const float a = Range(0.0f, glm::two_pi<float>());
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

// The cube root keeps the points even by volume: a ball of half the radius holds 1/8 of the
// volume, and Unit() = 0.125 gives just that half.
glm::vec3 ParticleSimulator::InBall(float radius) {
    return Direction() * (radius * std::cbrt(Unit()));
}

ParticleSimulator::Look ParticleSimulator::LookFor(const std::string& kind) {
    if (kind == "puff")
        return Look::Puff;
    if (kind == "trail")
        return Look::Trail;
    if (kind == "debris")
        return Look::Debris;
    if (kind == "confetti")
        return Look::Confetti;
    return Look::SmallPuff;
}

ParticleSimulator::Pool& ParticleSimulator::PoolFor(const ParticleSystem& system) {
    // A dead system's pool reads as nullptr, so a new system at a reused address never finds it.
    for (Pool& pool : _pools)
        if (pool.System.Get() == &system)
            return pool;
    // The kind is read once, when the pool is made. Adding a pool can move the others in memory,
    // so a reference from an earlier call must not be kept.
    Pool& pool = _pools.emplace_back();
    pool.System = Ref<const ParticleSystem>(&system);
    pool.Kind = LookFor(system.Kind());
    return pool;
}

void ParticleSimulator::Emit(const ParticleSystem& system, const glm::mat4& world, float deltaTime) {
    Pool& pool = PoolFor(system);
    glm::mat4 frame = world;
    if (pool.Kind == Look::Confetti) {
        // Confetti is spawned in camera space, whatever object the system sits on.
        if (const Camera* camera = system.GetEngine().Cameras().Main()) {
            // Remembered so that Advance can go on following this camera in frames where Emit is
            // not called for the system.
            pool.View = Ref<const Camera>(camera);
            pool.ViewPose = PoseOf(*camera);
        } else if (!pool.View) {
            pool.ViewPose = world; // no camera: in front of the system itself
        }
        frame = glm::mat4(1.0f);
    }
    // Several Plays between two frames count as one burst. The counter is stored even when the
    // system has already stopped, so that Play does not burst later.
    const bool played = system.PlayCount() != pool.Plays;
    pool.Plays = system.PlayCount();
    if (played && system.IsPlaying()) {
        pool.Owed = 0.0f;
        // A system that moved before this Play must not have its stream spread back to where it
        // last emitted.
        pool.HasLast = false;
        if (pool.Kind == Look::Debris)
            pool.Floor = FloorUnder(system, Origin(frame));
        Burst(pool, frame);
    }

    float rate = 0.0f;
    switch (pool.Kind) {
    case Look::Trail:
        rate = TRAIL_RATE;
        break;
    case Look::Confetti:
        rate = CONFETTI_RATE;
        break;
    default:
        rate = system.Looping() ? LOOPING_PUFF_RATE : 0.0f;
        break;
    }
    if (!system.IsPlaying() || rate <= 0.0f) {
        pool.HasLast = false;
        return;
    }
    // The fraction is carried over: a trail at 60 frames a second owes 0.6 a frame, so the first
    // frame emits none, and the second reaches 1.2, emits one and keeps 0.2.
    pool.Owed += rate * deltaTime;
    const int count = static_cast<int>(pool.Owed);
    pool.Owed -= static_cast<float>(count);
    Stream(pool, frame, count);
    pool.HasLast = true;
    pool.LastPosition = Origin(frame);
}

// One ray serves the whole burst, so its pieces share a landing height. With no hit, NO_FLOOR lies
// so far down that a piece's life ends long before it gets there.
float ParticleSimulator::FloorUnder(const ParticleSystem& system, const glm::vec3& at) {
    RaycastHit hit;
    if (system.GetEngine().Physics().Raycast(at, {0.0f, -1.0f, 0.0f}, hit, DEBRIS_FLOOR_SEARCH,
                                             DEFAULT_RAYCAST_LAYERS, QueryTriggers::Ignore))
        return hit.Point.y;
    return NO_FLOOR;
}

void ParticleSimulator::Burst(Pool& pool, const glm::mat4& world) {
    int count = 0;
    switch (pool.Kind) {
    case Look::Puff:
        count = PUFF_BURST;
        break;
    case Look::SmallPuff:
        count = SMALL_PUFF_BURST;
        break;
    case Look::Debris:
        count = DEBRIS_BURST;
        break;
    case Look::Confetti:
        count = CONFETTI_BURST;
        break;
    case Look::Trail:
        break;
    }
    for (int i = 0; i < count; ++i)
        Spawn(pool, world, Origin(world), true);
}

void ParticleSimulator::Stream(Pool& pool, const glm::mat4& world, int count) {
    const glm::vec3 to = Origin(world);
    // With count 4 the fractions are 0.25, 0.5, 0.75 and 1: the last particle sits at the present
    // position and none repeats the old one. Without a last position both ends are the same point.
    // A count of 0 never reaches the division.
    const glm::vec3 from = pool.HasLast ? pool.LastPosition : to;
    // Spread along the way moved since the last frame, so a fast emitter leaves no gaps.
    for (int i = 0; i < count; ++i)
        Spawn(pool, world, glm::mix(from, to, (static_cast<float>(i) + 1.0f) / static_cast<float>(count)),
              false);
}

void ParticleSimulator::Spawn(Pool& pool, const glm::mat4& world, const glm::vec3& at, bool burst) {
    // The limit is over the pools together; a particle beyond it is dropped, not queued.
    if (_live >= MAX_PARTICLES)
        return;
    Particle p;
    p.Position = at;
    p.SpinAxis = Direction();
    p.Angle = Range(0.0f, glm::two_pi<float>());
    switch (pool.Kind) {
    case Look::Puff:
    case Look::SmallPuff: {
        const float scale = pool.Kind == Look::Puff ? 1.0f : 0.6f;
        const glm::vec3 out = Direction();
        p.Position += out * (0.3f * scale * Unit());
        p.Velocity = out * Range(0.8f, 1.8f) * scale + glm::vec3(0.0f, 0.5f, 0.0f);
        p.Size = glm::vec3(Range(0.22f, 0.34f) * scale);
        p.Grow = 2.6f;
        p.Life = Range(0.45f, 0.7f);
        p.Drag = 3.0f;
        p.Color = {0.97f, 0.97f, 1.0f, 0.85f};
        break;
    }
    case Look::Trail: {
        const glm::vec3 side = AxisOf(world, 0, {1.0f, 0.0f, 0.0f});
        p.Position += side * Range(-0.15f, 0.15f) - glm::vec3(0.0f, 0.06f, 0.0f);
        p.Velocity = side * Range(-0.5f, 0.5f);
        p.Size = {Range(0.3f, 0.42f), 0.05f, Range(0.4f, 0.55f)};
        p.Grow = 2.2f;
        p.Life = Range(0.9f, 1.3f);
        p.Drag = 1.5f;
        // Clears the random angle so that Draw skips the rotation and the thin blob stays level.
        p.Angle = 0.0f;
        p.Color = {0.94f, 0.98f, 1.0f, 0.7f};
        break;
    }
    case Look::Debris: {
        const glm::vec3 forward = AxisOf(world, 2, {0.0f, 0.0f, 1.0f});
        const glm::vec3 side = AxisOf(world, 0, {1.0f, 0.0f, 0.0f});
        p.Position += InBall(0.3f);
        p.Velocity = forward * Range(1.5f, 4.0f) + side * Range(-2.5f, 2.5f) +
                     glm::vec3(0.0f, Range(3.0f, 6.0f), 0.0f);
        const float s = Range(0.1f, 0.26f);
        p.Size = {s, s * Range(0.6f, 1.0f), s * Range(0.6f, 1.0f)};
        p.Spin = Range(4.0f, 12.0f);
        p.Life = Range(1.1f, 1.6f);
        p.Gravity = 14.0f;
        p.Drag = 0.3f;
        // Copied into the piece, so a later Play over other ground does not shift pieces still in
        // flight.
        p.Floor = pool.Floor;
        p.Color = DEBRIS_COLORS[static_cast<int>(Unit() * 3.0f) % 3];
        break;
    }
    case Look::Confetti: {
        float tanHalf = std::tan(glm::radians(30.0f)), aspect = 9.0f / 16.0f;
        if (const Camera* camera = pool.View.Get())
            tanHalf = std::tan(glm::radians(camera->FieldOfView()) * 0.5f);
        if (const ParticleSystem* system = pool.System.Get()) {
            const Screen& screen = system->GetEngine().GetScreen();
            if (screen.Width() > 0 && screen.Height() > 0)
                aspect = static_cast<float>(screen.Width()) / static_cast<float>(screen.Height());
        }
        const float depth = Range(CONFETTI_NEAR, CONFETTI_FAR);
        // Half the size of the view at this depth: at depth 4 with a 60 degree view, 4 * 0.577 =
        // 2.31 high and, at 9:16, 1.30 wide. A y of 1 is thus the top edge.
        const float halfHeight = depth * tanHalf, halfWidth = halfHeight * aspect;
        // The burst covers the upper screen at once; the stream comes in over the top edge.
        const float y = burst ? Range(0.1f, 1.2f) : Range(1.05f, 1.2f);
        p.Position = {Range(-1.05f, 1.05f) * halfWidth, y * halfHeight, depth};
        p.Velocity = {Range(-0.4f, 0.4f), burst ? Range(-0.2f, 1.0f) : Range(-1.2f, -0.6f), 0.0f};
        p.Size = {Range(0.07f, 0.11f), Range(0.035f, 0.05f), 0.006f};
        p.Spin = Range(3.0f, 9.0f);
        p.Life = Range(3.0f, 4.0f);
        // With gravity 3 against drag 1.5 the fall levels off near 3 / 1.5 = 2 units a second.
        p.Gravity = 3.0f;
        p.Drag = 1.5f;
        p.Sway = Range(0.8f, 1.6f);
        p.Phase = Range(0.0f, glm::two_pi<float>());
        p.Color = CONFETTI_COLORS[static_cast<int>(Unit() * 6.0f) % 6];
        break;
    }
    }
    pool.Particles.push_back(p);
    ++_live;
}

void ParticleSimulator::Step(Particle& p, float dt) const {
    p.Velocity.y -= p.Gravity * dt;
    // The added speed is the derivative of Sway * sin(3 * Age + Phase), hence the second factor 3:
    // before drag, the sideways speed swings by about Sway either way.
    if (p.Sway > 0.0f)
        p.Velocity.x += p.Sway * std::cos(3.0f * p.Age + p.Phase) * dt * 3.0f;
    // In a long step the factor would turn negative and throw the particle backwards: drag 3 over
    // 0.5 s gives 1 - 1.5, held at 0.
    p.Velocity *= std::max(0.0f, 1.0f - p.Drag * dt);
    p.Position += p.Velocity * dt;
    p.Angle += p.Spin * dt;
    if (p.Position.y < p.Floor) {
        // Lands and stays: no bounce, it slides to a stop.
        p.Position.y = p.Floor;
        // Gravity pulls a resting piece under the floor again in the next step, so this branch
        // repeats and halves the sideways speed each time.
        p.Velocity = glm::vec3(p.Velocity.x * 0.5f, 0.0f, p.Velocity.z * 0.5f);
        p.Spin = 0.0f;
    }
}

void ParticleSimulator::Advance(float deltaTime, RenderFrame& frame) {
    // Pools of destroyed systems go with their particles.
    std::erase_if(_pools, [](const Pool& pool) { return !pool.System; });
    _live = 0;
    for (Pool& pool : _pools) {
        std::erase_if(pool.Particles, [&](Particle& p) {
            p.Age += deltaTime;
            // Dropped before it is drawn, so Age / Life stays below 1 in Draw.
            if (p.Age >= p.Life)
                return true;
            Step(p, deltaTime);
            return false;
        });
        _live += pool.Particles.size();
        if (pool.Kind == Look::Confetti)
            if (const Camera* camera = pool.View.Get())
                pool.ViewPose = PoseOf(*camera);
        Draw(pool, frame);
    }
}

void ParticleSimulator::Draw(const Pool& pool, RenderFrame& frame) const {
    if (pool.Particles.empty())
        return;
    Primitive shape = Primitive::Sphere;
    bool lit = true, transparent = true;
    switch (pool.Kind) {
    case Look::Puff:
    case Look::SmallPuff:
        break;
    case Look::Trail:
        lit = false;
        break;
    case Look::Debris:
    case Look::Confetti:
        shape = Primitive::Box;
        transparent = false;
        break;
    }
    // Confetti falls just in front of the camera, in front of the whole race, but under the UI: a
    // celebration must never hide the Next button or the coin labels.
    ShapeBatch& batch = frame.BatchFor(shape, lit, transparent, FrameLayer::Scene);
    const bool inView = pool.Kind == Look::Confetti; // spawned in camera space
    for (const Particle& p : pool.Particles) {
        const float t = p.Age / p.Life;
        glm::vec4 color = p.Color;
        // Goes from 1 at birth towards Grow at death: a puff with Grow 2.6 is 1.8 times its birth
        // size at half its life.
        float size = 1.0f + (p.Grow - 1.0f) * t;
        // At half its life a trail blob keeps 0.5 of its alpha and a puff 0.25. Solid pieces hold
        // their size until t = 0.8 and are down to half of it at 0.9.
        if (transparent)
            color.a *= pool.Kind == Look::Trail ? 1.0f - t : (1.0f - t) * (1.0f - t);
        else if (t > 0.8f)
            size *= (1.0f - t) / 0.2f; // solid pieces shrink away instead of fading
        glm::mat4 m = glm::translate(glm::mat4(1.0f), p.Position);
        if (p.Angle != 0.0f)
            m = glm::rotate(m, p.Angle, p.SpinAxis);
        m = glm::scale(m, p.Size * size);
        batch.Instances.push_back({inView ? pool.ViewPose * m : m, color});
    }
}

} // namespace platform
