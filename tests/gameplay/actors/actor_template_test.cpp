/*
 * Checks that ActorTemplate fills an entity's Actor with the template's forms, effect, sensor and
 * layer mask, and marks it as a player or an AI. The first test spawns racers built in code, where
 * the actor must point at the very parts the fixture made. The second reads a template from JSON
 * and allocates it, which makes a copy, so the references must lead to the copy's parts and not to
 * the prototype's.
 */
#include "common/temp_dir.h"
#include "gameplay/actors/actor_template.h"
#include "gameplay/actors/race_world.h"
#include "gameplay/race_core_types.h"
#include "platform/data/template_library.h"

#include <gtest/gtest.h>

using namespace race_test;

TEST(ActorTemplate, MakesThePlayerOrAnOpponentWithTheTemplatesSettings) {
    for (bool player : {true, false}) {
        RaceWorld w;
        const Racer r = w.AddRacer("racer", TerrainType::Water, {0, 0, 0}, player);
        const Actor& actor = w.World.Get<Actor>(r.Entity);
        EXPECT_EQ(actor.Forms.size(), 5u);
        EXPECT_EQ(actor.Forms[3].Get(), r.Glider);
        EXPECT_EQ(actor.CurrentForm.Get(), r.Scooter);
        EXPECT_EQ(actor.SwapFx.Get(), r.SwapFx);
        // Addresses are compared, not positions: the actor has to follow the sensor's own
        // transforms as the racer moves.
        EXPECT_EQ(actor.SphereCastOrigin.Get(), &r.SensorOrigin->GetTransform());
        EXPECT_EQ(actor.SphereCastEnd.Get(), &r.SensorEnd->GetTransform());
        EXPECT_FLOAT_EQ(actor.SphereCastRadius, 0.3f);
        // The mask holds one bit per layer, so layer 8 gives 1 << 8, which is 256.
        EXPECT_EQ(actor.ObstaclesLayerMask, 1 << OBSTACLE_LAYER);
        EXPECT_EQ(w.World.Has<PlayerTag>(r.Entity), player);
        EXPECT_EQ(w.World.Has<AI>(r.Entity), !player);
        if (!player) {
            // An opponent starts with no waiting time and no decision made.
            EXPECT_EQ(w.World.Get<AI>(r.Entity).TimeToThink, 0.0f);
            EXPECT_FALSE(w.World.Get<AI>(r.Entity).AlreadyThought);
        }
        EXPECT_TRUE(r.Scooter->Owner().ActiveSelf());
        EXPECT_FALSE(r.Bike->Owner().ActiveSelf()) << "spawning leaves the forms as they were";
    }
}

TEST(ActorTemplate, ReadFromADataFileAndSpawnedAsACopyItPointsAtTheCopysParts) {
    testing_support::TempDir data;
    // The refs name ids found elsewhere in the same tree, some of them on children listed after
    // the component that uses them. Bike starts inactive and Glider active, which the last checks
    // depend on.
    data.Write("templates/racer.json", R"({"root": {
      "name": "Bot", "id": "root",
      "behaviours": [
        {"type": "Animator", "id": "animator"},
        {"type": "ActorTemplate", "fields": {
          "IsPlayer": false, "Forms": [{"ref": "bike"}, {"ref": "glider"}], "FirstForms": {"ref": "glider"},
          "SwapFx": {"ref": "fx"}, "ObstaclesLayerMask": 256, "SphereCastOrigin": {"ref": "origin"},
          "SphereCastEnd": {"ref": "end"}, "SphereCastRadius": 0.4}}],
      "children": [
        {"name": "Origin", "id": "origin", "position": [0, 0.5, 0]},
        {"name": "End", "id": "end", "position": [0, 0.5, 1.5]},
        {"name": "Fx", "behaviours": [{"type": "ParticleSystem", "id": "fx"}]},
        {"name": "Bike", "active": false, "behaviours": [{"type": "BikeFormView", "id": "bike", "fields": {
          "TerrainType": "Running", "Animator": {"ref": "animator"}, "MoveParamName": "run",
          "AnimationSpeedName": "run_speed", "AnimationSpeed": 1.5}}]},
        {"name": "Glider", "behaviours": [{"type": "GliderFormView", "id": "glider", "fields": {
          "TerrainType": "Fly", "Animator": {"ref": "animator"}, "MoveParamName": "walk",
          "FlyParamName": "fly", "AnimationSpeedFlyName": "fly_speed", "AnimationSpeedWalkName": "walk_speed",
          "AnimationSpeedFly": 2, "AnimationSpeedWalk": 0.5}}]}
      ]}})");
    platform::EngineConfig config;
    config.DataDir = data.Str();
    testing_support::HeadlessEngine engine(config);
    // The data names its components by type, so the types have to be registered before the
    // template is instantiated.
    RegisterRaceCoreTypes(engine->Types());
    ecs::World world;
    platform::SceneObject& prototype = engine->Instantiate(engine->Templates().Load("racer.json"));
    const ecs::Entity e = world.NewEntity();
    // Allocate spawns a copy of the prototype, unlike the Spawn call in RaceWorld::AddRacer, which
    // uses the object it sits on.
    prototype.GetComponent<ActorTemplate>()->Allocate(e, world);

    // The copy is found through the entity's SceneView. The two checks below stop the test early,
    // since the later ones mean nothing without a separate copy.
    platform::SceneObject* copy = world.Get<Modules::ViewHub::SceneView>(e).SceneObject.Get();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, &prototype);
    const Actor& actor = world.Get<Actor>(e);
    ASSERT_EQ(actor.Forms.size(), 2u);
    // A reference carried over unchanged would still point at the prototype's bike and fail here.
    EXPECT_EQ(actor.Forms[0].Get(), copy->FindChild("Bike")->GetComponent<BikeFormView>());
    EXPECT_EQ(actor.CurrentForm.Get(), copy->FindChild("Glider")->GetComponent<GliderFormView>());
    EXPECT_EQ(actor.CurrentForm->TerrainType, TerrainType::Fly);
    EXPECT_EQ(actor.SwapFx.Get(), copy->FindChild("Fx")->GetComponent<platform::ParticleSystem>());
    // The actor stores transforms, so the owner is compared to tell which object each one belongs
    // to.
    EXPECT_EQ(&actor.SphereCastOrigin->Owner(), copy->FindChild("Origin"));
    EXPECT_EQ(&actor.SphereCastEnd->Owner(), copy->FindChild("End"));
    EXPECT_FLOAT_EQ(actor.SphereCastRadius, 0.4f);
    EXPECT_EQ(actor.ObstaclesLayerMask, 256);
    EXPECT_TRUE(world.Has<AI>(e));

    // One engine step lets the active behaviours start, and that is when a form writes its
    // animation speeds. The glider's 2 and 0.5 arrive, while the inactive bike's 1.5 does not and
    // its parameter still reads 0.
    engine.Steps(1);
    auto* animator = copy->GetComponent<platform::Animator>();
    EXPECT_FLOAT_EQ(animator->GetFloat("fly_speed"), 2) << "the shown form starts";
    EXPECT_FLOAT_EQ(animator->GetFloat("walk_speed"), 0.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("run_speed"), 0) << "a hidden form has not started yet";
}
