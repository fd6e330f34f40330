/*
 * Follows templates from file to live copy. RACER and LEVEL are written to a temporary folder,
 * loaded as prototypes that do not wake, and instantiated; the tests then check that ids in the
 * files have become pointers within the copy. They also check that an override touches just the
 * nested copy it belongs to, that copies do not share state, that scene files can nest and name
 * templates, and that a data asset keeps the template it names loaded.
 */
#include "platform/data/asset_database.h"
#include "platform/data/template.h"
#include "platform/data/template_library.h"
#include "template_fixture.h"

#include <gtest/gtest.h>

using template_tests::DataFolder;
using template_tests::Linker;
using template_tests::RootOf;
using template_tests::SceneReferences;
using testing_support::LifecycleProbe;

namespace {

// A racer with references between its own parts, and a level that holds two racers (one changed by
// overrides) and a judge that points into both of them.
const char* const RACER = R"({"root": {
  "name": "Racer", "id": "root",
  "behaviours": [{"type": "Linker", "id": "brain",
                  "fields": {"_target": {"ref": "body"}, "_tuning": {"asset": "tuning.json"},
                             "_wiring": {"Anchor": {"ref": "trail"}}}}],
  "children": [
    {"name": "Body", "id": "body", "position": [0, 1, 0], "layer": 3,
     "behaviours": [{"type": "LifecycleProbe", "id": "probe"}]},
    {"name": "Trail", "id": "trail",
     "behaviours": [{"type": "Linker", "id": "trailLink",
                     "fields": {"_partner": {"ref": "brain"}, "_list": [{"ref": "body"}, {"ref": "probe"}, null]}}]}
  ]}})";

// Ids inside a nested template are reached through the id of the nesting node, so p1/body and
// p2/body are different objects. Keys within overrides are ids of racer.json, but a ref there is
// read as an id of this file. p2/brain belongs to a node further down, so resolving cannot depend
// on the order of nodes.
const char* const LEVEL = R"({"root": {
  "name": "Level", "id": "level",
  "children": [
    {"template": "racers/racer.json", "id": "p1", "name": "Player", "position": [1, 0, 0],
     "overrides": {"brain": {"fields": {"_number": 5, "_partner": {"ref": "p2/brain"}}},
                   "trail": {"active": false},
                   "body": {"layer": 7}}},
    {"template": "racers/racer.json", "id": "p2", "name": "Bot", "position": [-1, 0, 0]},
    {"name": "Judge",
     "behaviours": [{"type": "Linker",
                     "fields": {"_target": {"ref": "p1/body"}, "_partner": {"ref": "p2/trailLink"},
                                "_probe": {"ref": "p1/probe"}, "_spawn": {"template": "racers/racer.json"},
                                "_list": [{"ref": "level"}, {"asset": "tuning.json"}]}}]}
  ]}})";

struct LevelFiles : DataFolder {
    LevelFiles() {
        // Template paths count from the templates folder, which is why level.json says
        // racers/racer.json.
        Write("templates/racers/racer.json", RACER);
        Write("templates/level.json", LEVEL);
    }
};

// A data asset that names a template, as a screens collection does.
class Roster final : public platform::DataAsset {
    SB_OBJECT(Roster)
public:
    void Fields(platform::FieldVisitor& v) override { v("_racer", Racer); }
    platform::Ref<platform::Template> Racer;
};

// Throws rather than returning null, so a missing Linker ends the test with the object's name
// instead of a crash on the dereference.
Linker& LinkerOf(const platform::SceneObject& o) {
    auto* l = o.GetComponent<Linker>();
    if (!l)
        throw std::runtime_error("no Linker on " + o.Name());
    return *l;
}

} // namespace

TEST(Templates, NestedTemplatesWithOverridesCopyWithEveryInternalReferenceInTheCopy) {
    LevelFiles f;
    platform::Template& level = f.engine->Templates().Load("level.json");
    // Another spelling of the same path must lead to the same object, hence the comparison of
    // addresses.
    EXPECT_EQ(&f.engine->Templates().Load("./level.json"), &level) << "a template is loaded once";
    EXPECT_EQ(f.engine->Templates().Count(), 2u) << "the level and the racer it nests";
    platform::Template* racer = f.engine->Templates().Find("racers/racer.json");
    ASSERT_NE(racer, nullptr);
    auto* tuning = &f.engine->Assets().Load("tuning.json");

    platform::Scene& scene = f.engine->CreateScene("race");
    platform::SceneObject& copy = f.engine->Instantiate(level, &scene);
    ASSERT_EQ(copy.ChildCount(), 3u);
    platform::SceneObject& player = copy.Child(0);
    platform::SceneObject& bot = copy.Child(1);
    platform::SceneObject& judge = copy.Child(2);
    EXPECT_EQ(copy.Name(), "Level");
    EXPECT_EQ(player.Name(), "Player");
    EXPECT_EQ(bot.Name(), "Bot");
    EXPECT_EQ(player.GetTransform().LocalPosition(), glm::vec3(1, 0, 0));
    EXPECT_EQ(bot.Child(0).GetTransform().LocalPosition(), glm::vec3(0, 1, 0));

    // Overrides change the one copy they name.
    EXPECT_EQ(LinkerOf(player).Number, 5);
    // 1 is Linker's default, as racer.json sets no _number; a 5 here would mean the override had
    // been written into the shared racer.
    EXPECT_EQ(LinkerOf(bot).Number, 1);
    EXPECT_EQ(LinkerOf(player).Partner.Get(), &LinkerOf(bot))
        << "an override's reference is an id of the outer file";
    EXPECT_FALSE(LinkerOf(bot).Partner);
    EXPECT_FALSE(player.Child(1).ActiveSelf());
    EXPECT_TRUE(bot.Child(1).ActiveInHierarchy());
    EXPECT_EQ(player.Child(0).Layer(), 7);
    EXPECT_EQ(bot.Child(0).Layer(), 3);

    // References inside a racer point into that racer's copy, lists and structs included.
    for (platform::SceneObject* r : {&player, &bot}) {
        EXPECT_EQ(LinkerOf(*r).Target.Get(), &r->Child(0)) << r->Name();
        EXPECT_EQ(LinkerOf(*r).WiringValue.Anchor.Get(), &r->Child(1)) << r->Name();
        Linker& trail = LinkerOf(r->Child(1));
        EXPECT_EQ(trail.Partner.Get(), &LinkerOf(*r)) << r->Name();
        ASSERT_EQ(trail.List.size(), 3u);
        EXPECT_EQ(trail.List[0].Get(), &r->Child(0));
        EXPECT_EQ(trail.List[1].Get(), r->Child(0).GetComponent<LifecycleProbe>());
        EXPECT_FALSE(trail.List[2]);
    }
    // "<node id>/<inner id>" reaches into a nested copy.
    Linker& j = LinkerOf(judge);
    EXPECT_EQ(j.Target.Get(), &player.Child(0));
    EXPECT_EQ(j.Partner.Get(), &LinkerOf(bot.Child(1)));
    EXPECT_EQ(j.Probe.Get(), player.Child(0).GetComponent<LifecycleProbe>());
    EXPECT_EQ(j.List[0].Get(), &copy);
    // References outside the hierarchy stay as they are.
    EXPECT_EQ(j.Spawn.Get(), racer);
    EXPECT_EQ(j.List[1].Get(), tuning);
    EXPECT_EQ(LinkerOf(player).TuningRef.Get(), tuning);
    // The tuning asset in the judge's list does not trip this check: RootOf finds no scene object
    // for it and returns null, and SceneReferences leaves such entries out.
    for (const platform::Object* o : SceneReferences(copy))
        EXPECT_EQ(RootOf(o), &copy) << "a reference of the copy points outside it";

    // The copy's lifecycle ran once, after its fields were set; the prototype never had one.
    for (Linker* l : copy.GetComponentsInChildren<Linker>(true)) {
        // Player's Trail was switched off by an override, so its Linker has not woken; the other
        // four of the five Linkers have.
        const bool active = l->Owner().ActiveInHierarchy();
        EXPECT_EQ(l->Awakes, active ? 1 : 0) << l->Owner().Name();
        EXPECT_EQ(l->Enables, active ? 1 : 0) << l->Owner().Name();
        if (active) {
            // Awake notes the values it sees. Player's Linker must have noted 5 and not the
            // default 1, which holds only if fields and overrides are set before waking.
            EXPECT_EQ(l->NumberAtAwake, l->Number);
            EXPECT_EQ(l->TargetAtAwake, l->Target.Get());
        }
    }
    // Both counters only go up, so a sum of zero means that neither call happened on the
    // prototype.
    for (Linker* l : level.Root().GetComponentsInChildren<Linker>(true))
        EXPECT_EQ(l->Awakes + l->Enables, 0);
    EXPECT_FALSE(level.Root().ActiveInHierarchy());
}

TEST(Templates, EachInstantiationIsAnIndependentCopy) {
    LevelFiles f;
    platform::Template& level = f.engine->Templates().Load("level.json");
    platform::Scene& scene = f.engine->CreateScene("race");
    platform::SceneObject& a = f.engine->Instantiate(level, &scene);
    platform::SceneObject& b = f.engine->Instantiate(level, &scene);
    ASSERT_NE(&a, &b);
    EXPECT_EQ(scene.RootCount(), 2u);
    EXPECT_EQ(LinkerOf(a.Child(2)).Target.Get(), &a.Child(0).Child(0));
    EXPECT_EQ(LinkerOf(b.Child(2)).Target.Get(), &b.Child(0).Child(0));

    // Changes a alone, by a field and a name. The values looked for in b are still those from the
    // files: 5 from the override and Body from racer.json.
    LinkerOf(a.Child(0)).Number = 99;
    a.Child(0).Child(0).SetName("renamed");
    EXPECT_EQ(LinkerOf(b.Child(0)).Number, 5);
    EXPECT_EQ(b.Child(0).Child(0).Name(), "Body");

    platform::Ref<Linker> bJudge(&LinkerOf(b.Child(2)));
    f.engine->Destroy(a);
    f.engine.Steps(1);
    ASSERT_TRUE(bJudge);
    EXPECT_EQ(bJudge->Target.Get(), &b.Child(0).Child(0)) << "the other copy's references live on";
    // Made after a was changed and destroyed, so a change that had leaked into the prototype would
    // show as 99 or renamed.
    platform::SceneObject& c = f.engine->Instantiate(level, &scene);
    EXPECT_EQ(LinkerOf(c.Child(0)).Number, 5) << "the prototype kept its values";
    EXPECT_EQ(c.Child(0).Child(0).Name(), "Body");
}

TEST(Templates, SceneFilesNestTemplatesAndNameThemInFields) {
    LevelFiles f;
    f.Write("scenes/race.scene.json", R"({"objects": [
      {"template": "racers/racer.json", "id": "r", "overrides": {"brain": {"fields": {"_label": "scene"}}}},
      {"name": "Spawner", "behaviours": [{"type": "Linker", "fields": {
         "_target": {"ref": "r/body"}, "_spawn": {"template": "level.json"}}}]}]})");
    platform::EngineConfig config{f.dir.Str(), {"scenes/race.scene.json"}};
    // f.engine has no scenes in its config, so a second engine reads the same folder. Types go in
    // before Boot, because the scene file holds Linkers that need them.
    testing_support::HeadlessEngine engine(config);
    template_tests::RegisterTypes(*engine);
    engine->Boot();
    // The nested node gives no name of its own, so the root keeps the one from racer.json.
    platform::SceneObject* racer = engine->ActiveScene()->FindRoot("Racer");
    platform::SceneObject* spawner = engine->ActiveScene()->FindRoot("Spawner");
    ASSERT_NE(racer, nullptr);
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(LinkerOf(*racer).Label, "scene");
    EXPECT_EQ(LinkerOf(*racer).Awakes, 1);
    EXPECT_EQ(LinkerOf(*spawner).Target.Get(), &racer->Child(0));
    ASSERT_TRUE(LinkerOf(*spawner).Spawn);
    // Path() is relative to the templates folder, without templates/ in front.
    EXPECT_EQ(LinkerOf(*spawner).Spawn->Path(), "level.json");

    platform::SceneObject& spawned = engine->Instantiate(*LinkerOf(*spawner).Spawn);
    EXPECT_EQ(spawned.GetScene(), engine->ActiveScene()) << "the active scene by default";
    EXPECT_EQ(engine.Log.Lines.size(), 0u);
}

TEST(Templates, ATemplateADataAssetNamesStaysLoadedWhileNothingElseUsesIt) {
    LevelFiles f;
    // RegisterTypes does not include Roster, so it has to be registered before the file that uses
    // it is loaded.
    f.engine->Types().Register<Roster>();
    f.Write("assets/roster.json",
            R"({"type": "Roster", "fields": {"_racer": {"template": "racers/racer.json"}}})");
    auto& roster = dynamic_cast<Roster&>(f.engine->Assets().Load("roster.json"));
    ASSERT_TRUE(roster.Racer);
    // Nothing is instantiated and no loaded template nests the racer, so roster's reference is all
    // that keeps it. A count of 0 means nothing was unloaded.
    EXPECT_EQ(f.engine->UnloadUnusedAssets(), 0u) << "data assets live as long as the engine";
    EXPECT_EQ(roster.Racer.Get(), f.engine->Templates().Find("racers/racer.json"));
}
