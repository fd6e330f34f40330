// Simulation cost of one frame of the game group ("CTGame"): the shipped first level in play, and a
// stress level of 1,000 racers on 10,000 segments built from the shipped level's own segments and
// racers. The group is run with a frame step of 0, so every system does its whole per-frame work
// (sensors, terrain detection, action choice, movement, finish checks) while the race stands still
// and each iteration measures the same frame.
#include "gameplay/actors/actor_template.h"
#include "gameplay/terrain/terrain_template.h"
#include "levels/spawning/level_components.h"
#include "platform/data/template.h"
#include "platform/data/template_library.h"
#include "platform/random/random.h"
#include "shipped_race.h"
#include "views/view_hub/view_element.h"

#include <benchmark/benchmark.h>

namespace {

struct Race : bench::ShippedRace {
    ecs::Systems* game = nullptr;

    Race() : ShippedRace(30) {
        if (!startup)
            return;
        for (ecs::ISystem* s : startup->Systems()->AllSystems())
            if (auto* g = dynamic_cast<ecs::Systems*>(s); g && g->GroupName() == "CTGame")
                game = g;
    }

    // Copies of the first level's segments laid end to end and of its racers side by side, each
    // spawned as the level spawner does.
    void AddStress(int segments, int racers) {
        const platform::Template& level = engine.Templates().Load("levels/level_01.json");
        auto segmentsOfLevel = level.Root().GetComponentsInChildren<Modules::CT::TerrainTemplate>(true);
        auto racersOfLevel = level.Root().GetComponentsInChildren<Modules::CT::ActorTemplate>(true);
        if (segmentsOfLevel.empty() || racersOfLevel.empty())
            return;
        float length = 0.0f;
        for (auto* t : segmentsOfLevel)
            length = std::max(length, t->GetTransform().Position().z + t->EndZ);
        ecs::World& world = *startup->World();
        auto spawn = [&](platform::SceneObject& prototype, const glm::vec3& offset) {
            platform::SceneObject& copy = engine.Instantiate(prototype);
            copy.GetTransform().SetPosition(prototype.GetTransform().Position() + offset);
            for (auto* element : copy.GetComponentsInChildren<Modules::ViewHub::ViewElement>()) {
                const ecs::Entity e = world.NewEntity();
                world.Get<Modules::LevelSpawner::LevelEntityTag>(e);
                element->Spawn(e, world);
            }
        };
        for (int i = 0; i < segments; ++i) {
            auto* t = segmentsOfLevel[static_cast<std::size_t>(i) % segmentsOfLevel.size()];
            const float lap = static_cast<float>(i / static_cast<int>(segmentsOfLevel.size()));
            spawn(t->Owner(), {0.0f, 0.0f, lap * length});
        }
        platform::Random random(7);
        for (int i = 0; i < racers; ++i) {
            auto* r = racersOfLevel[static_cast<std::size_t>(i) % racersOfLevel.size()];
            spawn(r->Owner(), {random.Range(-2.0f, 2.0f), 0.0f, random.Range(0.0f, 200.0f)});
        }
        engine.Step(); // the copies wake and start
    }

    void Frame() {
        startup->Time()->DeltaTime = 0.0f;
        game->Run();
    }
};

void RunGameGroup(benchmark::State& state, int segments, int racers) {
    Race race;
    if (!race.game) {
        state.SkipWithError("the game group did not start (no shipped game scene?)");
        return;
    }
    if (segments > 0)
        race.AddStress(segments, racers);
    for (auto _ : state)
        race.Frame();
}

void BM_GameGroupShippedLevel(benchmark::State& state) {
    RunGameGroup(state, 0, 0);
}
void BM_GameGroupStress1000Racers10000Segments(benchmark::State& state) {
    RunGameGroup(state, 10000, 1000);
}

} // namespace

BENCHMARK(BM_GameGroupShippedLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameGroupStress1000Racers10000Segments)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK_MAIN();
