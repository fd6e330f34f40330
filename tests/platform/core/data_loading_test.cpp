/*
 * Checks the path from JSON files to live objects: scenes and assets are written to a temporary
 * folder, read when the engine boots, and compared with the fields of the behaviours that result.
 * The types below describe their own fields to a visitor, and the loader matches JSON keys to them
 * through type names registered before Boot. Further tests cover the error reports for bad data,
 * replacing one scene by another, and asset paths that point outside the assets folder.
 */
#include "common/headless_engine.h"
#include "common/temp_dir.h"
#include "lifecycle_probe.h"
#include "platform/core/data_asset.h"
#include "platform/core/fields.h"
#include "platform/data/asset_database.h"
#include "platform/data/data_error.h"

#include <gtest/gtest.h>

using testing_support::HeadlessEngine;
using testing_support::TempDir;

namespace {

enum class Kind { Null = -1, Running = 0, Water = 1 };

// A plain struct and not an engine object: having a Fields method is what lets it be read from a
// nested JSON object.
struct Tuning {
    float Speed = 1.0f;
    std::vector<int32_t> Steps;
    void Fields(platform::FieldVisitor& v) {
        v("Speed", Speed);
        v("Steps", Steps);
    }
};

// Can refer to another asset of its own type, which lets the fixture build two files that form a
// cycle.
class Settings final : public platform::DataAsset {
    SB_OBJECT(Settings)
public:
    void Fields(platform::FieldVisitor& v) override {
        v("_count", Count);
        v("_next", Next);
    }
    int32_t Count = 0;
    platform::Ref<Settings> Next;
};

class FieldProbe final : public platform::Behaviour {
    SB_OBJECT(FieldProbe)
public:
    // The strings are the JSON keys, and a key that is not listed is a load error, so a new member
    // needs an entry here before a scene can set it.
    void Fields(platform::FieldVisitor& v) override {
        v("_flag", Flag);
        v("_number", Number);
        v("_ratio", Ratio);
        v("_label", Label);
        v("_kind", KindValue);
        v("_offset", Offset);
        v("_target", Target);
        v("_probe", Probe);
        v("_settings", SettingsRef);
        v("_tuning", TuningValue);
        v("_list", List);
    }
    // These defaults differ from the values in the scene that sets every field, so a field the
    // loader skipped would fail its check.
    bool Flag = false;
    int32_t Number = 7;
    float Ratio = 0.5f;
    std::string Label;
    Kind KindValue = Kind::Null;
    glm::vec3 Offset{0.0f};
    platform::Ref<platform::SceneObject> Target;
    platform::Ref<testing_support::LifecycleProbe> Probe;
    platform::Ref<Settings> SettingsRef;
    Tuning TuningValue;
    std::vector<platform::Ref<platform::Object>> List;
};

} // namespace

// A specialization of a platform template cannot be declared inside the unnamed namespace, which
// is why that namespace is closed above and opened again below. Error messages list the names in
// the order given here.
template <> struct platform::EnumNames<Kind> {
    static constexpr EnumName Names[] = {{"Null", -1}, {"Running", 0}, {"Water", 1}};
};

namespace {

// The engine reads the files at Boot and not at construction, so the constructor body can still
// write them and register the types they name. Boot is left to the tests, since some of them
// expect it to throw.
struct DataFixture {
    explicit DataFixture(const std::string& sceneText)
        : engine(platform::EngineConfig{dir.Str(), {"scenes/start.scene.json"}}) {
        dir.Write("scenes/start.scene.json", sceneText);
        dir.Write("assets/settings/a.json",
                  R"({"type": "Settings", "fields": {"_count": 3, "_next": {"asset": "settings/b.json"}}})");
        dir.Write("assets/settings/b.json",
                  R"({"type": "Settings", "fields": {"_count": 4, "_next": {"asset": "settings/a.json"}}})");
        engine->Types().Register<FieldProbe>();
        engine->Types().Register<Settings>();
        engine->Types().Register<testing_support::LifecycleProbe>();
    }
    // Must come before the engine, whose configuration takes the folder's path in the initializer
    // list.
    TempDir dir;
    HeadlessEngine engine;
};

// Puts the given JSON object, unchanged, into the fields of a FieldProbe. The target is object 0
// and the holder object 1, so pointers to bad fields start with /objects/1/behaviours/0/fields.
// The ids "t" and "lp" are there for references to an object and to a behaviour.
std::string Scene(const std::string& fields) {
    return R"({"objects": [
      {"name": "target", "id": "t", "behaviours": [{"type": "LifecycleProbe", "id": "lp"}]},
      {"name": "holder", "position": [1, 2, 3], "layer": 5,
       "behaviours": [{"type": "FieldProbe", "fields": )" +
           fields + R"(}]}]})";
}

} // namespace

TEST(SceneFiles, LoadEveryFieldKindAndResolveReferences) {
    // The whole number 2 given for _ratio is accepted by a float field, while the next test shows
    // that an integer field refuses 1.5. The list mixes a scene object, a null and an asset
    // because its element type is their common base.
    DataFixture f(Scene(R"({"_flag": true, "_number": -3, "_ratio": 2, "_label": "hi", "_kind": "Water",
        "_offset": [1, 2, 3], "_target": {"ref": "t"}, "_probe": {"ref": "lp"},
        "_settings": {"asset": "settings/a.json"}, "_tuning": {"Speed": 4.5, "Steps": [1, 2]},
        "_list": [{"ref": "t"}, null, {"asset": "settings/b.json"}]})"));
    f.engine->Boot();
    platform::Scene* scene = f.engine->ActiveScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Name(), "start");
    EXPECT_EQ(scene->BuildIndex(), 0);
    platform::SceneObject* holder = scene->FindRoot("holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Layer(), 5);
    EXPECT_EQ(holder->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    auto* p = holder->GetComponent<FieldProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->Flag);
    EXPECT_EQ(p->Number, -3);
    EXPECT_FLOAT_EQ(p->Ratio, 2.0f);
    EXPECT_EQ(p->Label, "hi");
    EXPECT_EQ(p->KindValue, Kind::Water);
    EXPECT_EQ(p->Offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(p->Target.Get(), scene->FindRoot("target"));
    EXPECT_EQ(p->Probe.Get(), scene->FindRoot("target")->GetComponent<testing_support::LifecycleProbe>());
    ASSERT_TRUE(p->SettingsRef);
    EXPECT_EQ(p->SettingsRef->Count, 3);
    EXPECT_EQ(p->SettingsRef->Next->Next.Get(), p->SettingsRef.Get()) << "assets may reference each other";
    EXPECT_FLOAT_EQ(p->TuningValue.Speed, 4.5f);
    EXPECT_EQ(p->TuningValue.Steps, (std::vector<int32_t>{1, 2}));
    ASSERT_EQ(p->List.size(), 3u);
    EXPECT_FALSE(p->List[1]);
    EXPECT_EQ(p->List[2].Get(), p->SettingsRef->Next.Get());
    // a.json is reached from the field and from b.json, and b.json from the list and from a.json,
    // yet the count stays at two.
    EXPECT_EQ(f.engine->Assets().Count(), 2u) << "each asset is loaded once";
}

TEST(SceneFiles, BadDataIsReportedWithFilePointerAndExpectation) {
    struct Case {
        const char* what;
        std::string scene;
        const char* pointer;
        const char* message;
    };
    // Pointers are JSON pointers with indices from zero, so a duplicate id is reported at its
    // second use, /objects/1/id. An empty pointer means the whole document, which is all that can
    // be named when the text does not parse. Messages need to match in part.
    const Case cases[] = {
        {"unknown type", R"({"objects": [{"name": "o", "behaviours": [{"type": "Nope"}]}]})",
         "/objects/0/behaviours/0/type", "unknown type \"Nope\""},
        {"wrong kind", Scene(R"({"_number": "sixty"})"), "/objects/1/behaviours/0/fields/_number",
         "expected an integer, found \"sixty\""},
        {"fraction for an integer", Scene(R"({"_number": 1.5})"), "/objects/1/behaviours/0/fields/_number",
         "expected an integer"},
        {"unknown enum name", Scene(R"({"_kind": "Lava"})"), "/objects/1/behaviours/0/fields/_kind",
         "expected one of \"Null\", \"Running\", \"Water\""},
        {"reference to nothing", Scene(R"({"_target": {"ref": "ghost"}})"),
         "/objects/1/behaviours/0/fields/_target/ref", "no object or behaviour with id \"ghost\""},
        {"reference of the wrong type", Scene(R"({"_probe": {"ref": "t"}})"),
         "/objects/1/behaviours/0/fields/_probe",
         "expected a reference to LifecycleProbe, found a SceneObject"},
        {"unknown field", Scene(R"({"_nmber": 1})"), "/objects/1/behaviours/0/fields/_nmber",
         "FieldProbe has no field '_nmber'"},
        {"vector of the wrong size", Scene(R"({"_offset": [1, 2]})"),
         "/objects/1/behaviours/0/fields/_offset", "expected a list of 3 numbers"},
        {"asset outside the folder", Scene(R"({"_settings": {"asset": "../scenes/start.scene.json"}})"),
         "/objects/1/behaviours/0/fields/_settings/asset",
         "must be relative and stay inside the assets folder"},
        {"missing asset", Scene(R"({"_settings": {"asset": "settings/none.json"}})"),
         "/objects/1/behaviours/0/fields/_settings/asset", "cannot open"},
        {"duplicate id", R"({"objects": [{"name": "a", "id": "x"}, {"name": "b", "id": "x"}]})",
         "/objects/1/id", "used twice"},
        {"not JSON", "{\"objects\": [", "", "not valid JSON"},
    };
    for (const Case& c : cases) {
        // A new folder and engine for each case keep a failed load from affecting the next one.
        DataFixture f(c.scene);
        try {
            f.engine->Boot();
            ADD_FAILURE() << c.what << ": loaded without an error";
        } catch (const platform::DataError& e) {
            // The scene file is named even when an asset path is wrong or its file is missing,
            // because the faulty value stands in the scene.
            EXPECT_EQ(e.File(), "scenes/start.scene.json") << c.what;
            EXPECT_EQ(e.Pointer(), c.pointer) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(SceneLoads, ReplaceTheSceneAtTheEndOfTheFrameAndKeepPersistentObjects) {
    TempDir dir;
    dir.Write("scenes/a.scene.json",
              R"({"objects": [{"name": "first", "behaviours": [{"type": "LifecycleProbe"}]}]})");
    dir.Write("scenes/b.scene.json", R"({"objects": [{"name": "second"}]})");
    HeadlessEngine engine(platform::EngineConfig{dir.Str(), {"scenes/a.scene.json", "scenes/b.scene.json"}});
    engine->Types().Register<testing_support::LifecycleProbe>();
    engine->Boot();
    auto& keeper = engine->CreateObject("keeper");
    engine->DontDestroyOnLoad(keeper);
    platform::Ref<platform::SceneObject> first(engine->ActiveScene()->FindRoot("first"));
    engine.Steps(1);
    engine->LoadScene(1);
    EXPECT_EQ(engine->ActiveScene()->Name(), "a") << "nothing changes before the frame ends";
    engine.Steps(1);
    EXPECT_EQ(engine->ActiveScene()->Name(), "b");
    EXPECT_EQ(engine->ActiveScene()->BuildIndex(), 1);
    EXPECT_FALSE(first);
    EXPECT_EQ(engine->PersistentScene().FindRoot("keeper"), &keeper);
    EXPECT_TRUE(keeper.ActiveInHierarchy());
    // The configuration lists scenes 0 and 1. A bad index is refused in the call itself, not when
    // the frame ends.
    EXPECT_THROW(engine->LoadScene(2), std::out_of_range);
}

TEST(AssetDatabase, RejectsPathsThatLeaveTheAssetsFolder) {
    TempDir dir;
    HeadlessEngine engine(platform::EngineConfig{dir.Str(), {}});
    // The path a/../../x.json starts inside the folder but goes down one level and up two, so
    // looking at its first part would not be enough to reject it.
    for (const char* path : {"../x.json", "/etc/passwd", "a/../../x.json", "", "C:/x.json"})
        EXPECT_THROW(engine->Assets().Load(path), platform::DataError) << path;
}
