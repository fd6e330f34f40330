#pragma once
// Data assets of the utility module read from JSON files, as the game reads them: a data folder in
// a temporary place and an engine that knows the module's types.
#include "common/headless_engine.h"
#include "common/temp_dir.h"
#include "platform/data/asset_database.h"
#include "utils/utils_types.h"

#include <string>

namespace utils_tests {

class AssetFiles {
public:
    AssetFiles() : _engine(Config(_dir)) { Modules::Utils::RegisterUtilsTypes(_engine->Types()); }

    // Writes assets/<path> and loads it.
    template <class T> T& Load(const std::string& path, const std::string& json) {
        _dir.Write("assets/" + path, json);
        return _engine->Assets().Load<T>(path);
    }

private:
    static platform::EngineConfig Config(const testing_support::TempDir& dir) {
        platform::EngineConfig config;
        config.DataDir = dir.Str();
        return config;
    }
    testing_support::TempDir _dir;
    testing_support::HeadlessEngine _engine;
};

} // namespace utils_tests
