/*
 * Fills a RenderFrame in two steps. CollectScene walks the loaded scenes from their roots,
 * building world matrices on the way down and sorting what the objects carry into shape batches,
 * shadows, particle emission or the environment; then it advances the particles and sets up the
 * camera. CollectUi hands the canvases to the UI builder. The scene goes first, because it begins
 * by clearing the frame. The particle simulator lives on from frame to frame.
 */
#include "platform/render/render_collector.h"

#include "platform/camera/camera.h"
#include "platform/camera/camera_registry.h"
#include "platform/core/engine.h"
#include "platform/core/scene_walk.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/render/blob_shadow.h"
#include "platform/ui/canvas.h"

#include <algorithm>
#include <typeinfo>

namespace platform {

namespace {

struct Walk {
    Engine& engine;
    RenderFrame& frame;
    ParticleSimulator& particles;
    float deltaTime;

    void Visit(SceneObject& object, const glm::mat4& parentWorld) {
        if (!object.ActiveInHierarchy() || object.IsDestroyQueued())
            return;
        const glm::mat4 world = parentWorld * object.GetTransform().LocalMatrix();
        for (const auto& b : object.Behaviours()) {
            if (!b->Enabled())
                continue;
            const Behaviour& behaviour = *b;
            // Types are matched exactly: a class derived from one of these would not be picked up.
            const auto& type = typeid(behaviour);
            if (type == typeid(Canvas)) {
                // Takes over the children too, hence the return: nothing below a canvas is visited
                // as a scene object.
                EmitUiParticles(object); // the rest of a UI tree is drawn by the UI builder
                return;
            }
            if (type == typeid(ShapeRenderer))
                AddShape(static_cast<const ShapeRenderer&>(*b), world);
            else if (type == typeid(BlobShadow))
                AddShadow(static_cast<const BlobShadow&>(*b), world);
            else if (type == typeid(ParticleSystem))
                particles.Emit(static_cast<const ParticleSystem&>(*b), world, deltaTime);
            else if (type == typeid(RenderEnvironment))
                frame.Environment = static_cast<const RenderEnvironment&>(*b).Settings();
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            Visit(object.Child(i), world);
    }

    // Effects placed on screens (confetti) play in the view, wherever their object sits.
    void EmitUiParticles(SceneObject& object) {
        if (!object.ActiveInHierarchy() || object.IsDestroyQueued())
            return;
        for (const auto& b : object.Behaviours())
            if (const Behaviour& behaviour = *b;
                behaviour.Enabled() && typeid(behaviour) == typeid(ParticleSystem))
                particles.Emit(static_cast<const ParticleSystem&>(*b), glm::mat4(1.0f), deltaTime);
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            EmitUiParticles(object.Child(i));
    }

    // Fully clear shapes add nothing; an alpha below 1 picks the transparent batch.
    void AddShape(const ShapeRenderer& shape, const glm::mat4& world) {
        const glm::vec4& c = shape.Color();
        if (c.a <= 0.0f)
            return;
        frame.BatchFor(shape.Shape(), shape.Lit(), c.a < 1.0f).Instances.push_back({world, c});
    }

    void AddShadow(const BlobShadow& shadow, const glm::mat4& world) {
        const glm::vec3 at(world[3]);
        RaycastHit hit;
        // From a little above the object's origin (its feet), so its own collider, which the ray
        // starts inside, is not seen.
        const glm::vec3 origin = at + glm::vec3(0.0f, 0.3f, 0.0f);
        // The ray is 0.3 longer than MaxDistance to make up for its raised start.
        if (!engine.Physics().Raycast(origin, {0.0f, -1.0f, 0.0f}, hit, shadow.MaxDistance() + 0.3f,
                                      DEFAULT_RAYCAST_LAYERS, QueryTriggers::Ignore))
            return;
        // Takes the raised start off again: a hit at 1.3 means 1.0 above the ground, and ground
        // higher than the feet counts as height 0. With MaxDistance 4 the fade is then 0.75,
        // giving 0.9 of the radius and 0.75 of the darkness.
        const float height = std::max(0.0f, hit.Distance - 0.3f);
        const float fade = 1.0f - std::min(1.0f, height / shadow.MaxDistance());
        frame.Shadows.push_back({hit.Point + glm::vec3(0.0f, 0.02f, 0.0f),
                                 shadow.Radius() * (0.6f + 0.4f * fade), shadow.Darkness() * fade});
    }
};

} // namespace

void RenderCollector::Collect(Engine& engine, RenderFrame& frame) {
    CollectScene(engine, frame);
    CollectUi(engine, frame);
}

void RenderCollector::CollectScene(Engine& engine, RenderFrame& frame) {
    frame.Clear();
    const Screen& screen = engine.GetScreen();
    frame.Width = screen.Width();
    frame.Height = screen.Height();
    // The walk writes the environment where it finds one, so a later find replaces an earlier one
    // and these defaults hold when there is none.
    frame.Environment = {};

    const float dt = engine.Time().DeltaTime();
    Walk walk{engine, frame, _particles, dt};
    ForEachRoot(engine, [&](SceneObject& root) { walk.Visit(root, glm::mat4(1.0f)); });
    // Runs after the walk, so particles emitted there are drawn in this same frame, and before the
    // ordering, since it adds to the batches.
    _particles.Advance(dt, frame);
    frame.OrderBatches();

    // The size check keeps the aspect ratio from dividing by zero.
    if (Camera* camera = engine.Cameras().Main(); camera && frame.Width > 0 && frame.Height > 0) {
        frame.HasCamera = true;
        frame.View = camera->ViewMatrix();
        frame.Projection = camera->ProjectionMatrix(float(frame.Width) / float(frame.Height));
        frame.CameraPosition = camera->GetTransform().Position();
    }
}

void RenderCollector::CollectUi(Engine& engine, RenderFrame& frame) {
    _ui.Build(engine, frame.Ui);
}

} // namespace platform
