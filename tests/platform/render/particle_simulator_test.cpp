/*
 * Runs particle systems through the simulator frame by frame and judges them by the instances that
 * end up in the render frame. Effects owns the engine, the simulator and the frame, and its
 * Frame() fixes the order of a frame: step the engine, clear, emit for the systems passed in,
 * advance, sort the batches. The tests look at counts, positions, alpha and size over time, since
 * the simulator's inner state shows only through LiveCount() and PoolCount(). Thresholds are loose
 * where particles scatter, and exact for counts, the cap and repeatability.
 */
#include "common/headless_engine.h"
#include "platform/camera/camera.h"
#include "platform/core/scene_object.h"
#include "platform/data/field_reader.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/box_collider.h"
#include "platform/render/particle_simulator.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using platform::ParticleSimulator;
using platform::ParticleSystem;
using platform::RenderFrame;
using platform::ShapeInstance;
using testing_support::HeadlessEngine;

namespace {

// The same 60 frames a second as the headless engine, so that particles and engine advance by
// equal time.
constexpr float DT = 1.0f / 60.0f;

// The fourth column of the world matrix is its translation.
glm::vec3 At(const ShapeInstance& i) {
    return glm::vec3(i.World[3]);
}

// The determinant is the product of the three scales and a rotation does not change it, so the
// cube root is a mean edge length: scales 0.1, 0.2 and 0.4 give 0.2.
float Size(const ShapeInstance& i) {
    return std::cbrt(std::abs(glm::determinant(glm::mat3(i.World))));
}

// Particle systems on objects of a headless engine, and the simulator as the render collector
// drives it: each frame the engine steps, then every system emits and the particles move.
struct Effects {
    explicit Effects(uint64_t seed = 1) : engine(Config(seed)) {}
    // Static because it runs in the initialiser of engine, before the rest of Effects exists.
    static platform::EngineConfig Config(uint64_t seed) {
        platform::EngineConfig config;
        config.Seed = seed;
        return config;
    }

    // The system is not started here: a test calls Play() itself, and decides in which frame.
    ParticleSystem& System(const std::string& kind, bool looping = false, float duration = 1.0f) {
        ParticleSystem& system = engine->CreateObject(kind).AddBehaviour<ParticleSystem>();
        platform::ReadFields(system, {{"_kind", kind}, {"_looping", looping}, {"_duration", duration}}, "",
                             {"test"});
        return system;
    }

    // The step comes first, so an object destroyed before this call is gone by the time systems
    // emit; the pointers passed in must still be valid after it. Particles of a system left out of
    // the list get no Emit, but Advance still runs.
    void Frame(const std::vector<std::pair<ParticleSystem*, glm::mat4>>& systems) {
        engine.Steps(1);
        frame.Clear();
        for (auto& [system, world] : systems)
            simulator.Emit(*system, world, DT);
        simulator.Advance(DT, frame);
        frame.OrderBatches();
    }
    void Frame(ParticleSystem& system, const glm::mat4& world = glm::mat4(1.0f)) {
        Frame({{&system, world}});
    }
    void Frames(int count, ParticleSystem& system, const glm::mat4& world = glm::mat4(1.0f)) {
        for (int i = 0; i < count; ++i)
            Frame(system, world);
    }

    // Of both layers: confetti is drawn over the UI, the rest in the scene.
    std::vector<ShapeInstance> Instances() const {
        // Copies, so the result outlives the next Clear(). Batches come before OverUi, and the
        // order within them is kept, which the comparison of two runs relies on.
        std::vector<ShapeInstance> all;
        for (const auto* layer : {&frame.Batches, &frame.OverUi})
            for (const auto& batch : *layer)
                all.insert(all.end(), batch.Instances.begin(), batch.Instances.end());
        return all;
    }

    HeadlessEngine engine;
    ParticleSimulator simulator;
    RenderFrame frame;
};

glm::mat4 Translation(const glm::vec3& at) {
    return glm::translate(glm::mat4(1.0f), at);
}

} // namespace

TEST(ParticleSimulator, EachPlayBurstsParticlesThatFadeAndDieAndNothingComesWithoutAPlay) {
    struct BurstCase {
        const char* Kind;
        bool Transparent; // see-through particles fade; solid ones shrink away
    };
    for (const BurstCase c :
         {BurstCase{"puff", true}, BurstCase{"debris", false}, BurstCase{"sparkle", true}}) {
        SCOPED_TRACE(c.Kind);
        Effects fx;
        ParticleSystem& system = fx.System(c.Kind, false, 0.4f);
        // The system is emitted for in these frames too, so it is the missing Play that keeps the
        // count at zero.
        fx.Frames(10, system);
        EXPECT_EQ(fx.simulator.LiveCount(), 0u) << "nothing before a Play";

        for (int play = 0; play < 2; ++play) {
            system.Play();
            fx.Frame(system);
            // Taken right after the first frame, so it is the size of the whole burst, the upper
            // limit for all later frames of this play.
            const std::size_t burst = fx.simulator.LiveCount();
            EXPECT_GT(burst, 5u);
            ASSERT_EQ(fx.frame.InstanceCount(), burst);
            for (const auto& batch : fx.frame.Batches)
                EXPECT_EQ(batch.Transparent, c.Transparent);

            // The starting values lie beyond what a particle can reach, so the first frame's
            // comparison passes.
            float brightest = 2.0f, biggest = 1e9f, firstBiggest = 0.0f;
            // Starts at 1 for the frame already run above. The limit of 300 ends the loop if
            // particles never die, and the check for 120 then fails.
            int frames = 1;
            for (; fx.simulator.LiveCount() > 0 && frames < 300; ++frames) {
                float alpha = 0.0f, size = 0.0f;
                for (const ShapeInstance& i : fx.Instances()) {
                    alpha = std::max(alpha, i.Color.a);
                    size = std::max(size, Size(i));
                }
                // Alpha must fall strictly from frame to frame, while size may stand still for a
                // while before it shrinks.
                if (c.Transparent) {
                    EXPECT_LT(alpha, brightest) << "fades every frame, frame " << frames;
                    brightest = alpha;
                } else {
                    EXPECT_LE(size, biggest + 1e-6f) << "never grows, frame " << frames;
                    biggest = size;
                    firstBiggest = std::max(firstBiggest, size);
                }
                EXPECT_LE(fx.simulator.LiveCount(), burst) << "one burst per Play";
                fx.Frame(system);
            }
            EXPECT_LT(frames, 120) << "all gone within two seconds";
            EXPECT_EQ(fx.frame.InstanceCount(), 0u);
            // After the loop biggest holds the size from the last frame that had particles,
            // firstBiggest the largest seen in any frame.
            if (!c.Transparent) {
                EXPECT_LT(biggest, 0.5f * firstBiggest) << "shrinks before it goes";
            }
            fx.Frames(60, system);
            EXPECT_EQ(fx.simulator.LiveCount(), 0u) << "and none until the next Play";
        }
    }
}

TEST(ParticleSimulator, DebrisFliesUpAndComesDownOntoTheGroundUnderItsSystem) {
    struct FloorCase {
        const char* What;
        bool Ground;
        float Top; // of the ground, where the pieces come to rest
    };
    for (const FloorCase c : {FloorCase{"on the ground", true, 0.0f}, FloorCase{"over a step", true, -0.3f},
                              FloorCase{"over nothing", false, 0.0f}}) {
        SCOPED_TRACE(c.What);
        Effects fx;
        if (c.Ground) {
            platform::SceneObject& ground = fx.engine->CreateObject("ground");
            // The box is one unit high, so a centre half a unit below Top puts its upper face at
            // Top. It spans z 30 to 50 and x -4 to 4, with the blade's place well inside.
            ground.GetTransform().SetLocalPosition({0.0f, c.Top - 0.5f, 40.0f});
            ground.AddBehaviour<platform::BoxCollider>().SetSize({8.0f, 1.0f, 20.0f});
        }
        ParticleSystem& debris = fx.System("debris", false, 0.6f);
        const glm::vec3 blade(2.0f, 0.5f, 40.0f);
        debris.Play();
        float highest = -1e9f, lowest = 1e9f;
        // One second, long enough for the pieces to rise, turn and land. The extremes cover all
        // frames, not just the last.
        for (int frame = 0; frame < 60; ++frame) {
            fx.Frame(debris, Translation(blade));
            for (const ShapeInstance& i : fx.Instances()) {
                highest = std::max(highest, At(i).y);
                lowest = std::min(lowest, At(i).y);
            }
        }
        EXPECT_GT(highest, blade.y + 0.8f) << "flung up";
        if (c.Ground) {
            // Near from both sides: a lower value means a piece sank in, a higher one that none
            // came down.
            EXPECT_NEAR(lowest, c.Top, 1e-4f) << "never into the ground, and down onto it";
        } else {
            EXPECT_LT(lowest, -1.0f) << "nothing to land on";
        }
        for (const ShapeInstance& i : fx.Instances())
            EXPECT_LT(At(i).y, blade.y) << "fallen back after a second";
    }
}

TEST(ParticleSimulator, ATrailStaysWhereItWasLeftAndFadesAfterItsSystemStops) {
    Effects fx;
    ParticleSystem& trail = fx.System("trail", true);
    trail.Play();
    // Six units a second along z for half a second.
    for (int frame = 1; frame <= 30; ++frame)
        fx.Frame(trail, Translation({1.0f, 0.1f, 0.1f * static_cast<float>(frame)}));
    // The emitter moves 0.1 along z each frame, from 0.1 to 3.0, so the sorted z values show both
    // the ends of the trail and its spacing.
    std::vector<float> zs;
    for (const ShapeInstance& i : fx.Instances()) {
        zs.push_back(At(i).z);
        EXPECT_NEAR(At(i).x, 1.0f, 0.6f);
        EXPECT_LT(At(i).y, 0.1f) << "on the water, under the emitter";
        EXPECT_LT(i.Color.a, 1.0f);
    }
    ASSERT_GT(zs.size(), 10u);
    std::sort(zs.begin(), zs.end());
    EXPECT_LT(zs.front(), 0.5f) << "the first ones stay near the start";
    EXPECT_GT(zs.back(), 2.7f) << "the newest are at the emitter";
    // The limit is four frames of travel; a longer gap would show as a break in the trail.
    for (std::size_t i = 1; i < zs.size(); ++i)
        EXPECT_LT(zs[i] - zs[i - 1], 0.4f) << "no gaps along the way";

    trail.Stop();
    const std::size_t left = fx.simulator.LiveCount();
    // The stopped system is still passed in, so a new particle would mean that Stop was ignored.
    // After half a second some of the old ones must remain; after a second and a half, none.
    fx.Frames(30, trail, Translation({1.0f, 0.1f, 3.0f}));
    EXPECT_GT(fx.simulator.LiveCount(), 0u);
    EXPECT_LT(fx.simulator.LiveCount(), left) << "no more after Stop";
    fx.Frames(60, trail, Translation({1.0f, 0.1f, 3.0f}));
    EXPECT_EQ(fx.simulator.LiveCount(), 0u);
}

TEST(ParticleSimulator, ConfettiFallsInFrontOfTheMainCameraWhereverItsSystemIsAndMovesWithTheCamera) {
    Effects fx;
    platform::SceneObject& eye = fx.engine->CreateObject("camera");
    platform::Camera& camera = eye.AddBehaviour<platform::Camera>();
    camera.SetMain(true);
    camera.SetFieldOfView(55.0f);
    eye.GetTransform().SetLocalPosition({-3.0f, 4.0f, 30.0f});
    // Pitched and turned, so confetti placed along the world axes instead of the camera's would
    // miss the view.
    eye.GetTransform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(20.0f, 10.0f, 0.0f))));
    // Where a screen's UI object would put it: nowhere near the camera.
    const glm::mat4 onScreen = Translation({540.0f, 960.0f, 0.0f});
    ParticleSystem& confetti = fx.System("confetti", false, 2.5f);

    // Measures in camera space, where z grows away from the eye. The view matrix is read anew at
    // each call, so the check follows the camera when it moves.
    auto expectInView = [&](const char* when) {
        // Half of the 55 degree field of view set above. At z = 4 the view reaches 4 * 0.52, about
        // 2.1, up and down, and that times the aspect ratio to the sides.
        const float tanHalf = std::tan(glm::radians(27.5f));
        const float aspect = static_cast<float>(fx.engine->GetScreen().Width()) /
                             static_cast<float>(fx.engine->GetScreen().Height());
        const glm::mat4 toCamera = camera.ViewMatrix();
        int inside = 0;
        const auto all = fx.Instances();
        for (const ShapeInstance& i : all) {
            const glm::vec3 p(toCamera * glm::vec4(At(i), 1.0f));
            EXPECT_GT(p.z, camera.NearClipPlane()) << when;
            EXPECT_LT(p.z, 10.0f) << when;
            // Adds 1 for a particle within the frustum's sides; some may drift past the edge, so
            // only more than half are required.
            inside += std::abs(p.x) < p.z * tanHalf * aspect && std::abs(p.y) < p.z * tanHalf;
        }
        EXPECT_GT(inside, static_cast<int>(all.size()) / 2) << when << ": most of it on the screen";
    };

    confetti.Play();
    fx.Frame(confetti, onScreen);
    EXPECT_GE(fx.simulator.LiveCount(), 100u);
    EXPECT_TRUE(fx.frame.OverUi.empty()) << "confetti is drawn under the UI, never over a button";
    EXPECT_FALSE(fx.frame.Batches.empty());
    expectInView("at the burst");
    fx.Frames(60, confetti, onScreen);
    // A jump of 50 units along z: a particle left behind in the world would now fail the depth
    // checks.
    eye.GetTransform().SetLocalPosition({-3.0f, 4.0f, 80.0f});
    fx.Frame(confetti, onScreen);
    expectInView("after the camera moved on");
    for (const auto& batch : fx.frame.Batches)
        EXPECT_EQ(batch.Shape, platform::Primitive::Box);

    // Six seconds, well past the duration of 2.5, so the last pieces have time to die too.
    fx.Frames(60 * 6, confetti, onScreen);
    EXPECT_EQ(fx.simulator.LiveCount(), 0u) << "the stream ends with the system's duration";
}

TEST(ParticleSimulator, ADestroyedSystemsPoolGoesWithItsParticles) {
    Effects fx;
    ParticleSystem& kept = fx.System("puff");
    ParticleSystem& gone = fx.System("trail", true);
    kept.Play();
    gone.Play();
    // Two frames with the trail moved between them, so that both systems have live particles and a
    // pool each.
    fx.Frame({{&kept, glm::mat4(1.0f)}, {&gone, Translation({0.0f, 0.0f, 5.0f})}});
    fx.Frame({{&kept, glm::mat4(1.0f)}, {&gone, Translation({0.0f, 0.0f, 5.5f})}});
    ASSERT_EQ(fx.simulator.PoolCount(), 2u);

    // The object is deleted in the next step, so gone must not be used after that; the next Frame
    // therefore passes kept alone.
    fx.engine->Destroy(gone.Owner());
    fx.Frame(kept); // the engine's step deletes the object; the trail is no longer emitted
    EXPECT_EQ(fx.simulator.PoolCount(), 1u);
    // The trail was laid around z = 5 and the puff at 0, so 3 separates the two.
    for (const ShapeInstance& i : fx.Instances())
        EXPECT_LT(At(i).z, 3.0f) << "only the puff is left";
    EXPECT_EQ(fx.frame.InstanceCount(), fx.simulator.LiveCount());
    EXPECT_GT(fx.simulator.LiveCount(), 0u);
}

TEST(ParticleSimulator, ThePoolsTogetherNeverHoldMoreThanTheCap) {
    Effects fx;
    std::vector<std::pair<ParticleSystem*, glm::mat4>> systems;
    // The count is compared for equality with the cap, so these puffs together must ask for more
    // than MAX_PARTICLES. Raising the cap or shrinking the puff's burst may call for more systems.
    for (int i = 0; i < 300; ++i) {
        ParticleSystem& system = fx.System("puff");
        system.Play();
        systems.push_back({&system, Translation({0.0f, 0.0f, static_cast<float>(i)})});
    }
    fx.Frame(systems);
    EXPECT_EQ(fx.simulator.LiveCount(), ParticleSimulator::MAX_PARTICLES);
    EXPECT_EQ(fx.frame.InstanceCount(), ParticleSimulator::MAX_PARTICLES);
    // A second and a half without a new Play, enough for every puff to die and free its place.
    for (int frame = 0; frame < 90; ++frame)
        fx.Frame(systems);
    EXPECT_EQ(fx.simulator.LiveCount(), 0u);
    // The last system in the list, which emits after all the others.
    systems.back().first->Play();
    fx.Frame(systems);
    EXPECT_GT(fx.simulator.LiveCount(), 0u) << "room again once the particles are gone";
}

TEST(ParticleSimulator, TheSameFramesGiveTheSameInstancesWhateverTheGamesSeed) {
    // Plays a fixed script and returns the instances of each frame. Puffs start in frames 5, 35
    // and 65, debris in frame 20 and the trail in frame 0, so the three kinds overlap and would
    // disturb each other if they drew numbers in a different order.
    auto play = [](uint64_t gameSeed) {
        Effects fx(gameSeed);
        fx.engine->GetRandom().Range(0, 10); // the game's own draws must not matter
        ParticleSystem& puff = fx.System("puff");
        ParticleSystem& debris = fx.System("debris");
        ParticleSystem& trail = fx.System("trail", true);
        std::vector<std::vector<ShapeInstance>> frames;
        for (int frame = 0; frame < 90; ++frame) {
            if (frame == 0)
                trail.Play();
            if (frame % 30 == 5)
                puff.Play();
            if (frame == 20)
                debris.Play();
            const glm::mat4 at = Translation({0.0f, 0.5f, 0.1f * static_cast<float>(frame)});
            fx.Frame({{&puff, at}, {&debris, at}, {&trail, at}});
            frames.push_back(fx.Instances());
        }
        return frames;
    };
    const auto first = play(1), second = play(987654321);
    // The sizes are asserted before the elements are indexed, here and for each frame.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t f = 0; f < first.size(); ++f) {
        ASSERT_EQ(first[f].size(), second[f].size()) << "frame " << f;
        for (std::size_t i = 0; i < first[f].size(); ++i) {
            // Exact equality, without a tolerance: the same steps must give the same floats.
            EXPECT_EQ(first[f][i].World, second[f][i].World) << "frame " << f << ", instance " << i;
            EXPECT_EQ(first[f][i].Color, second[f][i].Color) << "frame " << f << ", instance " << i;
        }
    }
    // Frame 40 comes five frames after the second puff, so an empty one would mean that the runs
    // agree because nothing was drawn.
    EXPECT_FALSE(first[40].empty());
}
