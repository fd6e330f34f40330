#pragma once
// A headless engine that knows the utility module's types, and scene objects made as designers make
// them: from template files, with the behaviours' fields read from JSON.
#include "common/headless_engine.h"
#include "platform/core/engine.h"
#include "platform/data/template.h"
#include "platform/data/template_library.h"
#include "utils/utils_types.h"

#include <nlohmann/json.hpp>
#include <string>

namespace utils_tests {

struct EffectsWorld {
    testing_support::HeadlessEngine engine;

    EffectsWorld() { Modules::Utils::RegisterUtilsTypes(engine->Types()); }

    // A template at templates/<path>, built from the object node `root`.
    platform::Template& Template(const std::string& path, const nlohmann::json& root) {
        return engine->Templates().Build(path, nlohmann::json{{"root", root}});
    }
    // A live copy of the object node `root`.
    platform::SceneObject& Spawn(const nlohmann::json& root) {
        return engine->Instantiate(Template("test/object_" + std::to_string(++_made) + ".json", root));
    }
    std::size_t Warnings() const { return engine.Log.Count(platform::LogLevel::Warning); }
    bool Logged(const std::string& text) const {
        for (const auto& line : engine.Log.Lines)
            if (line.Text.find(text) != std::string::npos)
                return true;
        return false;
    }

private:
    int _made = 0;
};

} // namespace utils_tests
