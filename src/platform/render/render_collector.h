#pragma once
// RenderCollector: gathers a RenderFrame from the engine's loaded scenes (shapes, blob shadows,
// particles, the environment, the main camera) and lets the UI builder add the canvases. It keeps
// what must live between frames (the particles), so one collector serves one window.
#include "platform/render/particle_simulator.h"
#include "platform/render/render_frame.h"
#include "platform/render/ui_builder.h"

namespace platform {

class Engine;

class RenderCollector {
public:
    // Fills `frame` for the engine's screen as it stands after this frame's late update.
    void Collect(Engine& engine, RenderFrame& frame);
    // Collect in its two parts, for timing them apart: the scene, then the UI's draw list.
    void CollectScene(Engine& engine, RenderFrame& frame);
    void CollectUi(Engine& engine, RenderFrame& frame);
    UiBuilder& Ui() { return _ui; }

private:
    ParticleSimulator _particles;
    UiBuilder _ui;
};

} // namespace platform
