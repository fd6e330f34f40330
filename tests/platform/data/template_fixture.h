#pragma once
// Types and files shared by the template, instantiate and catalogue tests: a behaviour with a field
// of every reference kind that counts its lifecycle calls, and a data folder in a temporary place.
#include "../core/lifecycle_probe.h"
#include "common/headless_engine.h"
#include "common/temp_dir.h"
#include "platform/core/data_asset.h"
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/data/template.h"

#include <string>
#include <vector>

namespace template_tests {

class Tuning final : public platform::DataAsset {
    SB_OBJECT(Tuning)
public:
    void Fields(platform::FieldVisitor& v) override { v("_grip", Grip); }
    float Grip = 1.0f;
};

struct Wiring {
    platform::Ref<platform::SceneObject> Anchor;
    void Fields(platform::FieldVisitor& v) { v("Anchor", Anchor); }
};

class Linker final : public platform::Behaviour {
    SB_OBJECT(Linker)
public:
    void Fields(platform::FieldVisitor& v) override {
        v("_number", Number);
        v("_label", Label);
        v("_offset", Offset);
        v("_target", Target);
        v("_partner", Partner);
        v("_probe", Probe);
        v("_tuning", TuningRef);
        v("_spawn", Spawn);
        v("_wiring", WiringValue);
        v("_list", List);
    }
    void Awake() override {
        ++Awakes;
        NumberAtAwake = Number;
        TargetAtAwake = Target.Get();
    }
    void OnEnable() override { ++Enables; }

    int32_t Number = 1;
    std::string Label;
    glm::vec3 Offset{0.0f};
    platform::Ref<platform::SceneObject> Target;
    platform::Ref<Linker> Partner;
    platform::Ref<testing_support::LifecycleProbe> Probe;
    platform::Ref<Tuning> TuningRef;
    platform::Ref<platform::Template> Spawn;
    Wiring WiringValue;
    std::vector<platform::Ref<platform::Object>> List;

    int Awakes = 0, Enables = 0;
    int32_t NumberAtAwake = -1;
    platform::SceneObject* TargetAtAwake = nullptr;
};

inline void RegisterTypes(platform::Engine& engine) {
    engine.Types().Register<Linker>();
    engine.Types().Register<Tuning>();
    engine.Types().Register<testing_support::LifecycleProbe>();
}

// A data folder of its own and a headless engine reading it.
struct DataFolder {
    DataFolder() : engine(platform::EngineConfig{dir.Str(), {}}) {
        RegisterTypes(*engine);
        dir.Write("assets/tuning.json", R"({"type": "Tuning", "fields": {"_grip": 2.5}})");
    }
    void Write(const std::string& relative, const std::string& text) const { dir.Write(relative, text); }

    testing_support::TempDir dir;
    testing_support::HeadlessEngine engine;
};

// The root object that holds `object` (a scene object or a behaviour's owner).
inline const platform::SceneObject* RootOf(const platform::Object* object) {
    const platform::SceneObject* o = dynamic_cast<const platform::SceneObject*>(object);
    if (auto* b = dynamic_cast<const platform::Behaviour*>(object))
        o = &b->Owner();
    while (o && o->Parent())
        o = o->Parent();
    return o;
}

// Every object and behaviour reference held by the Linkers below `root`, lists and structs included.
inline std::vector<const platform::Object*> SceneReferences(const platform::SceneObject& root) {
    std::vector<const platform::Object*> out;
    for (Linker* l : root.GetComponentsInChildren<Linker>(true)) {
        for (const platform::Object* o : {static_cast<const platform::Object*>(l->Target.Get()),
                                          static_cast<const platform::Object*>(l->Partner.Get()),
                                          static_cast<const platform::Object*>(l->Probe.Get()),
                                          static_cast<const platform::Object*>(l->WiringValue.Anchor.Get())})
            if (o)
                out.push_back(o);
        for (auto& r : l->List)
            if (RootOf(r.Get()))
                out.push_back(r.Get());
    }
    return out;
}

} // namespace template_tests
