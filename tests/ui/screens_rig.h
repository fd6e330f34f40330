#pragma once
// Screens on a headless engine, run as in the game scene: an EcsStartup on the engine's Update runs
// the "UICore" group of a UICoreSystemsProvider, then a watcher group that counts UIUpdate
// entities (as displays later in the frame would see them), then the end-of-frame group.
//
// Screen templates are JSON strings built straight into the engine's template library. Recording
// switchers, extensions and wired-call probes write "rec: ..." lines to the engine log, so a test
// reads what ran, in order, from one place.
#include "common/headless_engine.h"
#include "common/temp_dir.h"
#include "frame/ecs/ecs_startup.h"
#include "frame/ecs/systems_provider.h"
#include "platform/core/engine.h"
#include "platform/data/asset_database.h"
#include "platform/data/template_library.h"
#include "ui/entities/aui_entity.h"
#include "ui/screens/ecs_ui_screen.h"
#include "ui/screens/screen_components.h"
#include "ui/screens/screens_collection.h"
#include "ui/screens/ui_core_systems_provider.h"
#include "ui/switchers/screen_switcher.h"
#include "ui/ui_types.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ui_tests {

using namespace Modules::UICoreECS;

using Lines = std::vector<std::string>;

// Template pieces: a field pointing at the node or behaviour with that id, a node with one behaviour,
// and a node with a RecordingSwitcher tagged (and named and identified) `tag`.
inline nlohmann::json Ref(const char* id) {
    return {{"ref", id}};
}
inline nlohmann::json Node(const char* name, const char* type, const char* id, nlohmann::json fields) {
    return {{"name", name}, {"behaviours", {{{"type", type}, {"id", id}, {"fields", std::move(fields)}}}}};
}
inline nlohmann::json Rec(const char* tag) {
    return Node(tag, "RecordingSwitcher", tag, {{"_tag", tag}});
}

inline void Record(platform::Behaviour& b, const std::string& what) {
    b.GetEngine().GetLog().Info("rec: " + what);
}

// A chain step that only records and hands on.
class RecordingSwitcher final : public AScreenSwitcher {
    SB_OBJECT(RecordingSwitcher)
public:
    using AScreenSwitcher::Hide;
    using AScreenSwitcher::Show;
    void Fields(platform::FieldVisitor& v) override { v("_tag", _tag); }
    void Init(ECSUIScreen& screen) override {
        AScreenSwitcher::Init(screen);
        Record(*this, _tag + " init");
    }
    void Show(int current) override {
        Record(*this, _tag + " show " + std::to_string(current));
        ShowNext(current);
    }
    void Hide(int current) override {
        Record(*this, _tag + " hide " + std::to_string(current));
        HideNext(current);
    }

private:
    std::string _tag;
};

class RecordingExtension final : public AUIEntity {
    SB_OBJECT(RecordingExtension)
public:
    void Fields(platform::FieldVisitor& v) override { v("_tag", _tag); }
    void Init(ecs::World& world, ecs::Entity screen) override {
        World = &world;
        Screen = screen;
        Record(*this, _tag + " init");
    }
    ecs::World* World = nullptr;
    ecs::Entity Screen{};

private:
    std::string _tag;
};

// A target for wired events: records the method it is called with.
class WiredProbe final : public platform::Behaviour {
    SB_OBJECT(WiredProbe)
public:
    bool CallMethod(std::string_view method) override {
        Record(*this, std::string(method));
        return true;
    }
};

// Counts the UIUpdate entities each run, after the screens group and before the end of the frame.
class UIUpdateWatcher final : public platform::Behaviour, public Modules::Root::ECS::ISystemsProvider {
    SB_OBJECT(UIUpdateWatcher)
public:
    std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems&, ecs::Systems&) override {
        auto group = std::make_unique<ecs::Systems>(world, "Watcher");
        group->Add<Counter>(Counts);
        return group;
    }
    std::vector<std::size_t> Counts; // one entry per frame

private:
    class Counter final : public ecs::ISystem {
    public:
        explicit Counter(std::vector<std::size_t>& counts) : _counts(counts) {}
        void Inject(ecs::Injector& in) override { in(_updates); }
        void Run() override { _counts.push_back(_updates.Count()); }

    private:
        std::vector<std::size_t>& _counts;
        ecs::Filter<ecs::Inc<UIUpdate>> _updates;
    };
};

// A screen's root with a RectTransform (offsets set, to see that Init keeps them) and an ECSUIScreen
// with these fields; `children` are object nodes below the root.
inline std::string ScreenJson(const std::string& name, const nlohmann::json& screenFields,
                              const nlohmann::json& children = nlohmann::json::array()) {
    nlohmann::json root = {
        {"name", name},
        {"id", "root"},
        {"behaviours",
         {{{"type", "RectTransform"},
           {"fields", {{"_anchorMin", {0.2, 0.2}}, {"_pivot", {0, 1}}, {"_offsetMin", {5, 6}}}}},
          {{"type", "ECSUIScreen"}, {"id", "screen"}, {"fields", screenFields}}}},
        {"children", children}};
    return nlohmann::json{{"root", root}}.dump();
}

struct ScreensRig {
    testing_support::TempDir dir;
    testing_support::HeadlessEngine engine;
    ScreensCollection* collection = nullptr;
    platform::SceneObject* uiRoot = nullptr;
    UIUpdateWatcher* watcher = nullptr;
    Modules::Root::ECS::EcsStartup* startup = nullptr;

    ScreensRig() {
        RegisterUiTypes(engine->Types());
        engine->Types().Register<RecordingSwitcher>();
        engine->Types().Register<RecordingExtension>();
        engine->Types().Register<WiredProbe>();
        collection = &static_cast<ScreensCollection&>(
            engine->Assets().Add("ui/screens.json", std::make_unique<ScreensCollection>()));
        uiRoot = &engine->CreateObject("UIRoot");
    }

    // Adds a template for screen `id` on `layer` (a new layer entry when the layer is new).
    platform::Template& AddScreen(int layer, int id, const std::string& json) {
        platform::Template& made = engine->Templates().Build("ui/screen_" + std::to_string(layer) + "_" +
                                                                 std::to_string(id) + ".json",
                                                             nlohmann::json::parse(json));
        ScreenCollectionLayer* entry = nullptr;
        for (auto& l : collection->Layers)
            if (l.LayerID == layer)
                entry = &l;
        if (!entry)
            entry = &collection->Layers.emplace_back(ScreenCollectionLayer{layer, {}});
        entry->Screens.push_back({id, &made});
        return made;
    }
    // A screen with no switchers, wired to record its show and hide events.
    void AddPlainScreen(int layer, int id) {
        const std::string name = "S" + std::to_string(layer) + "_" + std::to_string(id);
        AddScreen(
            layer, id,
            ScreenJson(name,
                       {{"_onShow", {{{"Target", Ref("probe")}, {"Method", name + " onShow"}}}},
                        {"_onHide", {{{"Target", Ref("probe")}, {"Method", name + " onHide"}}}}},
                       {{{"name", "Probe"}, {"behaviours", {{{"type", "WiredProbe"}, {"id", "probe"}}}}}}));
    }

    // Builds the loop as the game scene's EcsStartup does.
    void Start() {
        auto& provider = uiRoot->AddBehaviour<UICoreSystemsProvider>();
        provider.Configure(uiRoot, collection);
        platform::SceneObject& host = engine->CreateObject("ecs");
        watcher = &host.AddBehaviour<UIUpdateWatcher>();
        host.SetActive(false);
        startup = &host.AddBehaviour<Modules::Root::ECS::EcsStartup>();
        startup->SystemProviders().push_back(&provider);
        startup->SystemProviders().push_back(watcher);
        host.SetActive(true);
    }

    ecs::World& World() const { return *startup->World(); }
    void Request(int layer, int id) {
        auto& request = World().Get<ShowScreenTag>(World().NewEntity());
        request.Layer = layer;
        request.ID = id;
    }
    void Frames(int n = 1) { engine.Steps(n); }
    // Asks for a screen and runs the frame that takes the request.
    void Show(int layer, int id) {
        Request(layer, id);
        Frames(1);
    }

    std::vector<ecs::Entity> ScreenEntities() const {
        ecs::Filter<ecs::Inc<UIScreen>> filter(World());
        std::vector<ecs::Entity> out;
        for (ecs::Entity e : filter)
            out.push_back(e);
        return out;
    }
    // The entry of that screen, preferring one whose screen is alive.
    ecs::Entity EntityOf(int layer, int id) const {
        ecs::Entity found{};
        for (ecs::Entity e : ScreenEntities()) {
            const UIScreen& s = World().Get<UIScreen>(e);
            if (s.Layer == layer && s.ID == id && (found.IsNull() || s.Screen))
                found = e;
        }
        return found;
    }
    UIScreen* Entry(int layer, int id) const { return World().TryGet<UIScreen>(EntityOf(layer, id)); }
    ECSUIScreen* Screen(int layer, int id) const {
        UIScreen* entry = Entry(layer, id);
        return entry ? entry->Screen.Get() : nullptr;
    }
    bool Visible(int layer, int id) const {
        ECSUIScreen* screen = Screen(layer, id);
        return screen && screen->Owner().ActiveInHierarchy();
    }

    // The "rec: " lines logged since the last call, without the prefix.
    std::vector<std::string> TakeRecords() {
        std::vector<std::string> out;
        for (std::size_t i = _read; i < engine.Log.Lines.size(); ++i)
            if (engine.Log.Lines[i].Text.rfind("rec: ", 0) == 0)
                out.push_back(engine.Log.Lines[i].Text.substr(5));
        _read = engine.Log.Lines.size();
        return out;
    }
    std::size_t Warnings() const { return engine.Log.Count(platform::LogLevel::Warning); }

    // Screen events of the engine's event report, as "<event> <layer> <id>", once OpenReport ran.
    void OpenReport() {
        std::string error;
        if (!engine->Report().Open((dir.Path() / "report.jsonl").string(), &error))
            throw std::runtime_error(error);
    }
    std::vector<std::string> ScreenEvents() const {
        std::vector<std::string> out;
        std::ifstream in(dir.Path() / "report.jsonl");
        for (std::string line; std::getline(in, line);) {
            const auto event = nlohmann::json::parse(line);
            const std::string name = event.at("event");
            if (name.rfind("screen_", 0) == 0)
                out.push_back(name + " " + std::to_string(event.at("layer").get<int>()) + " " +
                              std::to_string(event.at("id").get<int>()));
        }
        return out;
    }

private:
    std::size_t _read = 0;
};

} // namespace ui_tests
