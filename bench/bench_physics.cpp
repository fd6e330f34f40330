// Physics on a long track: sphere casts against many static obstacles, the fixed step with a few
// moving bodies among them, and loading the track's colliders.
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

constexpr int OBSTACLES = 10'000;
constexpr int CASTS = 1'000;
constexpr int OBSTACLE_LAYER = 8;
constexpr float SPACING = 2.0f; // metres of track per obstacle
constexpr float TRACK_LENGTH = OBSTACLES * SPACING;

// Obstacles in three lanes along +z, with sizes and small turns about y as levels place them.
void BuildTrack(platform::Engine& engine, int count) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < count; ++i) {
        auto& o = engine.CreateObject("obstacle");
        o.SetLayer(OBSTACLE_LAYER);
        o.GetTransform().SetPosition({(static_cast<int>(random() % 3) - 1) * 3.0f, 0.5f, i * SPACING});
        o.GetTransform().SetLocalRotation(glm::angleAxis(unit(random) * 0.6f - 0.3f, glm::vec3(0, 1, 0)));
        o.AddBehaviour<platform::BoxCollider>().SetSize(
            {0.5f + unit(random) * 2.0f, 1.0f, 0.5f + unit(random)});
    }
}

platform::EngineConfig Quiet() {
    platform::EngineConfig config;
    config.FrameStep = 1.0 / 60.0;
    return config;
}

struct Cast {
    glm::vec3 Origin;
    glm::vec3 Direction;
};

// Argument: how many rigid bodies move about the track too (casts check whether game code moved them).
void BM_SphereCastsAlongTrack(benchmark::State& state) {
    platform::Engine engine(Quiet());
    engine.GetLog().SetConsole(nullptr, false);
    BuildTrack(engine, OBSTACLES);
    for (int i = 0; i < state.range(0); ++i) {
        auto& o = engine.CreateObject("racer");
        o.GetTransform().SetPosition({(i % 3 - 1) * 3.0f, 0.5f, i * 50.0f});
        o.AddBehaviour<platform::SphereCollider>();
        o.AddBehaviour<platform::Rigidbody>().SetIsKinematic(true);
    }
    engine.Step();
    std::mt19937 random(11);
    std::uniform_real_distribution<float> along(0.0f, TRACK_LENGTH), across(-4.0f, 4.0f), drift(-0.1f, 0.1f);
    std::vector<Cast> casts;
    for (int i = 0; i < CASTS; ++i)
        casts.push_back(
            {{across(random), 0.5f, along(random)}, glm::normalize(glm::vec3(drift(random), 0, 1))});
    const int32_t mask = platform::LayerMask::Of(OBSTACLE_LAYER);
    platform::PhysicsWorld& physics = engine.Physics();
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Cast& c : casts) {
            platform::RaycastHit hit;
            hits += physics.SphereCast(c.Origin, c.Direction, 0.5f, 30.0f, mask, hit);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * CASTS);
}
BENCHMARK(BM_SphereCastsAlongTrack)->Arg(0)->Arg(12)->Unit(benchmark::kMicrosecond);

// One physics step: 8 dynamic bodies falling on ground pieces and 4 kinematic triggers moving down
// the track, among the static obstacles (which the step must not touch one by one).
void BM_StepAmongStaticObstacles(benchmark::State& state) {
    platform::Engine engine(Quiet());
    engine.GetLog().SetConsole(nullptr, false);
    BuildTrack(engine, OBSTACLES);
    for (int i = 0; i < 50; ++i) {
        auto& ground = engine.CreateObject("ground");
        ground.GetTransform().SetPosition({0, -0.5f, i * 40.0f + 20.0f});
        ground.AddBehaviour<platform::BoxCollider>().SetSize({12, 1, 40});
    }
    std::vector<platform::SceneObject*> runners;
    for (int i = 0; i < 12; ++i) {
        auto& o = engine.CreateObject("runner");
        o.GetTransform().SetPosition({(i % 3 - 1) * 3.0f, 1.0f, i * 10.0f});
        o.AddBehaviour<platform::SphereCollider>().SetIsTrigger(i >= 8);
        auto& body = o.AddBehaviour<platform::Rigidbody>();
        body.SetIsKinematic(i >= 8);
        runners.push_back(&o);
    }
    engine.Step();
    platform::PhysicsWorld& physics = engine.Physics();
    for (auto _ : state) {
        for (std::size_t i = 8; i < runners.size(); ++i)
            runners[i]->GetTransform().Translate({0, 0, 0.2f});
        physics.Step(0.02f);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepAmongStaticObstacles)->Unit(benchmark::kMicrosecond);

// Making a whole track (objects and colliders), the first step that sorts it in, and unloading it.
void BM_BuildTrackAndTearItDown(benchmark::State& state) {
    for (auto _ : state) {
        platform::Engine engine(Quiet());
        engine.GetLog().SetConsole(nullptr, false);
        BuildTrack(engine, OBSTACLES);
        engine.Step();
        benchmark::DoNotOptimize(engine.Physics().ColliderCount());
    }
    state.SetItemsProcessed(state.iterations() * OBSTACLES);
}
BENCHMARK(BM_BuildTrackAndTearItDown)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
