// ECS hot paths: making and deleting entities, walking filters, one-frame components. The walk has
// baselines in the same run: the plainest container, a vector of rows with an optional per component,
// and a bare list of indices into flat arrays.
#include "ecs/ecs.h"

#include <benchmark/benchmark.h>
#include <optional>
#include <vector>

namespace {

// Times the basic costs of the entity library on 100,000 entities, with setup kept outside the
// timed loops. The walk benchmarks add each entity's velocity to its position, once through a
// filter loop, once through the filter's Each, and twice over plain containers for comparison. The
// last two run a whole group of systems per iteration: one system writes a component, the next
// reads it through a filter, and a one-frame step ends the frame. Those groups need their systems
// added in that order, then Init before the first Run and Destroy after the last.
constexpr int ENTITIES = 100'000;

struct Position {
    float X, Y, Z;
};
struct Velocity {
    float X, Y, Z;
};
struct Frozen {};
struct Hit {};
struct Signal {
    int Value;
};

void BM_CreateDestroyEntitiesWithTwoComponents(benchmark::State& state) {
    ecs::World world;
    std::vector<ecs::Entity> entities(ENTITIES);
    for (auto _ : state) {
        // The handles are overwritten in a vector sized beforehand, so its growth is not timed.
        // Each iteration deletes all it made, which brings the world back to no live entities
        // before the next one starts.
        for (ecs::Entity& e : entities) {
            e = world.NewEntity();
            world.Get<Position>(e).X = 1.0f;
            world.Get<Velocity>(e).Y = 2.0f;
        }
        for (ecs::Entity e : entities)
            world.DelEntity(e);
    }
    state.SetItemsProcessed(state.iterations() * ENTITIES);
}
BENCHMARK(BM_CreateDestroyEntitiesWithTwoComponents)->Unit(benchmark::kMillisecond);

void BM_WalkTwoIncludeOneExcludeFilter(benchmark::State& state) {
    ecs::World world;
    ecs::Filter<ecs::Inc<Position, Velocity>, ecs::Exc<Frozen>> moving(world);
    for (int i = 0; i < ENTITIES; ++i) {
        const ecs::Entity e = world.NewEntity();
        world.Get<Position>(e);
        world.Get<Velocity>(e).X = 1.0f;
        if (i % 10 == 0)
            world.Get<Frozen>(e);
    }
    for (auto _ : state) {
        for (ecs::Entity e : moving) {
            Position& p = world.Get<Position>(e);
            const Velocity& v = world.Get<Velocity>(e);
            p.X += v.X;
            p.Y += v.Y;
            p.Z += v.Z;
        }
        // Makes the compiler treat the summed positions as read by someone else, so it cannot drop
        // the writes or merge them across iterations.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(moving.Count()));
}
BENCHMARK(BM_WalkTwoIncludeOneExcludeFilter)->Unit(benchmark::kMicrosecond);

void BM_EachTwoIncludeOneExcludeFilter(benchmark::State& state) {
    ecs::World world;
    ecs::Filter<ecs::Inc<Position, Velocity>, ecs::Exc<Frozen>> moving(world);
    for (int i = 0; i < ENTITIES; ++i) {
        const ecs::Entity e = world.NewEntity();
        world.Get<Position>(e);
        world.Get<Velocity>(e).X = 1.0f;
        // Entities 0, 4, 8 and so on are frozen, so 25,000 are left out and 75,000 match. Both
        // plain baselines below use the same share; change them together.
        if (i % 4 == 0)
            world.Get<Frozen>(e);
    }
    for (auto _ : state) {
        // The lambda receives the components directly, so unlike the range loop above it does no
        // lookup by entity. Frozen is only a condition of the filter and is not passed.
        moving.Each([](Position& p, const Velocity& v) {
            p.X += v.X;
            p.Y += v.Y;
            p.Z += v.Z;
        });
        benchmark::ClobberMemory();
    }
    // The rate counts all 100,000 entities, the left-out ones too. The two baselines count the
    // same way, so the rates can be compared directly.
    state.SetItemsProcessed(state.iterations() * ENTITIES);
}
BENCHMARK(BM_EachTwoIncludeOneExcludeFilter)->Unit(benchmark::kMicrosecond);

// The baseline of the walks: the same entities and the same test on a vector of rows.
void BM_WalkRowsOfOptionals(benchmark::State& state) {
    // An empty optional means the entity lacks that component. The walk therefore has to visit
    // every row, including the frozen ones that a list of matches would leave out.
    struct Row {
        std::optional<Position> P;
        std::optional<Velocity> V;
        std::optional<Frozen> F;
    };
    std::vector<Row> rows(ENTITIES);
    for (int i = 0; i < ENTITIES; ++i) {
        rows[static_cast<std::size_t>(i)].P.emplace();
        rows[static_cast<std::size_t>(i)].V.emplace(Velocity{1.0f, 0.0f, 0.0f});
        if (i % 4 == 0)
            rows[static_cast<std::size_t>(i)].F.emplace();
    }
    for (auto _ : state) {
        for (Row& row : rows) {
            if (!row.P || !row.V || row.F)
                continue;
            row.P->X += row.V->X;
            row.P->Y += row.V->Y;
            row.P->Z += row.V->Z;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * ENTITIES);
}
BENCHMARK(BM_WalkRowsOfOptionals)->Unit(benchmark::kMicrosecond);

// The floor of any walk over a list of matching entities: the same list and test, as bare indices into
// flat arrays (no pages, no holes). Only storage that keeps the matching components next to each other
// walks faster, and components here never move.
void BM_WalkIndexListOverFlatArrays(benchmark::State& state) {
    std::vector<Position> positions(ENTITIES);
    std::vector<Velocity> velocities(ENTITIES, Velocity{1.0f, 0.0f, 0.0f});
    std::vector<ecs::Entity> matching;
    // Indices are added in rising order (1, 2, 3, 5, 6, 7, 9...), so the walk moves forward
    // through both arrays and skips one slot in four.
    for (int i = 0; i < ENTITIES; ++i)
        if (i % 4 != 0)
            matching.push_back(ecs::Entity{static_cast<std::uint32_t>(i), 1});
    for (auto _ : state) {
        for (ecs::Entity e : matching) {
            if (e.IsNull())
                continue;
            Position& p = positions[e.Index];
            const Velocity& v = velocities[e.Index];
            p.X += v.X;
            p.Y += v.Y;
            p.Z += v.Z;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * ENTITIES);
}
BENCHMARK(BM_WalkIndexListOverFlatArrays)->Unit(benchmark::kMicrosecond);

// One frame: tag 10% of the entities, walk the tag, and let a one-frame step clear it.
void BM_OneFrameChurn(benchmark::State& state) {
    ecs::World world;
    std::vector<ecs::Entity> entities;
    for (int i = 0; i < ENTITIES; ++i) {
        entities.push_back(world.NewEntity());
        world.Get<Position>(entities.back());
    }
    ecs::Systems frame(world, "Frame");
    frame.SetEmptyEntityCheck(false);
    int hits = 0;
    // Keeps references to the world and the entity list, so both must outlive the group that runs
    // it.
    class Tagger : public ecs::ISystem {
    public:
        Tagger(ecs::World& world, const std::vector<ecs::Entity>& entities)
            : _world(world), _entities(entities) {}
        void Run() override {
            // The first frame tags entities 0, 10, 20 and so on, the second 1, 11, 21, and the
            // eleventh starts again at 0. Each frame thus tags 10,000 entities, different from
            // those of the frame before.
            for (std::size_t i = _offset; i < _entities.size(); i += 10)
                _world.Get<Hit>(_entities[i]);
            _offset = (_offset + 1) % 10;
        }

    private:
        ecs::World& _world;
        const std::vector<ecs::Entity>& _entities;
        std::size_t _offset = 0;
    };
    class Reader : public ecs::ISystem {
    public:
        explicit Reader(int& hits) : _hits(hits) {}
        void Inject(ecs::Injector& in) override { in(_hit); }
        void Run() override {
            // Hit is an empty tag: it selects the entities through the filter, and only Position
            // is passed to the lambda.
            _hit.Each([this](const Position& p) { _hits += static_cast<int>(p.X) + 1; });
        }

    private:
        int& _hits;
        ecs::Filter<ecs::Inc<Hit, Position>> _hit;
    };
    frame.Add<Tagger>(world, entities);
    frame.Add<Reader>(hits);
    // Has to come after Reader, which would otherwise find no tags. Without this step the tags
    // would pile up until, after ten frames, every entity carried one.
    frame.OneFrame<Hit>();
    frame.Init();
    for (auto _ : state)
        frame.Run();
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * (ENTITIES / 10));
    frame.Destroy();
}
BENCHMARK(BM_OneFrameChurn)->Unit(benchmark::kMicrosecond);

// One frame: 50 signal entities are made, read by a system, then removed by a one-frame step.
void BM_SignalEntitiesPerFrame(benchmark::State& state) {
    ecs::World world;
    ecs::Systems frame(world, "Frame");
    frame.SetEmptyEntityCheck(false);
    int total = 0;
    class Sender : public ecs::ISystem {
    public:
        void Inject(ecs::Injector& in) override { in(_world); }
        void Run() override {
            // The values 0 to 49 make Receiver add 1,225 to its total in each frame.
            for (int i = 0; i < 50; ++i)
                _world->Get<Signal>(_world->NewEntity()).Value = i;
        }

    private:
        // Null until Inject has filled it, and Run uses it unchecked, so the system cannot run
        // before injection.
        ecs::World* _world = nullptr;
    };
    class Receiver : public ecs::ISystem {
    public:
        explicit Receiver(int& total) : _total(total) {}
        void Inject(ecs::Injector& in) override {
            in(_world);
            in(_signals);
        }
        void Run() override {
            for (ecs::Entity e : _signals)
                _total += _world->Get<Signal>(e).Value;
        }

    private:
        int& _total;
        ecs::World* _world = nullptr;
        ecs::Filter<ecs::Inc<Signal>> _signals;
    };
    frame.Add<Sender>();
    frame.Add<Receiver>(total);
    // Comes after Receiver so that the signals are read first. Without it, 50 more entities would
    // stay each frame and Receiver would read the old ones again.
    frame.OneFrame<Signal>();
    frame.Init();
    for (auto _ : state)
        frame.Run();
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * 50);
    frame.Destroy();
}
BENCHMARK(BM_SignalEntitiesPerFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
