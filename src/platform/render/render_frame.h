#pragma once
// RenderFrame: everything one frame draws, gathered from the scenes without touching any graphics
// API, so the same frame can be drawn by the GL backend, counted by tests and measured by
// benchmarks. Shapes are grouped into batches (one instanced draw each) by primitive, lighting and
// transparency.
#include "platform/render/render_environment.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/ui_draw_list.h"

#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

namespace platform {

struct ShapeInstance {
    glm::mat4 World{1.0f};
    glm::vec4 Color{1.0f};
};

struct ShapeBatch {
    Primitive Shape = Primitive::Box;
    bool Lit = true;
    bool Transparent = false;
    std::vector<ShapeInstance> Instances;
};

// A blob shadow: a disc lying on the ground.
struct ShadowDisc {
    glm::vec3 Center{0.0f};
    float Radius = 0.5f;
    float Alpha = 0.4f;
};

// Where a batch is drawn: in the 3D view under the UI, or over the UI (effects that celebrate on
// the result screens), with the depth of the view cleared first.
enum class FrameLayer { Scene, OverUi };

struct RenderFrame {
    int Width = 0; // pixels
    int Height = 0;
    bool HasCamera = false; // without a main camera only the sky and the UI are drawn
    glm::mat4 View{1.0f};
    glm::mat4 Projection{1.0f};
    glm::vec3 CameraPosition{0.0f};
    EnvironmentSettings Environment;
    // Solid batches come before see-through ones.
    std::vector<ShapeBatch> Batches;
    std::vector<ShapeBatch> OverUi;
    std::vector<ShadowDisc> Shadows;
    UiDrawList Ui;

    void Clear();
    // Shape instances of both layers.
    std::size_t InstanceCount() const;
    // The batch for shapes of this kind (made on first use).
    ShapeBatch& BatchFor(Primitive shape, bool lit, bool transparent, FrameLayer layer = FrameLayer::Scene);
    // Puts the solid batches first, keeping their order otherwise.
    void OrderBatches();
};

} // namespace platform
