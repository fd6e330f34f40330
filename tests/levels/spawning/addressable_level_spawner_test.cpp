/*
 * Runs the addressable spawner inside its whole system group and follows a level from request to
 * removal. A request becomes a record that holds the load's handle. Once the load is done and more
 * than 0.3 s of game time has passed, the level's entities appear and a LevelSpawnedSignal sits on
 * the record for that frame. Entities of the level before are marked at the request but removed
 * only when the next level is in place, so a failed or refused load leaves them standing. Tests
 * set up the catalogue, the check and the view first, call Start, and then step frames.
 */
#include "platform/catalogue/asset_catalogue.h"
#include "platform/data/template_library.h"
#include "spawner_rig.h"
#include "views/view_hub/entity_ref.h"
#include "views/view_hub/scene_view.h"
#include "views/view_hub/view_element.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace Modules::LevelSpawner;
using level_tests::Mode;
using level_tests::RecordingLoadingView;
using level_tests::SpawnerRig;
using Modules::ViewHub::EntityRef;
using Modules::ViewHub::SceneView;
using Modules::ViewHub::ViewElement;

namespace {

// Level 0 is a track with an active element (which has an active element below it) and an element
// on an inactive object; level 1 is a bare object; level 2's address is not in the catalogue.
struct CatalogueRig : SpawnerRig {
    // 0.1 s frames: the third frame after a request made at time 0 sits exactly at the minimum.
    CatalogueRig() : SpawnerRig(0.1) {
        Write("templates/levels/track.json", R"({"root": {"name": "Track", "children": [
            {"name": "Gate", "behaviours": [{"type": "ViewElement"}],
             "children": [{"name": "Lamp", "behaviours": [{"type": "ViewElement"}]}]},
            {"name": "Hidden", "active": false, "behaviours": [{"type": "ViewElement"}]}]}})");
        Write("templates/levels/plain.json", R"({"root": {"name": "Plain"}})");
        Write("catalogue.json", R"({"addresses": {"track": "templates/levels/track.json",
                                                  "plain": "templates/levels/plain.json"}})");
        // The position in this list is the LevelID a request carries, so Request(0) asks for the
        // track and Request(2) for the address that fails.
        levels.Levels = {"track", "plain", "nowhere"};
    }

    // Names of the objects the level entities stand for, sorted.
    std::vector<std::string> LevelObjectNames() {
        std::vector<std::string> names;
        for (ecs::Entity e : All<LevelEntityTag>()) {
            // TryGet only looks, whereas Get also hands a component to an entity that had none,
            // which is how Request fills a new one. An entity without a view, or whose object is
            // gone, is listed as "?" so that the comparison of names fails instead of the test
            // crashing.
            const SceneView* view = World().TryGet<SceneView>(e);
            names.push_back(view && view->SceneObject ? view->SceneObject->Name() : "?");
        }
        // Sorted so that the expected lists don't depend on the order in which the filter visits
        // entities.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Returns Refs, not plain pointers, because the tests ask them after later frames whether the
    // objects still exist. Take them while the level stands: the entities that lead to the objects
    // are removed along with it.
    std::vector<platform::Ref<platform::SceneObject>> LevelObjects() {
        std::vector<platform::Ref<platform::SceneObject>> out;
        for (ecs::Entity e : All<LevelEntityTag>())
            out.emplace_back(World().Get<SceneView>(e).SceneObject.Get());
        return out;
    }
    // Counts the log lines whose whole text equals `text`; a line that merely contains it doesn't
    // count.
    std::size_t ErrorsLike(const std::string& text) const {
        return static_cast<std::size_t>(std::count_if(engine.Log.Lines.begin(), engine.Log.Lines.end(),
                                                      [&](auto& line) { return line.Text == text; }));
    }
};

// An empty list passes both this check and NoneAlive, so the tests also pin the number of level
// entities, 3 for the track.
bool AllAlive(const std::vector<platform::Ref<platform::SceneObject>>& objects) {
    return std::all_of(objects.begin(), objects.end(), [](auto& o) { return static_cast<bool>(o); });
}
bool NoneAlive(const std::vector<platform::Ref<platform::SceneObject>>& objects) {
    return std::none_of(objects.begin(), objects.end(), [](auto& o) { return static_cast<bool>(o); });
}

// Compared character by character, with its tags, spelling, trailing space and newlines, both with
// the log line and with UnresolvedLevelFailure::Message.
const std::string FAILED_NOWHERE = "<color=darkblue>LevelSpawner:</color> AssetCatalog load operation failed "
                                   "<color=red>FailedAdress: nowhere</color>\nLOOK AT: "
                                   "docs/troubleshooting.md#level-load-failed \n\n";

} // namespace

TEST(AddressableLevelSpawner, SpawnsInTheFirstRunMoreThanTheMinimumOfGameTimeAfterTheRequest) {
    CatalogueRig rig;
    rig.Start(Mode::addresable, nullptr);
    // The first frame runs at game time 0, so the request's start time is 0 and the times below
    // are also the time elapsed since it.
    ASSERT_EQ(rig.RequestAndStep(1), 0.0f);
    ASSERT_EQ(rig.Count<AddressableLevelAsset>(), 1u)
        << "the record is made in the run that took the request";
    EXPECT_EQ(rig.Count<LevelEntityTag>(), 0u);

    // These frames run at 0.1, 0.2 and 0.3 s. The wait has to be exceeded, not just reached, so
    // the level comes in the fourth frame, at 0.4 s.
    rig.Frames(3);
    ASSERT_EQ(rig.Now(), 0.3f) << "fixture: this frame is exactly the minimum after the request";
    EXPECT_TRUE(rig.World().Get<AddressableLevelAsset>(rig.All<AddressableLevelAsset>()[0]).Handle.IsDone());
    EXPECT_EQ(rig.Count<LevelEntityTag>(), 0u) << "done, but not more than 0.3 s after the request";

    rig.Frames(1);
    EXPECT_EQ(rig.LevelObjectNames(), std::vector<std::string>{"Plain"});
    EXPECT_EQ(rig.Count<LevelSpawnedSignal>(), 1u);
    EXPECT_EQ(rig.Count<AssetSpawnedTag>(), 1u);
}

TEST(AddressableLevelSpawner, WaitsForGameTimeNotFramesAndForASlowLoad) {
    CatalogueRig rig;
    rig.Start(Mode::addresable, nullptr);
    // With a time scale of 0 the frames still run and the load can finish, but the elapsed time
    // stays at 0.
    rig.engine->Time().SetTimeScale(0.0f);
    rig.RequestAndStep(1);
    rig.Frames(30);
    EXPECT_EQ(rig.Count<LevelEntityTag>(), 0u) << "a paused game does not spawn, however many frames pass";
    rig.engine->Time().SetTimeScale(1.0f);
    EXPECT_EQ(rig.FramesUntilSpawned(), 4) << "0.1, 0.2, 0.3 of game time, then past the minimum";

    rig.engine->Catalogue().SetHoldLoads(true);
    rig.RequestAndStep(0);
    // Six frames are 0.6 s, twice the minimum, so from here on the held load is the only thing the
    // spawner waits for.
    rig.Frames(6);
    EXPECT_EQ(rig.Count<LevelSpawnedSignal>(), 0u) << "past the minimum, but the load is not done";
    rig.engine->Catalogue().ReleaseHeldLoads();
    EXPECT_EQ(rig.FramesUntilSpawned(), 1) << "spawned in the first run in which the load is done";
}

TEST(AddressableLevelSpawner, TwoRequestsInOneFrameMakeOneRecordForTheLast) {
    CatalogueRig rig;
    rig.Start(Mode::addresable, nullptr);
    // Both requests are pending when the spawner runs; the later one wins and level 0 never gets a
    // record.
    rig.Request(0);
    rig.Request(1);
    rig.Frames(1);
    const auto records = rig.All<AddressableLevelAsset>();
    ASSERT_EQ(records.size(), 1u);
    const AddressableLevelAsset& record = rig.World().Get<AddressableLevelAsset>(records[0]);
    EXPECT_EQ(record.TargetAddres, "plain");
    EXPECT_EQ(record.Handle.Address(), "plain");
    EXPECT_EQ(record.StartTime, 0.0f);
    EXPECT_EQ(rig.Count<SpawnLevelSignal>(), 0u) << "requests last one frame";
    ASSERT_GT(rig.FramesUntilSpawned(), 0);
    EXPECT_EQ(rig.LevelObjectNames(), std::vector<std::string>{"Plain"});
}

// Covers the handover between two levels. The request marks the old entities and the old record
// with CleanEntityTag, the old level stays whole while the next one loads, and objects, entities,
// record and handle all go in the frame that brings the next LevelSpawnedSignal.
TEST(AddressableLevelSpawner, ThePreviousLevelGoesInTheFrameTheNextOneIsInPlace) {
    struct Case {
        const char* what;
        int next;
        std::vector<std::string> objects;
        bool oldTemplateStays; // held by the new record
    };
    const Case cases[] = {
        {"another level", 1, {"Plain"}, false},
        {"the same level again, as after a restart", 0, {"Gate", "Lamp", "Track"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CatalogueRig rig;
        rig.Start(Mode::addresable, nullptr);
        rig.RequestAndStep(0);
        ASSERT_GT(rig.FramesUntilSpawned(), 0);
        const auto oldEntities = rig.All<LevelEntityTag>();
        const auto oldObjects = rig.LevelObjects();
        const ecs::Entity oldRecord = rig.All<AddressableLevelAsset>()[0];
        // A copy of the handle, kept because the record is gone by the time it is checked. It
        // turns invalid once the record's load is released.
        const platform::LoadHandle oldHandle = rig.World().Get<AddressableLevelAsset>(oldRecord).Handle;
        ASSERT_EQ(oldEntities.size(), 3u);

        rig.RequestAndStep(c.next);
        for (ecs::Entity e : oldEntities)
            EXPECT_TRUE(rig.World().Has<CleanEntityTag>(e)) << "marked at the request";
        EXPECT_TRUE(rig.World().Has<CleanEntityTag>(oldRecord));
        int frames = 0;
        // Stepped by hand instead of through FramesUntilSpawned so that the old level can be
        // checked before each frame. The cap of 20 frames ends the loop if no level comes, and the
        // count after it then fails.
        while (rig.Count<LevelSpawnedSignal>() == 0 && frames++ < 20) {
            EXPECT_TRUE(AllAlive(oldObjects)) << "the old level stays on screen while the next one loads";
            EXPECT_TRUE(rig.World().IsAlive(oldRecord));
            rig.Frames(1);
        }
        ASSERT_EQ(rig.Count<LevelSpawnedSignal>(), 1u);
        EXPECT_TRUE(NoneAlive(oldObjects)) << "gone at the end of the frame the next level came";
        for (ecs::Entity e : oldEntities)
            EXPECT_FALSE(rig.World().IsAlive(e));
        EXPECT_FALSE(rig.World().IsAlive(oldRecord));
        EXPECT_FALSE(oldHandle.IsValid()) << "the old record's handle is released";
        // After a restart the new record has loaded the same template before the old handle is
        // released, so the template stays in the library. With another level nothing holds the
        // track any more and it is unloaded.
        EXPECT_EQ(rig.engine->Templates().Find("levels/track.json") != nullptr, c.oldTemplateStays);

        EXPECT_EQ(rig.LevelObjectNames(), c.objects);
        EXPECT_TRUE(AllAlive(rig.LevelObjects()));
        EXPECT_EQ(rig.Count<CleanEntityTag>(), 0u);
        const ecs::Entity record = rig.All<AddressableLevelAsset>()[0];
        const platform::LoadHandle& handle = rig.World().Get<AddressableLevelAsset>(record).Handle;
        EXPECT_TRUE(handle.IsValid());
        // Releasing the old load must not take the new level's template along, which matters most
        // when both are the same one.
        EXPECT_NE(rig.engine->Templates().Find(handle.Result()->Path()), nullptr);
    }
}

TEST(AddressableLevelSpawner, AFailedLoadIsLoggedOnceThenCountedAndLeavesThePreviousLevel) {
    CatalogueRig rig;
    rig.Start(Mode::addresable, nullptr);
    rig.RequestAndStep(0);
    ASSERT_GT(rig.FramesUntilSpawned(), 0);
    const auto trackObjects = rig.LevelObjects();

    rig.RequestAndStep(2);
    EXPECT_EQ(rig.ErrorsLike(FAILED_NOWHERE), 0u) << "a record is first looked at in the next run";
    rig.Frames(1);
    EXPECT_EQ(rig.ErrorsLike(FAILED_NOWHERE), 1u);
    // The first look in the frame above counts as 1 and these four bring the count to 5, while the
    // log still has a single line.
    rig.Frames(4);
    EXPECT_EQ(rig.ErrorsLike(FAILED_NOWHERE), 1u) << "said once, then counted";
    EXPECT_EQ(UnresolvedLevelFailure::Frames, 5);
    EXPECT_EQ(UnresolvedLevelFailure::Message, FAILED_NOWHERE);
    EXPECT_TRUE(AllAlive(trackObjects));
    EXPECT_EQ(rig.Count<LevelEntityTag>(), 3u);
    EXPECT_EQ(rig.Count<AssetSpawnedTag>(), 1u) << "the failed record is never spawned";
    // Two records exist here, the track's and the failed one, and only the track's carries
    // AssetSpawnedTag. A null entity means that no failed record was found and trips the assert
    // below.
    const ecs::Entity failed = [&] {
        for (ecs::Entity e : rig.All<AddressableLevelAsset>())
            if (!rig.World().Has<AssetSpawnedTag>(e))
                return e;
        return ecs::Entity::Null();
    }();
    ASSERT_FALSE(failed.IsNull());
    const platform::LoadHandle failedHandle = rig.World().Get<AddressableLevelAsset>(failed).Handle;

    // A later level replaces the one still on screen; the failed record stays and keeps its handle.
    rig.RequestAndStep(1);
    const int spawnedIn = rig.FramesUntilSpawned();
    ASSERT_GT(spawnedIn, 0);
    EXPECT_TRUE(NoneAlive(trackObjects));
    EXPECT_EQ(rig.LevelObjectNames(), std::vector<std::string>{"Plain"});
    EXPECT_TRUE(rig.World().IsAlive(failed));
    EXPECT_FALSE(rig.World().Has<CleanEntityTag>(failed));
    EXPECT_TRUE(failedHandle.IsValid());
    EXPECT_EQ(failedHandle.Status(), platform::LoadStatus::Failed);
    EXPECT_EQ(UnresolvedLevelFailure::Message, "") << "a level is in place again";
    // The failed record is still looked at in every frame after a level is in place: 5 frames so
    // far, 1 for the request, spawnedIn until the level came and 2 here. With spawnedIn at 4 that
    // makes 12.
    rig.Frames(2);
    EXPECT_EQ(rig.ErrorsLike(FAILED_NOWHERE), 1u);
    EXPECT_EQ(rig.World().Get<AddressableLevelAsset>(failed).FailedFrames, 5 + 1 + spawnedIn + 2);
}

// The plain level loads without trouble but the check turns it down, so no signal comes, the
// track's record stays the only spawned one and the reason is logged once. A later level that
// passes clears the message.
TEST(AddressableLevelSpawner, ALevelTheCheckRefusesIsNotPutInPlaceAndIsNamedOnce) {
    struct RefusePlain final : ILevelCheck {
        std::string Problem(const platform::Template& level) const override {
            return level.Root().Name() == "Plain" ? "it has no racers" : "";
        }
    } refuse;
    CatalogueRig rig;
    // Has to come before Start, which hands the check to the loop while it builds the group; set
    // later, it would not be asked.
    rig.check = &refuse;
    rig.Start(Mode::addresable, nullptr);
    rig.RequestAndStep(0);
    ASSERT_GT(rig.FramesUntilSpawned(), 0);
    rig.RequestAndStep(1);
    // 30 frames are 3 s, ten times the minimum wait, so -1 here means refused and not merely late.
    EXPECT_EQ(rig.FramesUntilSpawned(30), -1);
    EXPECT_EQ(rig.Count<AssetSpawnedTag>(), 1u);
    EXPECT_EQ(rig.ErrorsLike("level 1 (templates/levels/plain.json) is refused: it has no racers"), 1u);
    EXPECT_EQ(UnresolvedLevelFailure::Message,
              "level 1 (templates/levels/plain.json) is refused: it has no racers");
    rig.RequestAndStep(0);
    ASSERT_GT(rig.FramesUntilSpawned(), 0);
    EXPECT_EQ(UnresolvedLevelFailure::Message, "");
}

TEST(AddressableLevelSpawner, LevelEntitiesAreTheRootAndTheElementsOnActiveObjects) {
    struct Case {
        int level;
        std::vector<std::string> objects;
    };
    for (const Case& c : {Case{0, {"Gate", "Lamp", "Track"}}, Case{1, {"Plain"}}}) {
        CatalogueRig rig;
        rig.Start(Mode::addresable, nullptr);
        rig.RequestAndStep(c.level);
        ASSERT_GT(rig.FramesUntilSpawned(), 0) << c.level;
        EXPECT_EQ(rig.LevelObjectNames(), c.objects) << c.level;

        const ecs::Entity record = rig.All<AddressableLevelAsset>()[0];
        // Because the notice is on the record and not on the level's entities, one level gives one
        // signal however many entities it has.
        EXPECT_TRUE(rig.World().Has<LevelSpawnedSignal>(record)) << "the notice sits on the record";
        EXPECT_FALSE(rig.World().Has<LevelEntityTag>(record));
        for (ecs::Entity e : rig.All<LevelEntityTag>()) {
            const SceneView& view = rig.World().Get<SceneView>(e);
            platform::SceneObject& object = *view.SceneObject;
            EXPECT_EQ(view.Transform.Get(), &object.GetTransform());
            EXPECT_EQ(object.GetScene(), rig.engine->ActiveScene()) << c.level;
            if (!object.Parent())
                continue; // the root: it had no element, so it has no EntityRef either
            ASSERT_NE(object.GetComponent<EntityRef>(), nullptr) << object.Name();
            EXPECT_EQ(object.GetComponent<EntityRef>()->Entity, e);
        }
        for (ecs::Entity e : rig.All<LevelEntityTag>())
            EXPECT_EQ(rig.World().Get<SceneView>(e).SceneObject->GetComponent<ViewElement>(), nullptr)
                << "a spawned element is removed";
        // Only the track has a Hidden object; the plain level has nothing more to check.
        if (c.level != 0)
            continue;
        platform::SceneObject* hidden = rig.engine->ActiveScene()->FindRoot("Track")->FindChild("Hidden");
        ASSERT_NE(hidden, nullptr);
        EXPECT_NE(hidden->GetComponent<ViewElement>(), nullptr) << "an element on an inactive object stays";
        EXPECT_EQ(hidden->GetComponent<EntityRef>(), nullptr);
    }
}

// The bar shows the smaller of the load's progress and elapsed / 0.3, so neither a quick load nor
// a slow one fills it early. At 0.2 s the elapsed share is 0.67, and a load held at one half keeps
// the bar at 0.5.
TEST(AddressableLevelSpawner, TheLoadingViewIsShownFedProgressThatNeverFillsEarlyAndHidden) {
    CatalogueRig rig;
    RecordingLoadingView& view = rig.MakeView();
    rig.Start(Mode::addresable, &view);

    // A slow load first: the bar follows the smaller of the real progress and the elapsed share.
    rig.engine->Catalogue().SetHoldLoads(true);
    float asked = rig.RequestAndStep(0);
    rig.Frames(5);
    rig.engine->Catalogue().ReleaseHeldLoads();
    ASSERT_GT(rig.FramesUntilSpawned(), 0);
    rig.engine->Catalogue().SetHoldLoads(false);
    // Names folds a run of equal calls into one, so this pins the order of the calls and not how
    // many progress calls came between show and hide.
    EXPECT_EQ(view.Names(), (std::vector<std::string>{"show", "progress", "hide"}));
    EXPECT_EQ(view.Calls.front().Time, asked);
    bool cappedByTheLoad = false;
    for (auto& call : view.Calls) {
        if (call.What != "progress")
            continue;
        const float elapsed = call.Time - asked;
        EXPECT_GE(call.Value, 0.0f) << call.Time;
        EXPECT_LE(call.Value, 1.0f) << call.Time;
        EXPECT_LE(call.Value, elapsed / 0.3f + 1e-6f) << call.Time;
        // Past 0.3 s the elapsed share is above 1, so a value of 0.5 can only come from the load.
        if (elapsed > 0.3f && call.Value == 0.5f)
            cappedByTheLoad = true;
    }
    EXPECT_TRUE(cappedByTheLoad) << "past 0.3 s a half-read load still shows half";

    // A quick load: the bar is the elapsed share, and reaches 1 only at 0.3 s.
    view.Calls.clear();
    asked = rig.RequestAndStep(1);
    ASSERT_GT(rig.FramesUntilSpawned(), 0);
    EXPECT_EQ(view.Names(), (std::vector<std::string>{"show", "progress", "hide"}));
    for (auto& call : view.Calls) {
        if (call.What != "progress")
            continue;
        const float elapsed = call.Time - asked;
        // The share is compared without a cap at 1, so a progress call at 0.4 s, where the share
        // is 1.33, would fail. In the frame that spawns the level the view must only be hidden.
        EXPECT_NEAR(call.Value, elapsed / 0.3f, 1e-5f) << call.Time;
        // The small margin leaves out the frame at the minimum itself, where rounding can put the
        // elapsed time just under 0.3 while the bar is rightly full.
        if (elapsed < 0.3f - 1e-4f) {
            EXPECT_LT(call.Value, 1.0f) << call.Time;
        }
    }
}

TEST(AddressableLevelSpawner, WithoutALiveViewNothingIsShownAndSpawningIsTheSame) {
    const auto framesWith = [](bool view, bool destroyView) {
        CatalogueRig rig;
        RecordingLoadingView* v = view ? &rig.MakeView() : nullptr;
        rig.Start(Mode::addresable, v);
        // The destroy is carried out at the end of the next frame, which the Frames call below
        // runs, so the view is already gone when the request is made. Its pointer must not be used
        // after that.
        if (destroyView)
            rig.engine->Destroy(v->Owner());
        rig.Frames(1); // every variant asks at the same time, so their timing compares
        rig.RequestAndStep(0);
        const int frames = rig.FramesUntilSpawned();
        EXPECT_EQ(rig.Count<LevelEntityTag>(), 3u);
        if (view && !destroyView) {
            EXPECT_EQ(v->Names(), (std::vector<std::string>{"show", "progress", "hide"}));
        }
        return frames;
    };
    const int reference = framesWith(true, false);
    ASSERT_GT(reference, 0);
    EXPECT_EQ(framesWith(false, false), reference) << "no view";
    EXPECT_EQ(framesWith(true, true), reference) << "a view destroyed after the group was built";
}

// A request marks only what is already spawned. The first request runs at 0 s and the second at
// 0.2 s, while the first level is still loading, so nothing gets marked. The first level then
// comes at 0.4 s, two frames later, and the second joins it instead of replacing it.
TEST(AddressableLevelSpawner, ARequestDuringALoadDoesNotCancelItAndDoesNotMarkIt) {
    CatalogueRig rig;
    rig.Start(Mode::addresable, nullptr);
    rig.RequestAndStep(0);
    rig.Frames(1);
    rig.RequestAndStep(1);
    EXPECT_EQ(rig.Count<AddressableLevelAsset>(), 2u);
    EXPECT_EQ(rig.FramesUntilSpawned(), 2) << "the first one, 0.4 s after its request";
    EXPECT_EQ(rig.LevelObjectNames(), (std::vector<std::string>{"Gate", "Lamp", "Track"}));
    EXPECT_GT(rig.FramesUntilSpawned(), 0) << "then the second, with a notice of its own";
    EXPECT_EQ(rig.LevelObjectNames(), (std::vector<std::string>{"Gate", "Lamp", "Plain", "Track"}))
        << "the earlier level was made after the later request, so nothing marked it";
    EXPECT_EQ(rig.Count<AssetSpawnedTag>(), 2u);
}
