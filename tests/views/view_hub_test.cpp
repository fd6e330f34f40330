/*
 * Checks how a scene object and an entity are tied together and taken apart. Spawn links the
 * element's own object to the entity, tells the listed view components and removes the element;
 * Allocate does the same to a copy and leaves the template alone. Once linked, SceneView makes the
 * object go when its entity is deleted. Level supplies a root with one child that carries a
 * MarkedElement and a Recorder, and the Recorder notes what was already on the entity when it was
 * told.
 */
#include "common/headless_engine.h"
#include "views/view_hub/entity_ref.h"
#include "views/view_hub/scene_view.h"
#include "views/view_hub/view_element.h"

#include <gtest/gtest.h>

using namespace Modules::ViewHub;
using testing_support::HeadlessEngine;

namespace {

struct Marker {
    int Value = 0;
};

// An element that adds its own component, as the game's templates do.
class MarkedElement final : public ViewElement {
    SB_OBJECT(MarkedElement)
protected:
    void OnSpawn(ecs::Entity entity, ecs::World& world) override {
        // The base runs first and the element's own component follows. Spawn must finish this call
        // before it tells the view components, or Recorder would not see the Marker.
        ViewElement::OnSpawn(entity, world);
        world.Get<Marker>(entity).Value = 7;
    }
};

// A view component that records what the entity had when it was told.
class Recorder final : public ViewComponent {
    SB_OBJECT(Recorder)
public:
    void EntityInit(ecs::Entity entity, ecs::World& world, bool parentOnScene) override {
        Seen = entity;
        SawSceneView = world.Has<SceneView>(entity);
        SawMarker = world.Has<Marker>(entity);
        ParentOnScene = parentOnScene;
    }
    // Stays null until EntityInit is called, which is how the Allocate test proves that the
    // template's recorder was never told.
    ecs::Entity Seen = ecs::Entity::Null();
    bool SawSceneView = false, SawMarker = false, ParentOnScene = false;
};

struct Level {
    HeadlessEngine engine;
    ecs::World world;
    platform::SceneObject& root = engine->CreateObject("level");
    platform::SceneObject& child =
        root.AddChild(std::make_unique<platform::SceneObject>(engine.Get(), "segment"));
    MarkedElement& element = child.AddBehaviour<MarkedElement>();
    Recorder& recorder = child.AddBehaviour<Recorder>();
    Level() {
        // Spawn tells the components in this list, so being on the same object is not what the
        // tests rely on.
        element._components.push_back(&recorder);
        engine->Types().Register<MarkedElement>();
        engine->Types().Register<Recorder>();
        engine->Types().Register<EntityRef>();
    }
};

} // namespace

TEST(ViewElement, SpawnLinksObjectAndEntityThenRemovesTheElement) {
    Level level;
    const ecs::Entity e = level.world.NewEntity();
    level.element.Spawn(e, level.world);
    EXPECT_EQ(level.recorder.Seen, e);
    EXPECT_TRUE(level.recorder.SawSceneView && level.recorder.SawMarker)
        << "the subclass's components come first";
    EXPECT_TRUE(level.recorder.ParentOnScene);
    auto refs = level.child.GetComponents<EntityRef>();
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0]->Entity, e);
    // Checked before the engine steps: the element must be out of reach as soon as Spawn returns,
    // not at the end of the frame.
    EXPECT_EQ(level.child.GetComponent<ViewElement>(), nullptr);
    const SceneView& view = level.world.Get<SceneView>(e);
    EXPECT_EQ(view.SceneObject.Get(), &level.child);
    EXPECT_EQ(view.Transform.Get(), &level.child.GetTransform());
    level.engine.Steps(1);
    EXPECT_EQ(level.child.GetComponent<Recorder>(), &level.recorder) << "view components stay";
}

TEST(SceneView, DestroyingTheEntityDestroysItsObjectInEitherOrderWithTheRoot) {
    for (bool rootFirst : {true, false}) {
        Level level;
        const ecs::Entity rootEntity = level.world.NewEntity();
        auto& rootView = level.world.Get<SceneView>(rootEntity);
        // The root has no element to spawn, so its link is made by hand with the same two fields
        // that Spawn fills.
        rootView.SceneObject = &level.root;
        rootView.Transform = level.root.GetTransform();
        const ecs::Entity childEntity = level.world.NewEntity();
        level.element.Spawn(childEntity, level.world);
        // These references turn false when their objects are destroyed, which the plain references
        // in Level cannot show.
        platform::Ref<platform::SceneObject> root(&level.root), child(&level.child);

        level.world.DelEntity(rootFirst ? rootEntity : childEntity);
        level.engine.Steps(1);
        // With the root first, its child goes with it and both references are false. With the
        // child first, the root is still there until its own entity is deleted below.
        EXPECT_EQ(static_cast<bool>(root), !rootFirst);
        EXPECT_FALSE(child);
        // With the root first, this entity's SceneView refers to an object that is already gone,
        // and the deletion has to cope with that.
        EXPECT_NO_THROW(level.world.DelEntity(rootFirst ? childEntity : rootEntity));
        level.engine.Steps(1);
        EXPECT_FALSE(root);
    }
}

TEST(SceneView, AFreshOneIsEmptyAndResetsQuietly) {
    ecs::World world;
    const ecs::Entity e = world.NewEntity();
    const SceneView& view = world.Get<SceneView>(e);
    EXPECT_FALSE(view.SceneObject);
    EXPECT_FALSE(view.Transform);
    EXPECT_NO_THROW(world.Del<SceneView>(e));
}

TEST(ViewElement, AllocateSpawnsACopyAndLeavesTheTemplateObjectAsItWas) {
    Level level;
    const ecs::Entity e = level.world.NewEntity();
    level.element.Allocate(e, level.world);
    EXPECT_EQ(level.child.GetComponent<ViewElement>(), &level.element) << "the original keeps its element";
    EXPECT_EQ(level.child.GetComponent<EntityRef>(), nullptr);
    const SceneView& view = level.world.Get<SceneView>(e);
    ASSERT_TRUE(view.SceneObject);
    EXPECT_NE(view.SceneObject.Get(), &level.child);
    EXPECT_EQ(view.SceneObject->Name(), "segment");
    EXPECT_EQ(view.SceneObject->GetComponent<EntityRef>()->Entity, e);
    // The copied element must point to the copied recorder. If its list still held the template's
    // pointer, Spawn would tell the original: this `Seen` would stay null and the template's would
    // be set, failing both checks below.
    auto* copiedRecorder = view.SceneObject->GetComponent<Recorder>();
    ASSERT_NE(copiedRecorder, nullptr);
    EXPECT_EQ(copiedRecorder->Seen, e) << "the copy's element lists the copy's view component";
    EXPECT_TRUE(level.recorder.Seen.IsNull());
}
