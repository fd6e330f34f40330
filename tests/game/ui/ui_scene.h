#pragma once
// A one-scene game for UI tests: the scene's objects are written as JSON by the test and loaded at
// boot, so fields are read by the names data files use.
#include "common/headless_engine.h"
#include "common/temp_dir.h"
#include "game/ui/game_ui_types.h"

#include <stdexcept>
#include <string>

namespace ui_testing {

class UIScene {
public:
    // `objects`: the scene file's "objects" list.
    explicit UIScene(const std::string& objects) : engine(Config(dir, objects)) {
        Modules::CT::UI::RegisterGameUITypes(engine->Types());
        engine->Boot();
    }

    // The first behaviour of type T on the root object of that name; throws when there is none.
    template <class T> T& Get(std::string_view root) {
        platform::SceneObject* object = engine->ActiveScene()->FindRoot(root);
        T* found = object ? object->GetComponent<T>() : nullptr;
        if (!found)
            throw std::runtime_error("no " + std::string(T::StaticTypeName()) + " on " + std::string(root));
        return *found;
    }

    testing_support::TempDir dir;
    testing_support::HeadlessEngine engine;

private:
    static platform::EngineConfig Config(const testing_support::TempDir& dir, const std::string& objects) {
        dir.Write("scenes/ui.scene.json", R"({"objects": )" + objects + "}");
        return platform::EngineConfig{dir.Str(), {"scenes/ui.scene.json"}};
    }
};

} // namespace ui_testing
