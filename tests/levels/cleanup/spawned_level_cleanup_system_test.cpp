/*
 * Runs the level clean-up system by itself against entities, load records and templates set up by
 * hand. A test builds a CleanupRig, adds level entities and records with or without the clean-up
 * mark, then calls Run, which raises a level-spawned notice if asked, runs the systems once and
 * steps the engine. Afterwards the test looks at the world, the handles and the template library
 * to see what survived. Marked things go and unused assets are unloaded on a notice; without one,
 * everything stays.
 */
#include "common/headless_engine.h"
#include "common/temp_dir.h"
#include "levels/cleanup/spawned_level_cleanup_system.h"
#include "platform/catalogue/asset_catalogue.h"
#include "platform/data/template_library.h"
#include "views/view_hub/scene_view.h"

#include <gtest/gtest.h>

using namespace Modules::LevelSpawner;
using Modules::ViewHub::SceneView;

namespace {

// The clean-up alone in a group, with level entities and spawn records made by hand as a spawner
// leaves them, and a released template that nothing uses any more.
struct CleanupRig {
    // Members are built in this order: the engine's configuration needs the directory's path, and
    // the systems need the world. They are destroyed in reverse, so the directory outlives the
    // engine that reads from it.
    testing_support::TempDir dir;
    testing_support::HeadlessEngine engine{platform::EngineConfig{dir.Str(), {}}};
    ecs::World world;
    ecs::Systems systems{world};
    platform::LoadHandle spare;

    // The members already exist when this body runs, so the files are written after the engine is
    // built but before the first load asks for them. The engine is injected before Init so that
    // the system has it from the start.
    CleanupRig() {
        for (const char* name : {"old", "current", "spare"})
            dir.Write(std::string("templates/") + name + ".json",
                      std::string(R"({"root": {"name": ")") + name + R"("}})");
        dir.Write("catalogue.json", R"({"addresses": {"old": "templates/old.json",
            "current": "templates/current.json", "spare": "templates/spare.json"}})");
        systems.Add<SpawnedLevelCleanupSystem>();
        systems.Inject<platform::Engine>(&engine.Get());
        systems.Init();
        // Loading and then releasing leaves the template in memory with no user. That makes it a
        // probe: it disappears when unused assets are unloaded, not at the release itself.
        spare = Loaded("spare");
        engine->Catalogue().Release(spare);
    }
    // Load only starts the work; the one step lets it finish, so callers get a handle that is
    // already loaded or, for an address the catalogue lacks, failed.
    platform::LoadHandle Loaded(const char* address) {
        platform::LoadHandle handle = engine->Catalogue().Load(address);
        engine.Steps(1);
        return handle;
    }
    // The library's paths are relative to the templates folder: "spare.json" stands for
    // templates/spare.json, while the catalogue entry spells out the folder.
    bool TemplateLoaded(const char* path) { return engine->Templates().Find(path) != nullptr; }

    struct Level {
        ecs::Entity entity;
        // Turns false once the object is destroyed, so a test can ask about it afterwards without
        // touching a dead object.
        platform::Ref<platform::SceneObject> object;
    };
    // Get adds a component that the entity lacks, which is why the results for the tags are
    // dropped.
    Level LevelEntity(const char* name, bool marked) {
        const ecs::Entity e = world.NewEntity();
        platform::SceneObject& object = engine->CreateObject(name);
        world.Get<SceneView>(e).SceneObject = &object;
        world.Get<LevelEntityTag>(e);
        if (marked)
            world.Get<CleanEntityTag>(e);
        return {e, &object};
    }
    // The handle comes in by value, so the caller keeps a copy. After a clean-up that copy tells
    // whether the load was released, even though the record holding the other one is gone.
    ecs::Entity Record(platform::LoadHandle handle, bool spawned, bool marked) {
        const ecs::Entity e = world.NewEntity();
        world.Get<AddressableLevelAsset>(e).Handle = std::move(handle);
        if (spawned)
            world.Get<AssetSpawnedTag>(e);
        if (marked)
            world.Get<CleanEntityTag>(e);
        return e;
    }
    // One run, with or without a level-spawned notice, then the end of the frame.
    void Run(bool levelSpawned) {
        const ecs::Entity notice = levelSpawned ? world.NewEntity() : ecs::Entity::Null();
        if (levelSpawned)
            world.Get<LevelSpawnedSignal>(notice);
        systems.Run();
        // The notice lasts for a single run; left alive, it would trigger the clean-up again in
        // the next one.
        world.DelEntity(notice);
        engine.Steps(1);
    }
};

} // namespace

// Both the entity and the record are marked here, so the missing notice is the one thing that
// keeps them.
TEST(SpawnedLevelCleanup, DoesNothingWithoutALevelSpawnedNotice) {
    CleanupRig rig;
    const auto old = rig.LevelEntity("old-root", true);
    const platform::LoadHandle oldHandle = rig.Loaded("old");
    const ecs::Entity oldRecord = rig.Record(oldHandle, true, true);
    rig.Run(false);
    EXPECT_TRUE(rig.world.IsAlive(old.entity));
    EXPECT_TRUE(old.object);
    EXPECT_TRUE(rig.world.IsAlive(oldRecord));
    EXPECT_TRUE(oldHandle.IsValid());
    EXPECT_TRUE(rig.TemplateLoaded("spare.json")) << "memory is given back only on a notice";
}

TEST(SpawnedLevelCleanup, OnANoticeRemovesOnlyWhatWasMarkedAndAlwaysGivesMemoryBack) {
    for (bool firstLevel : {true, false}) {
        SCOPED_TRACE(firstLevel ? "first level: nothing marked" : "a later level");
        CleanupRig rig;
        const auto current = rig.LevelEntity("current-root", false);
        const auto currentElement = rig.LevelEntity("current-gate", false);
        const platform::LoadHandle currentHandle = rig.Loaded("current");
        const ecs::Entity currentRecord = rig.Record(currentHandle, true, false);
        // "nowhere" is not in the catalogue, so the load ends as failed. Its record gets neither
        // the spawned tag nor the mark, and has to outlive the clean-up.
        const platform::LoadHandle failedHandle = rig.Loaded("nowhere");
        ASSERT_EQ(failedHandle.Status(), platform::LoadStatus::Failed);
        const ecs::Entity failedRecord = rig.Record(failedHandle, false, false);
        CleanupRig::Level old{};
        ecs::Entity oldRecord = ecs::Entity::Null();
        platform::LoadHandle oldHandle;
        if (!firstLevel) {
            old = rig.LevelEntity("old-root", true);
            oldHandle = rig.Loaded("old");
            oldRecord = rig.Record(oldHandle, true, true);
        }

        rig.Run(true);
        EXPECT_FALSE(rig.TemplateLoaded("spare.json")) << "unused assets unloaded on every notice";
        // A level may own several entities, so the root and a further element are both checked.
        for (const auto* level : {&current, &currentElement}) {
            EXPECT_TRUE(rig.world.IsAlive(level->entity));
            EXPECT_TRUE(level->object);
        }
        EXPECT_TRUE(rig.world.IsAlive(currentRecord));
        EXPECT_TRUE(currentHandle.IsValid());
        EXPECT_TRUE(rig.TemplateLoaded("current.json"));
        EXPECT_TRUE(rig.world.IsAlive(failedRecord));
        EXPECT_TRUE(failedHandle.IsValid()) << "a failed record is never marked, so never released";
        if (firstLevel)
            continue;
        EXPECT_FALSE(rig.world.IsAlive(old.entity));
        EXPECT_FALSE(old.object) << "destroying the entity destroys its object";
        EXPECT_FALSE(rig.world.IsAlive(oldRecord));
        EXPECT_FALSE(oldHandle.IsValid());
        EXPECT_FALSE(rig.TemplateLoaded("old.json")) << "released before the unload, so it goes at once";
    }
}

TEST(SpawnedLevelCleanup, EachNoticeBothUnloadsAndCollects) {
    CleanupRig rig;
    const platform::AssetCatalogue& catalogue = rig.engine->Catalogue();
    // Counted from here, so that unloads or collects made while the rig was set up don't matter.
    const std::size_t unloads = catalogue.UnloadCount(), collects = catalogue.CollectCount();
    rig.Run(false);
    EXPECT_EQ(catalogue.UnloadCount(), unloads);
    EXPECT_EQ(catalogue.CollectCount(), collects);
    rig.Run(true);
    EXPECT_EQ(catalogue.UnloadCount(), unloads + 1);
    EXPECT_EQ(catalogue.CollectCount(), collects + 1);
}
