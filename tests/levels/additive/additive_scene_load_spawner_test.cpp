/*
 * Tests switching levels by loading each one as an extra scene beside the main scene. A request
 * becomes an AdditiveSceneLoadOperation in the world, which waits, clears the old level's
 * entities, unloads its scene if there is one, loads the next and spawns its elements. The rig
 * writes small scenes to disk and steps the engine in 0.05 s frames, so the tests can stop between
 * two stages. They read progress from the operation, the loaded scenes, the recorded view calls
 * and the number of warnings.
 */
#include "levels/additive/additive_scene_load_operation.h"
#include "levels/spawning/spawner_rig.h"
#include "platform/catalogue/asset_catalogue.h"
#include "platform/data/template_library.h"
#include "views/view_hub/scene_view.h"
#include "views/view_hub/view_element.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace Modules::LevelSpawner;
using level_tests::Mode;
using level_tests::RecordingLoadingView;
using level_tests::SpawnerRig;
using Modules::ViewHub::SceneView;
using Modules::ViewHub::ViewElement;

namespace {

// A main scene and two level scenes; each level has an element with an element below it, and an
// element on an inactive object.
struct AdditiveRig : SpawnerRig {
    // 0.05 s frames: the fourth frame after a request made at time 0 sits exactly at the wait.
    AdditiveRig() : SpawnerRig(0.05, {"scenes/main.scene.json"}) {
        Write("scenes/main.scene.json", R"({"objects": [{"name": "main-root"}]})");
        for (const std::string level : {"a", "b"})
            Write("scenes/level_" + level + ".scene.json",
                  R"({"objects": [
                {"name": ")" +
                      level + R"(-track", "behaviours": [{"type": "ViewElement"}],
                 "children": [{"name": ")" +
                      level + R"(-gate", "behaviours": [{"type": "ViewElement"}]}]},
                {"name": ")" +
                      level + R"(-hidden", "active": false, "behaviours": [{"type": "ViewElement"}]}]})");
        scenes.SceneNames = {"level_a", "level_b"};
        Write("templates/spare.json", R"({"root": {"name": "Spare"}})");
        Write("catalogue.json", R"({"addresses": {"spare": "templates/spare.json"}})");
    }
    // The mode has to be set before the base class starts the spawner, which hides behind the same
    // name.
    void Start(SceneSwitchMode mode, LevelLoadingView* view) {
        scenes.SwitchMode = mode;
        SpawnerRig::Start(Mode::sceneAdditive, view);
    }

    std::vector<std::string> LevelObjectNames() {
        std::vector<std::string> names;
        for (ecs::Entity e : All<LevelEntityTag>())
            names.push_back(World().Get<SceneView>(e).SceneObject->Name());
        // Sorted so that the comparison does not depend on the order in which the elements were
        // spawned.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> LoadedSceneNames() {
        std::vector<std::string> names;
        for (platform::Scene* scene : engine->LoadedScenes())
            names.push_back(scene->Name());
        return names;
    }
    std::string ActiveSceneName() { return engine->ActiveScene()->Name(); }
    // Null means that no request is on its way. The pointer leads into the world's component
    // storage, so it is fetched again after each step instead of being kept.
    const AdditiveSceneLoadOperation* Operation() {
        const auto ops = All<AdditiveSceneLoadOperation>();
        return ops.empty() ? nullptr : &World().Get<AdditiveSceneLoadOperation>(ops.front());
    }
    // Steps until no request is on its way; returns the level scenes spawned, in order.
    std::vector<std::string> SpawnAll(int limit = 100) {
        std::vector<std::string> spawned;
        // The first pass is unconditional: a request made without a step has no operation yet, and
        // the loop would otherwise end before it began.
        for (int i = 0; i < limit && (Operation() || i == 0); ++i) {
            engine.Steps(1);
            // The main scene plus one level. A next level loaded before the old one was unloaded
            // would make three.
            EXPECT_LE(engine->LoadedScenes().size(), 2u) << "one level scene at a time";
            // The signal is looked for after every single frame, so that a spawn is not missed
            // when another request follows it. The newest scene is the last in the list.
            if (Count<LevelSpawnedSignal>() > 0)
                spawned.push_back(engine->LoadedScenes().back()->Name());
        }
        EXPECT_EQ(Operation(), nullptr) << "still loading after " << limit << " frames";
        return spawned;
    }
};

// In sorted order, as LevelObjectNames returns them, and without the element on the inactive
// object.
const std::vector<std::string> LEVEL_A = {"a-gate", "a-track"};
const std::vector<std::string> LEVEL_B = {"b-gate", "b-track"};

} // namespace

TEST(AdditiveSceneLoadSpawner, TheFirstLevelLoadsAfterTheWaitWithoutAnUnload) {
    AdditiveRig rig;
    RecordingLoadingView& view = rig.MakeView();
    rig.Start(SceneSwitchMode::KeepMainSceneAsActive, &view);
    // A template that nobody holds any more makes the later clean-up visible, since it should be
    // gone from the library afterwards.
    platform::LoadHandle spare = rig.engine->Catalogue().Load("spare");
    ASSERT_EQ(rig.RequestAndStep(0), 0.0f);
    ASSERT_EQ(spare.Status(), platform::LoadStatus::Succeeded);
    rig.engine->Catalogue().Release(spare); // loaded and given back: unused from now on
    ASSERT_NE(rig.Operation(), nullptr);
    float lastWaiting = -1.0f;
    // Each pass notes the time of a run that was still waiting. The runs at 0, 0.05, 0.1, 0.15 and
    // 0.2 wait and the one at 0.25 clears, so the wait ends only when more than 0.2 s have passed.
    while (rig.Operation() && !rig.Operation()->EntitiesCleared) {
        lastWaiting = rig.Now();
        rig.Frames(1);
    }
    ASSERT_NE(rig.Operation(), nullptr);
    EXPECT_EQ(lastWaiting, 0.2f) << "a run exactly 0.2 s after the request still waits";
    EXPECT_GT(rig.Now(), 0.2f);
    // Checked in the very run that ends the wait, so no frame is spent on an unload that has
    // nothing to do.
    EXPECT_TRUE(rig.Operation()->IsPrevSceneUnloaded) << "no previous level scene: straight to loading";
    ASSERT_NE(rig.Operation()->CurrentOp, nullptr);
    EXPECT_EQ(rig.Operation()->CurrentOp->GetKind(), platform::SceneOperation::Kind::Load);
    EXPECT_EQ(rig.Operation()->CurrentOp->SceneName(), "level_a");

    // Releasing the handle alone did not drop the template, so its absence after the spawn is due
    // to the clean-up.
    ASSERT_NE(rig.engine->Templates().Find("spare.json"), nullptr);
    EXPECT_EQ(rig.SpawnAll(), std::vector<std::string>{"level_a"});
    EXPECT_EQ(rig.engine->Templates().Find("spare.json"), nullptr)
        << "the clean-up gives memory back on this spawner's notice too";
    EXPECT_EQ(rig.engine.Log.Count(platform::LogLevel::Warning), 0u) << "nothing was asked to unload";
    EXPECT_EQ(rig.LoadedSceneNames(), (std::vector<std::string>{"main", "level_a"}));
    EXPECT_EQ(rig.LevelObjectNames(), LEVEL_A) << "the inactive object's element is not spawned";
    // The object is loaded with its scene and has its element. It is left out of the spawned names
    // because it is inactive, not because it is missing.
    platform::SceneObject* hidden = rig.engine->FindScene("level_a")->FindRoot("a-hidden");
    EXPECT_NE(hidden->GetComponent<ViewElement>(), nullptr);
    EXPECT_EQ(rig.ActiveSceneName(), "main");

    EXPECT_EQ(view.Names(), (std::vector<std::string>{"show", "progress", "hide"}));
    bool loadingRange = false;
    for (auto& call : view.Calls) {
        if (call.What != "progress")
            continue;
        EXPECT_TRUE(call.Value >= 0.0f && call.Value <= 1.0f) << call.Value;
        // Progress from 0.2 to 0.5 belongs to unloading and from 0.5 to loading. A value such as
        // 0.35 would mean that an unload was reported although none took place.
        EXPECT_FALSE(call.Value > 0.2f && call.Value < 0.5f) << "no unload, so no value from its range";
        loadingRange = loadingRange || call.Value >= 0.5f;
    }
    EXPECT_TRUE(loadingRange);
}

TEST(AdditiveSceneLoadSpawner, TheNextRequestClearsThePreviousLevelPastTheWaitBeforeItsSceneLoads) {
    struct Case {
        const char* what;
        int next;
        const char* scene;
        std::vector<std::string> objects;
    };
    const Case cases[] = {
        {"another level", 1, "level_b", LEVEL_B},
        {"the same level again, as after a restart", 0, "level_a", LEVEL_A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdditiveRig rig;
        rig.Start(SceneSwitchMode::KeepMainSceneAsActive, nullptr);
        rig.RequestAndStep(0);
        ASSERT_EQ(rig.SpawnAll(), std::vector<std::string>{"level_a"});
        const auto entities = rig.All<LevelEntityTag>();
        // These references turn false once their object is destroyed, so they can be tested after
        // the level is gone.
        std::vector<platform::Ref<platform::SceneObject>> objects;
        for (ecs::Entity e : entities)
            objects.emplace_back(rig.World().Get<SceneView>(e).SceneObject.Get());
        ASSERT_EQ(objects.size(), 2u);

        const float asked = rig.RequestAndStep(c.next);
        int waited = 0;
        // With 0.05 s frames this takes about five passes. The limit of 20 ends the loop if the
        // clock should stand still.
        for (; rig.Now() - asked <= 0.2f && waited < 20; ++waited) {
            // The old level has to stay whole during the wait, entities and objects alike.
            for (std::size_t i = 0; i < entities.size(); ++i) {
                EXPECT_TRUE(rig.World().IsAlive(entities[i])) << rig.Now();
                EXPECT_TRUE(objects[i]) << rig.Now();
            }
            rig.Frames(1);
        }
        // Guards against a loop that hardly ran and so checked nothing. The bound is loose because
        // rounding in the time difference may shift the count by a frame.
        EXPECT_GT(waited, 2);
        // The first run past the wait.
        for (std::size_t i = 0; i < entities.size(); ++i) {
            EXPECT_FALSE(rig.World().IsAlive(entities[i]));
            EXPECT_FALSE(objects[i]) << "the objects go with their entities, at the end of that frame";
        }
        EXPECT_EQ(rig.LoadedSceneNames(), (std::vector<std::string>{"main", "level_a"}))
            << "the old scene is still there and the next one not loaded yet";

        // Asking for the same level again gives a newly loaded scene, not the old one kept: its
        // entities and objects were just seen to be gone.
        EXPECT_EQ(rig.SpawnAll(), std::vector<std::string>{c.scene});
        EXPECT_EQ(rig.LoadedSceneNames(), (std::vector<std::string>{"main", c.scene}));
        EXPECT_EQ(rig.LevelObjectNames(), c.objects);
        EXPECT_EQ(rig.engine.Log.Count(platform::LogLevel::Warning), 0u);
    }
}

TEST(AdditiveSceneLoadSpawner, TheSwitchModeDecidesWhichSceneIsActive) {
    struct Case {
        SceneSwitchMode mode;
        const char* afterFirst;    // once the first level is in place
        const char* unloadStarted; // at the end of the run that asks to unload it
        const char* afterSecond;
    };
    // With the level scene active, the main scene has to take over before the unload begins, hence
    // "main" in the middle column of both rows.
    const Case cases[] = {
        {SceneSwitchMode::KeepMainSceneAsActive, "main", "main", "main"},
        {SceneSwitchMode::SetLevelSceneAsActive, "level_a", "main", "level_b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        AdditiveRig rig;
        rig.Start(c.mode, nullptr);
        rig.RequestAndStep(0);
        ASSERT_EQ(rig.SpawnAll(), std::vector<std::string>{"level_a"});
        EXPECT_EQ(rig.ActiveSceneName(), c.afterFirst);

        rig.RequestAndStep(1);
        // Stops at the end of the run that clears the entities and asks for the unload, while
        // level_a is still among the loaded scenes.
        while (rig.Operation() && !rig.Operation()->EntitiesCleared)
            rig.Frames(1);
        ASSERT_NE(rig.Operation(), nullptr);
        ASSERT_NE(rig.engine->FindScene("level_a"), nullptr) << "the unload ends at the next frame";
        EXPECT_EQ(rig.ActiveSceneName(), c.unloadStarted);

        ASSERT_EQ(rig.SpawnAll(), std::vector<std::string>{"level_b"});
        EXPECT_EQ(rig.ActiveSceneName(), c.afterSecond);
    }
}

TEST(AdditiveSceneLoadSpawner, OverlappingRequestsAreTakenInTurnAndTheLastAskedForStays) {
    struct Case {
        const char* when;
        // A value of -1 means that no frame at all is run between the two requests.
        int framesBetween; // after the first request, before the second
    };
    const Case cases[] = {
        {"in the same frame", -1},
        {"while the first waits", 2},
        {"while the first scene loads", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        AdditiveRig rig;
        RecordingLoadingView& view = rig.MakeView();
        rig.Start(SceneSwitchMode::SetLevelSceneAsActive, &view);
        rig.Request(0);
        if (c.framesBetween >= 0) {
            // One frame takes up the first request at time 0, and the rest move on from there: 2
            // more reach 0.1 s, inside the wait, and 5 more reach 0.25 s, just past it.
            rig.Frames(1 + c.framesBetween);
            // If the wait or the frame length changed, this case would test the wrong stage
            // without notice, so the stage is checked here.
            if (c.framesBetween == 5) {
                ASSERT_TRUE(rig.Operation() && rig.Operation()->IsPrevSceneUnloaded) << "fixture: loading";
            }
        }
        rig.Request(1);
        // The second request neither replaces nor interrupts the first: level_a is spawned in full
        // before level_b takes its place.
        EXPECT_EQ(rig.SpawnAll(), (std::vector<std::string>{"level_a", "level_b"}));
        EXPECT_EQ(rig.LoadedSceneNames(), (std::vector<std::string>{"main", "level_b"}));
        EXPECT_EQ(rig.LevelObjectNames(), LEVEL_B);
        EXPECT_EQ(rig.ActiveSceneName(), "level_b");
        EXPECT_EQ(rig.engine.Log.Count(platform::LogLevel::Warning), 0u);
        const auto shows =
            std::count_if(view.Calls.begin(), view.Calls.end(), [](auto& x) { return x.What == "show"; });
        EXPECT_EQ(shows, 2) << "shown at each request";
        // A hide that came with the first level must not be the end of it, as the second request
        // shows the view again.
        EXPECT_EQ(view.Calls.back().What, "hide");
    }
}

TEST(AdditiveSceneLoadSpawner, WhenThePreviousSceneIsGoneAlreadyTheNextOneLoadsAnyway) {
    AdditiveRig rig;
    rig.Start(SceneSwitchMode::KeepMainSceneAsActive, nullptr);
    rig.RequestAndStep(0);
    ASSERT_EQ(rig.SpawnAll(), std::vector<std::string>{"level_a"});
    // The unload is asked of the engine directly, so the spawner is not told and still takes
    // level_a for the previous scene.
    ASSERT_NE(rig.engine->UnloadSceneAsync("level_a"), nullptr); // something else took it away
    // An unload ends at the next frame, so the scene is gone only after this step.
    rig.Frames(1);
    ASSERT_EQ(rig.engine->FindScene("level_a"), nullptr);

    rig.RequestAndStep(1);
    // The refused unload leaves no operation to wait for. The spawner has to go on to loading, or
    // SpawnAll would run into its frame limit.
    EXPECT_EQ(rig.SpawnAll(), std::vector<std::string>{"level_b"});
    EXPECT_EQ(rig.LoadedSceneNames(), (std::vector<std::string>{"main", "level_b"}));
    EXPECT_EQ(rig.LevelObjectNames(), LEVEL_B);
    // Exactly one warning shows that the unload was tried once and not repeated in each frame.
    EXPECT_EQ(rig.engine.Log.Count(platform::LogLevel::Warning), 1u)
        << "the engine's word on the refused unload";
}
