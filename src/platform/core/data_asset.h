#pragma once
// DataAsset: shared, read-only configuration loaded from data/assets/**.json. Owned by the asset
// database for the life of the engine, so references to data assets never die.
#include "platform/core/object.h"

#include <stdexcept>
#include <string>

namespace platform {

class Engine;

class DataAsset : public Object {
public:
    static constexpr const char* StaticTypeName() { return "DataAsset"; }
    // The path it was loaded from, relative to the assets folder ("" for one made in code).
    const std::string& AssetPath() const { return _assetPath; }
    // The name a data asset takes from its path: the file name up to its first dot
    // ("providers/user_input.json" -> "user_input").
    static std::string NameFromPath(const std::string& path) {
        const std::string file = path.substr(path.find_last_of('/') + 1);
        return file.substr(0, file.find('.'));
    }
    // The engine whose asset database holds it.
    Engine& GetEngine() const {
        if (!_engine)
            throw std::logic_error(std::string("data asset '") + _assetPath +
                                   "' is not in an asset database");
        return *_engine;
    }

private:
    friend class AssetDatabase;
    std::string _assetPath;
    Engine* _engine = nullptr;
};

} // namespace platform
