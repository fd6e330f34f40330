#include "platform/render/render_collector.h"

#include "platform/camera/camera.h"
#include "platform/camera/camera_registry.h"
#include "platform/core/engine.h"
#include "platform/core/scene_walk.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/shape_set.h"
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace platform {

namespace {

constexpr float MIN_GROUND_NORMAL_Y = 0.7f; // steeper than about 45 degrees is a face, not ground
constexpr float RIM_STEP = 0.15f;           // a larger step under the disc's rim is an edge

struct Walk {
    Engine& engine;
    RenderFrame& frame;
    ParticleSimulator& particles;
    float deltaTime;
    glm::vec3 camera; // the main camera's position, for the sets that draw only what is near it

    void Visit(SceneObject& object, const glm::mat4& parentWorld) {
        if (!object.ActiveInHierarchy() || object.IsDestroyQueued())
            return;
        const glm::mat4 world = parentWorld * object.GetTransform().LocalMatrix();
        for (const auto& b : object.Behaviours()) {
            if (!b->Enabled())
                continue;
            const Behaviour& behaviour = *b;
            const auto& type = typeid(behaviour);
            if (type == typeid(Canvas)) {
                EmitUiParticles(object); // the rest of a UI tree is drawn by the UI builder
                return;
            }
            if (type == typeid(ShapeRenderer))
                AddShape(static_cast<const ShapeRenderer&>(*b), world);
            else if (type == typeid(ShapeSet))
                AddSet(static_cast<const ShapeSet&>(*b), world);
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

    void AddSet(const ShapeSet& set, glm::mat4 world) {
        if (set.FollowCameraZ)
            world[3].z += camera.z;
        // The camera in the set's own space; sets are placed without turning, so z stays z.
        const float cameraZ = (glm::inverse(world) * glm::vec4(camera, 1.0f)).z;
        const auto& items = set.Items();
        auto [first, last] = set.DrawDistance > 0.0f
                                 ? set.Within(cameraZ - set.DrawBehind, cameraZ + set.DrawDistance)
                                 : std::pair<std::size_t, std::size_t>{0, items.size()};
        ShapeBatch* batch = nullptr;
        for (std::size_t i = first; i < last; ++i) {
            const ShapeSetItem& item = items[i];
            const bool transparent = item.Color.a < 1.0f;
            if (!batch || batch->Shape != item.Shape || batch->Lit != item.Lit ||
                batch->Transparent != transparent)
                batch = &frame.BatchFor(item.Shape, item.Lit, transparent);
            batch->Instances.push_back({world * item.Local, item.Color});
        }
    }

    void AddShadow(const BlobShadow& shadow, const glm::mat4& world) {
        const glm::vec3 at(world[3]);
        RaycastHit hit;
        // From a little above the object's origin (its feet), so its own collider, which the ray
        // starts inside, is not seen.
        const glm::vec3 origin = at + glm::vec3(0.0f, 0.3f, 0.0f);
        if (!engine.Physics().Raycast(origin, {0.0f, -1.0f, 0.0f}, hit, shadow.MaxDistance() + 0.3f,
                                      DEFAULT_RAYCAST_LAYERS, QueryTriggers::Ignore))
            return;
        // A ray that starts inside a wall meets its face: there is no ground to lie on. Nor on a
        // floor that is not drawn (under a gap): the disc would float in front of the cliff.
        if (hit.Normal.y < MIN_GROUND_NORMAL_Y || !hit.HitObject().GetComponent<ShapeRenderer>())
            return;
        const float height = std::max(0.0f, hit.Distance - 0.3f);
        const float fade = 1.0f - std::min(1.0f, height / shadow.MaxDistance());
        float radius = shadow.Radius() * (0.6f + 0.4f * fade);
        // Near a wall's top edge or a gap's lip half the disc would hang in the air over the drop,
        // or lie across the face below: keep it to the flat ground it lies on.
        for (const float dz : {-radius, radius}) {
            RaycastHit rim;
            const bool flat = engine.Physics().Raycast(origin + glm::vec3(0.0f, 0.0f, dz),
                                                       {0.0f, -1.0f, 0.0f}, rim, shadow.MaxDistance() + 0.3f,
                                                       DEFAULT_RAYCAST_LAYERS, QueryTriggers::Ignore) &&
                              rim.HitObject().GetComponent<ShapeRenderer>() &&
                              std::abs(rim.Point.y - hit.Point.y) < RIM_STEP;
            if (!flat)
                radius *= 0.5f;
        }
        frame.Shadows.push_back({hit.Point + glm::vec3(0.0f, 0.02f, 0.0f), radius, shadow.Darkness() * fade});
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
    frame.Environment = {};

    Camera* camera = engine.Cameras().Main();
    const float dt = engine.Time().DeltaTime();
    Walk walk{engine, frame, _particles, dt, camera ? camera->GetTransform().Position() : glm::vec3(0.0f)};
    ForEachRoot(engine, [&](SceneObject& root) { walk.Visit(root, glm::mat4(1.0f)); });
    _particles.Advance(dt, frame);
    frame.OrderBatches();

    if (camera && frame.Width > 0 && frame.Height > 0) {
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
