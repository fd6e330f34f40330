// Templates: copying a 500-object template into a live scene, and building one from its parsed file.
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/data/template_library.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// Measures the two halves of using a template: building it from parsed JSON, and copying the built
// template into a scene. Node generates the JSON for a tree of 500 objects, each with one Part
// whose fields hold numbers and references to other objects. Both benchmarks register Part before
// they call Build, because the JSON names its behaviours by type.
constexpr int OBJECTS = 500;
constexpr int FAN_OUT = 8;

class Part final : public platform::Behaviour {
    SB_OBJECT(Part)
public:
    // These names are the keys that Node writes under "fields", so a field renamed here has to be
    // renamed there too.
    void Fields(platform::FieldVisitor& v) override {
        v("_speed", Speed);
        v("_offset", Offset);
        v("_up", Up);
        v("_previous", Previous);
        v("_neighbours", Neighbours);
    }
    float Speed = 1.0f;
    glm::vec3 Offset{0.0f};
    platform::Ref<platform::SceneObject> Up;
    platform::Ref<Part> Previous;
    std::vector<platform::Ref<platform::Object>> Neighbours;
};

// Object i hangs below object (i - 1) / FAN_OUT; every part points at its parent object, at the part
// made before it and at two more objects, so every reference of the copy has to be remapped.
nlohmann::json Node(int i) {
    nlohmann::json fields = {{"_speed", i * 0.5}, {"_offset", {i, 0, -i}}};
    if (i > 0) {
        // The root has no parent and no earlier part, so it gets no references. Object 20 gets
        // parent o2, since 19 / 8 is 2, previous part p19, and neighbours o140 and o260. The
        // remainder keeps neighbour numbers below OBJECTS, so each names an object that exists.
        fields["_up"] = {{"ref", "o" + std::to_string((i - 1) / FAN_OUT)}};
        fields["_previous"] = {{"ref", "p" + std::to_string(i - 1)}};
        fields["_neighbours"] = {{{"ref", "o" + std::to_string((i * 7) % OBJECTS)}},
                                 {{"ref", "o" + std::to_string((i * 13) % OBJECTS)}}};
    }
    nlohmann::json node = {
        {"name", "Object " + std::to_string(i)},
        {"id", "o" + std::to_string(i)},
        {"position", {i, 0, 0}},
        {"behaviours", {{{"type", "Part"}, {"id", "p" + std::to_string(i)}, {"fields", fields}}}}};
    nlohmann::json children = nlohmann::json::array();
    // The reverse of the parent formula: object 0 takes 1 to 8, object 1 takes 9 to 16. Object 62
    // would take 497 to 504 but stops at 499, and later objects have no children.
    for (int c = i * FAN_OUT + 1; c <= i * FAN_OUT + FAN_OUT && c < OBJECTS; ++c)
        children.push_back(Node(c));
    if (!children.empty())
        node["children"] = std::move(children);
    return node;
}

nlohmann::json TemplateFile() {
    return {{"root", Node(0)}};
}

void BM_InstantiateTemplateOf500Objects(benchmark::State& state) {
    platform::Engine engine;
    engine.GetLog().SetConsole(nullptr, false);
    engine.Types().Register<Part>();
    const platform::Template& track = engine.Templates().Build("bench/track.json", TemplateFile());
    platform::Scene& scene = engine.CreateScene("bench");
    for (auto _ : state) {
        platform::SceneObject& copy = engine.Instantiate(track, &scene);
        benchmark::DoNotOptimize(&copy);
        // The copy is removed with the clock stopped, so the time covers only Instantiate and
        // copies do not pile up in the scene from one iteration to the next.
        state.PauseTiming();
        engine.Destroy(copy);
        engine.Step();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * OBJECTS);
}
BENCHMARK(BM_InstantiateTemplateOf500Objects)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_BuildTemplateOf500ObjectsFromItsFile(benchmark::State& state) {
    const nlohmann::json file = TemplateFile();
    for (auto _ : state) {
        state.PauseTiming();
        // A new engine per iteration means that Build, given the same path each time, never meets
        // a template left by an earlier iteration. Making and destroying the engine stays outside
        // the timed part.
        auto engine = std::make_unique<platform::Engine>();
        engine->Types().Register<Part>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(&engine->Templates().Build("bench/track.json", file));
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * OBJECTS);
}
BENCHMARK(BM_BuildTemplateOf500ObjectsFromItsFile)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
