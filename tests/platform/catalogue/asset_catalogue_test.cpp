/*
 * Checks loading templates by address, from the request through to unloading. Load hands back a
 * handle that is not done yet, and a later engine step completes or fails it. Handles, live copies
 * and references from other templates keep a template in memory, and once these are gone a collect
 * may drop it. The tests therefore ask, step and then look at the handle, the log and the template
 * library.
 */
#include "../data/template_fixture.h"
#include "platform/catalogue/asset_catalogue.h"
#include "platform/data/data_error.h"
#include "platform/data/template_library.h"

#include <gtest/gtest.h>

using platform::LoadStatus;
using template_tests::DataFolder;
using template_tests::Linker;

namespace {

// A racer, a level that nests it and names it in a field, and an index with good and bad entries.
struct CatalogueFolder : DataFolder {
    // The base class has already built the engine when these files are written, so they must be in
    // place before the catalogue is first used.
    CatalogueFolder() {
        Write("templates/racers/racer.json",
              R"({"root": {"name": "Racer", "children": [{"name": "Body"}]}})");
        Write("templates/level.json", R"({"root": {"name": "Level", "children": [
            {"template": "racers/racer.json"},
            {"name": "Spawner", "behaviours": [{"type": "Linker", "fields": {"_spawn": {"template": "racers/racer.json"}}}]}]}})");
        Write("templates/broken.json", R"({"root": {"name": "B", "layer": 40}})");
        Write("scenes/secret.json", R"({"root": {"name": "Secret"}})");
        // Index paths start at the data folder, while the library's Find takes paths inside the
        // templates folder. "sideways" begins with the right folder and then climbs out of it, so
        // comparing the start of the path is not enough to refuse it.
        Write("catalogue.json", R"({"addresses": {
            "racer": "templates/racers/racer.json", "level": "templates/level.json",
            "broken": "templates/broken.json", "missing": "templates/none.json",
            "escape": "../outside.json", "absolute": "/etc/passwd", "sideways": "templates/../scenes/secret.json"}})");
    }
    platform::AssetCatalogue& Catalogue() { return engine->Catalogue(); }
};

} // namespace

TEST(AssetCatalogue, AHeldLoadReportsNotDoneAndItsFractionThenSucceeds) {
    CatalogueFolder f;
    // Holding has to be switched on before Load. It stops a load after reading, so the halfway
    // state can be seen for as many frames as wanted.
    f.Catalogue().SetHoldLoads(true);
    platform::LoadHandle handle = f.Catalogue().Load("racer");
    // The copy is taken while the load is pending, to show that it learns of the result later.
    const platform::LoadHandle copy = handle;
    EXPECT_TRUE(handle.IsValid());
    EXPECT_EQ(handle.Status(), LoadStatus::None);
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(handle.PercentComplete(), 0.0f);
    EXPECT_EQ(handle.Result(), nullptr);

    f.engine.Steps(3);
    EXPECT_EQ(handle.Status(), LoadStatus::None);
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(handle.PercentComplete(), 0.5f) << "read and parsed, not built";
    // A held template is not in the library yet, so nobody can find a half-made one.
    EXPECT_EQ(f.engine->Templates().Find("racers/racer.json"), nullptr);

    f.Catalogue().ReleaseHeldLoads();
    // Releasing does not finish the load by itself. The next step builds the template.
    f.engine.Steps(1);
    EXPECT_EQ(handle.Status(), LoadStatus::Succeeded);
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.PercentComplete(), 1.0f);
    ASSERT_NE(handle.Result(), nullptr);
    EXPECT_EQ(handle.Result(), f.engine->Templates().Find("racers/racer.json"));
    EXPECT_EQ(copy.Result(), handle.Result()) << "copies of a handle share its state";
    EXPECT_EQ(f.engine->Instantiate(*handle.Result()).Child(0).Name(), "Body");
    EXPECT_EQ(f.engine.Log.Lines.size(), 0u);
    EXPECT_EQ(f.Catalogue().PendingCount(), 0u);
}

TEST(AssetCatalogue, ALoadAskedForInOneFrameIsDoneAtTheStartOfTheNext) {
    CatalogueFolder f;
    platform::LoadHandle first = f.Catalogue().Load("level");
    EXPECT_FALSE(first.IsDone()) << "never done within Load, so callers see one behaviour";
    f.engine.Steps(1);
    EXPECT_EQ(first.Status(), LoadStatus::Succeeded);
    platform::LoadHandle again = f.Catalogue().Load("racer"); // loaded already, with the level
    // Even a template already in memory is reported a frame later, so callers need not handle an
    // immediate answer.
    EXPECT_FALSE(again.IsDone());
    f.engine.Steps(1);
    EXPECT_EQ(again.Status(), LoadStatus::Succeeded);
    // The level nests the racer, so loading it brought in both. The second request reuses the
    // racer and the count stays at two.
    EXPECT_EQ(f.engine->Templates().Count(), 2u) << "each template is loaded once";
}

TEST(AssetCatalogue, BadAddressesFailCleanlyWithOneLogLine) {
    struct Case {
        const char* address;
        const char* logged;    // part of the one error line
        const char* notLogged; // a path from data that must not be followed or echoed
    };
    const Case cases[] = {
        {"nowhere", "no address \"nowhere\" in catalogue.json", nullptr},
        {"escape", "not a path into the templates folder", "outside.json"},
        {"absolute", "not a path into the templates folder", "/etc/passwd"},
        {"sideways", "not a path into the templates folder", "secret"},
        {"missing", "templates/none.json: (top level): cannot open", nullptr},
        {"broken", "templates/broken.json: /root/layer: expected a layer from 0 to 31, found 40", nullptr},
    };
    for (const Case& c : cases) {
        // A new folder and engine for every case, so the log and the library start empty and the
        // counts belong to that case.
        CatalogueFolder f;
        platform::LoadHandle handle = f.Catalogue().Load(c.address);
        f.engine.Steps(1);
        EXPECT_EQ(handle.Status(), LoadStatus::Failed) << c.address;
        EXPECT_TRUE(handle.IsDone()) << c.address;
        // A failed load is finished too. Code that waits for 1.0 would otherwise wait forever.
        EXPECT_EQ(handle.PercentComplete(), 1.0f) << c.address;
        EXPECT_EQ(handle.Result(), nullptr) << c.address;
        // This must be fatal, as the first line is read next.
        ASSERT_EQ(f.engine.Log.Lines.size(), 1u) << c.address;
        const auto& line = f.engine.Log.Lines[0];
        EXPECT_EQ(line.Level, platform::LogLevel::Error) << c.address;
        EXPECT_NE(line.Text.find(c.logged), std::string::npos) << c.address << ": " << line.Text;
        if (c.notLogged) {
            EXPECT_EQ(line.Text.find(c.notLogged), std::string::npos) << c.address << ": " << line.Text;
        }
        // The handle carries the same text as the log, so a caller can report the failure without
        // reading the log.
        EXPECT_EQ(handle.Error(), line.Text);
        EXPECT_EQ(f.engine->Templates().Count(), 0u) << c.address;
        f.engine.Steps(2);
        EXPECT_EQ(f.engine.Log.Lines.size(), 1u) << c.address << ": one line, not one a frame";
    }
}

TEST(AssetCatalogue, ABadIndexIsADataErrorNamingTheIndex) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"addresses": {"a": 3}})", "/addresses/a"},
        {R"({"adresses": {}})", "/adresses"},
        {R"([1, 2])", ""},
    };
    for (auto& [text, pointer] : cases) {
        DataFolder f;
        f.Write("catalogue.json", text);
        try {
            // A bad index throws from Load itself, unlike a bad address, which gives a handle that
            // fails later.
            f.engine->Catalogue().Load("a");
            ADD_FAILURE() << text << ": no error";
        } catch (const platform::DataError& e) {
            EXPECT_EQ(e.File(), "catalogue.json") << text;
            EXPECT_EQ(e.Pointer(), pointer) << text;
        }
    }
}

TEST(AssetCatalogue, UnusedTemplatesAreDroppedOnlyOnceNothingHoldsOrReferencesThem) {
    CatalogueFolder f;
    platform::LoadHandle handle = f.Catalogue().Load("level");
    f.engine.Steps(1);
    ASSERT_EQ(handle.Status(), LoadStatus::Succeeded);
    // The handle holds the level and the level names the racer, so neither can go even though
    // nothing has been instantiated.
    EXPECT_EQ(f.engine->UnloadUnusedAssets(), 0u) << "held, and the racer is named by the level's spawner";

    platform::SceneObject& copy = f.engine->Instantiate(*handle.Result(), &f.engine->CreateScene("race"));
    // Release also empties the caller's handle, so the template must not be reached through it
    // afterwards.
    f.Catalogue().Release(handle);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(handle.Result(), nullptr);
    // The level goes although a copy of it is still alive: a copy does not need the template it
    // was made from. The racer stays because the copy's spawner refers to it.
    EXPECT_EQ(f.engine->UnloadUnusedAssets(), 1u);
    EXPECT_EQ(f.engine->Templates().Find("level.json"), nullptr);
    platform::Template* racer = f.engine->Templates().Find("racers/racer.json");
    ASSERT_NE(racer, nullptr) << "a live copy still names it";
    // Child 0 is the nested racer and child 1 the spawner.
    EXPECT_EQ(copy.Child(1).GetComponent<Linker>()->Spawn.Get(), racer);

    f.engine->Destroy(copy);
    // The copy is gone once this frame ends, and with it the last reference to the racer.
    f.engine.Steps(1);
    EXPECT_EQ(f.engine->UnloadUnusedAssets(), 1u);
    EXPECT_EQ(f.engine->Templates().Count(), 0u);

    // Loading straight from the library involves no handle, so there is nothing to release and the
    // collect leaves the template alone.
    f.engine->Templates().Load("racers/racer.json");
    EXPECT_EQ(f.engine->UnloadUnusedAssets(), 0u) << "loaded from code: kept for the engine's life";
}

TEST(AssetCatalogue, IncrementalCollectStopsWhenItsBudgetIsSpent) {
    CatalogueFolder f;
    platform::LoadHandle handle = f.Catalogue().Load("level");
    f.engine.Steps(1);
    f.Catalogue().Release(handle);
    ASSERT_EQ(f.engine->Templates().Count(), 2u);
    // With a budget of zero a call still drops one template, so repeated calls make progress.
    // False means there is more to do, and the second call returns true once both are gone.
    EXPECT_FALSE(f.engine->IncrementalCollect(0.0))
        << "one template per call at least, and the budget is spent";
    EXPECT_EQ(f.engine->Templates().Count(), 1u);
    EXPECT_TRUE(f.engine->IncrementalCollect(0.0));
    EXPECT_EQ(f.engine->Templates().Count(), 0u);
}

TEST(AssetCatalogue, ReleasingAPendingLoadAbandonsIt) {
    CatalogueFolder f;
    platform::LoadHandle handle = f.Catalogue().Load("racer");
    // Released before any step, so the load must neither build a template nor stay in the pending
    // count.
    f.Catalogue().Release(handle);
    f.engine.Steps(1);
    EXPECT_EQ(handle.Status(), LoadStatus::None);
    EXPECT_EQ(f.Catalogue().PendingCount(), 0u);
    EXPECT_EQ(f.engine->Templates().Count(), 0u);

    DataFolder other;
    // A handle belongs to the catalogue that gave it out. Passing it to another one throws and is
    // not ignored.
    platform::LoadHandle foreign = other.engine->Catalogue().Load("x");
    EXPECT_THROW(f.Catalogue().Release(foreign), std::invalid_argument);
}

TEST(AssetCatalogue, LoadsWorkWithoutAWorkerThreadAndAnEngineEndsWithReadsInFlight) {
    {
        CatalogueFolder f;
        // Without the worker the load must still be done after a single step, so callers see the
        // same timing either way.
        f.Catalogue().SetThreaded(false);
        platform::LoadHandle handle = f.Catalogue().Load("level");
        f.engine.Steps(1);
        EXPECT_EQ(handle.Status(), LoadStatus::Succeeded);
    }
    {
        // The engine goes with reads queued and nobody waiting: its worker is stopped and joined.
        CatalogueFolder f;
        // Steps then does not wait for the reads, so the block can end while some are still
        // queued.
        f.Catalogue().SetWaitForReads(false);
        // The returned handles are dropped at once without a Release. No expectation follows,
        // since the check is that the engine can be destroyed here without hanging or crashing.
        for (const char* address : {"racer", "level", "broken", "missing"})
            f.Catalogue().Load(address);
        f.engine.Steps(1);
    }
}
