#pragma once
// AssetDatabase: data assets by path (relative to DataDir/assets), each loaded once and shared.
// An asset file is {"type": "TypeName", "fields": {...}}. Assets may reference each other, cycles
// included: an asset is registered before its fields are read.
#include "platform/core/data_asset.h"
#include "platform/data/data_error.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Engine;

class AssetDatabase {
public:
    explicit AssetDatabase(Engine& engine) : _engine(engine) {}

    // Throws DataError for a path outside the assets folder, a missing or bad file. With `from`,
    // the place of a file that names the asset: problems reaching it (a bad path, no such file) are
    // reported there, problems inside it in its own file, reached from there.
    DataAsset& Load(std::string_view path, const DataSite* from = nullptr);
    template <class T> T& Load(std::string_view path) {
        DataAsset& asset = Load(path);
        if (auto* typed = dynamic_cast<T*>(&asset))
            return *typed;
        throw DataError("assets/" + std::string(path), "/type",
                        std::string("expected a ") + T::StaticTypeName() + ", found a " + asset.TypeName());
    }
    // Registers an asset made in code under `path` (tests, generated assets).
    DataAsset& Add(std::string path, std::unique_ptr<DataAsset> asset);
    bool IsLoaded(std::string_view path) const;
    std::size_t Count() const { return _assets.size(); }

private:
    DataAsset& Read(const std::string& safePath, const std::string& file, const std::string& text);

    Engine& _engine;
    std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> _assets;
};

} // namespace platform
