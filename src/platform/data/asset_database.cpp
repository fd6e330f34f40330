/*
 * Resolves an asset path to one shared object, reading its JSON file on the first request. Load
 * normalises the path, looks in the map and otherwise hands the text to Read, which checks the
 * document, creates the object through the type registry, stores it and then fills in its fields.
 * Field reading is given this database, so Load can be entered again while an outer asset is still
 * half read.
 */
#include "platform/data/asset_database.h"

#include "platform/core/engine.h"
#include "platform/data/data_files.h"
#include "platform/data/template_field_reader.h"
#include "platform/data/template_library.h"

namespace platform {

DataAsset& AssetDatabase::Load(std::string_view path, const DataSite* from) {
    auto unreachable = [&](const std::string& file, const std::string& problem) {
        return from ? DataError(from->File, from->Pointer, problem) : DataError(file, "", problem);
    };
    const auto safe = SafeRelativePath(path);
    if (!safe)
        throw unreachable("assets/" + std::string(path),
                          "an asset path must be relative and stay inside the assets folder");
    // The key is the normalised path, so "a/./b" and "a/b" share one asset. A hit may be an asset
    // whose fields are still being read, which is what ends a reference cycle.
    if (auto it = _assets.find(*safe); it != _assets.end())
        return *it->second;
    const std::string file = "assets/" + *safe;
    std::string problem;
    const std::optional<std::string> text = ReadDataText(_engine.Config().DataDir, file, problem);
    if (!text)
        throw unreachable(file, problem);
    try {
        return Read(*safe, file, *text);
    } catch (DataError& e) {
        // Each enclosing Load adds its own referrer as the error unwinds, so the chain grows from
        // the nearest file outwards.
        if (from)
            e.AddReference(from->File, from->Pointer);
        throw;
    }
}

DataAsset& AssetDatabase::Read(const std::string& safe, const std::string& file, const std::string& text) {
    const nlohmann::json doc = ParseDataFile(text, file);
    if (!doc.is_object())
        throw DataError(file, "",
                        "expected an object with \"type\" and \"fields\", found " + DescribeJson(doc));
    auto type = doc.find("type");
    if (type == doc.end() || !type->is_string())
        throw DataError(file, "/type", "expected the asset's type name");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "type" && it.key() != "fields")
            throw DataError(file, JsonPointerChild("", it.key()),
                            "unknown key (an asset has \"type\" and \"fields\")");
    std::unique_ptr<Object> made = _engine.Types().Create(type->get<std::string>());
    if (!made)
        throw DataError(file, "/type", "unknown type \"" + type->get<std::string>() + "\"");
    // Tested while made still owns the object, so one of the wrong kind is destroyed when the
    // throw unwinds.
    auto* asset = dynamic_cast<DataAsset*>(made.get());
    if (!asset)
        throw DataError(file, "/type", "\"" + type->get<std::string>() + "\" is not a data asset type");
    made.release();
    asset->_assetPath = safe;
    asset->_engine = &_engine;
    // Named after its file, as groups named after their provider asset expect.
    asset->SetName(DataAsset::NameFromPath(safe));
    DataAsset& stored = *(_assets[safe] = std::unique_ptr<DataAsset>(asset));
    if (auto fields = doc.find("fields"); fields != doc.end()) {
        try {
            ReadFields(stored, *fields, "/fields", ReadContext{file, nullptr, this, true},
                       _engine.Templates());
        } catch (...) {
            _assets.erase(safe); // a later load reports the same error again
            throw;
        }
    }
    return stored;
}

DataAsset& AssetDatabase::Add(std::string path, std::unique_ptr<DataAsset> asset) {
    // The path is kept as given, without normalising, so it has to be in the form SafeRelativePath
    // returns for Load to find it. An asset already held under it is destroyed.
    asset->_assetPath = path;
    asset->_engine = &_engine;
    auto& slot = _assets[std::move(path)];
    slot = std::move(asset);
    return *slot;
}

bool AssetDatabase::IsLoaded(std::string_view path) const {
    return _assets.find(path) != _assets.end();
}

} // namespace platform
