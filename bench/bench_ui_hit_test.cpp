// UI hit testing: what one press costs on a busy canvas of about 300 graphics (ten panels of fifteen
// labelled buttons), with a 3D world of objects beside it that the search walks past.
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr int PANELS = 10;
constexpr int BUTTONS_PER_PANEL = 15;
constexpr int SCREEN_W = 1080, SCREEN_H = 1920;

platform::EngineConfig Quiet() {
    platform::EngineConfig config;
    config.FrameStep = 1.0 / 60.0;
    return config;
}

platform::SceneObject& Child(platform::Engine& engine, platform::SceneObject& parent, const std::string& name,
                             glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 inset) {
    platform::SceneObject& o = engine.CreateObject(name);
    o.SetParent(&parent);
    auto& rect = o.AddBehaviour<platform::RectTransform>();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetOffsetMin(inset);
    rect.SetOffsetMax(-inset);
    return o;
}

// Panels stacked down the screen, overlapping a little, each a row of three by five buttons; every
// button has a label. A press on the first panel's top row (not overlapped) is checked against
// every graphic drawn after it.
void BuildMenu(platform::Engine& engine, int worldObjects) {
    engine.GetScreen().SetSize(SCREEN_W, SCREEN_H);
    for (int i = 0; i < worldObjects; ++i)
        engine.CreateObject("scenery " + std::to_string(i));
    platform::SceneObject& canvas = engine.CreateObject("canvas");
    canvas.AddBehaviour<platform::RectTransform>();
    canvas.AddBehaviour<platform::Canvas>().SetReferenceResolution({1080, 1920});
    canvas.AddBehaviour<platform::GraphicRaycaster>();
    for (int p = 0; p < PANELS; ++p) {
        const float top = 1.0f - p * 0.09f;
        platform::SceneObject& panel =
            Child(engine, canvas, "panel " + std::to_string(p), {0.0f, top - 0.12f}, {1.0f, top}, {20, 0});
        panel.AddBehaviour<platform::Image>();
        for (int b = 0; b < BUTTONS_PER_PANEL; ++b) {
            const glm::vec2 cell(static_cast<float>(b % 5) / 5.0f, static_cast<float>(b / 5) / 3.0f);
            platform::SceneObject& button = Child(engine, panel, "button " + std::to_string(p * 100 + b),
                                                  cell, cell + glm::vec2(0.2f, 1.0f / 3.0f), {6, 6});
            button.AddBehaviour<platform::Image>();
            button.AddBehaviour<platform::Button>();
            Child(engine, button, "label", {0, 0}, {1, 1}, {10, 10}).AddBehaviour<platform::Text>();
        }
    }
    engine.Step();
}

glm::vec2 CentreOf(platform::Engine& engine, const char* name) {
    return *engine.UIEvents().LocateUIObject(name);
}

// Argument: scene objects in the 3D world next to the canvas.
void BM_RaycastFirstDrawnButton(benchmark::State& state) {
    platform::Engine engine(Quiet());
    BuildMenu(engine, static_cast<int>(state.range(0)));
    const glm::vec2 at = CentreOf(engine, "button 10"); // the first panel's top row: nothing covers it
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.UIEvents().Raycast(at));
}
BENCHMARK(BM_RaycastFirstDrawnButton)->Arg(0)->Arg(1000)->Arg(10000);

void BM_RaycastLastDrawnButton(benchmark::State& state) {
    platform::Engine engine(Quiet());
    BuildMenu(engine, static_cast<int>(state.range(0)));
    const glm::vec2 at = CentreOf(engine, "button 914");
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.UIEvents().Raycast(at));
}
BENCHMARK(BM_RaycastLastDrawnButton)->Arg(0)->Arg(1000);

// A press below every panel: every graphic is measured and none is hit.
void BM_RaycastMiss(benchmark::State& state) {
    platform::Engine engine(Quiet());
    BuildMenu(engine, static_cast<int>(state.range(0)));
    const glm::vec2 at(SCREEN_W / 2.0f, SCREEN_H - 5.0f);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.UIEvents().Raycast(at));
}
BENCHMARK(BM_RaycastMiss)->Arg(0)->Arg(1000);

// A whole tap through the event system: press and release, each with its hit test, and the click.
void BM_TapAButton(benchmark::State& state) {
    platform::Engine engine(Quiet());
    BuildMenu(engine, 0);
    const glm::vec2 at = CentreOf(engine, "button 512");
    const std::vector<platform::PointerEvent> tap{{platform::PointerEvent::Kind::Down, at.x, at.y},
                                                  {platform::PointerEvent::Kind::Up, at.x, at.y}};
    for (auto _ : state)
        engine.UIEvents().Process(tap);
}
BENCHMARK(BM_TapAButton);

} // namespace

BENCHMARK_MAIN();
