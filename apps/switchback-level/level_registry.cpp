#include "switchback-level/level_registry.h"

#include "platform/data/data_error.h"
#include "platform/data/data_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>

namespace switchback_level {

namespace {

using nlohmann::ordered_json;

ordered_json ParseText(const std::string& file) {
    const std::string text = ReadText(file);
    platform::CheckDataText(text, file);
    try {
        return ordered_json::parse(text);
    } catch (const ordered_json::exception& e) { // a syntax error, or a number too large for a double
        throw platform::DataError(file, "", std::string("is not JSON: ") + e.what());
    }
}

// upper_bound counts on `listed` being in name order, compared character by character, so level10
// comes before level2. A level already listed is not entered twice. With `exactly` the old entries
// drop out and `levels` keeps its own order.
std::vector<std::string> Merge(std::vector<std::string> listed, const std::vector<std::string>& levels,
                               bool exactly) {
    if (exactly)
        return levels;
    for (const std::string& level : levels)
        if (std::find(listed.begin(), listed.end(), level) == listed.end())
            listed.insert(std::upper_bound(listed.begin(), listed.end(), level), level);
    return listed;
}

// Sets fields/FIELD of a data asset file to the merged list.
std::string WithList(const std::string& file, const char* field, const std::vector<std::string>& levels,
                     bool exactly) {
    ordered_json asset = ParseText(file);
    if (!asset.is_object() || !asset.contains("fields") || !asset["fields"].is_object())
        throw platform::DataError(file, "/fields", "expected the asset's fields");
    // The index adds a missing field as null, which then counts as an empty list. Entries that are
    // not strings are lost when the list is replaced below.
    ordered_json& list = asset["fields"][field];
    std::vector<std::string> listed;
    if (list.is_array())
        for (const ordered_json& v : list)
            if (v.is_string())
                listed.push_back(v.get<std::string>());
    list = Merge(listed, levels, exactly);
    return asset.dump(2) + "\n";
}

} // namespace

std::string ReadText(const std::string& file) {
    std::optional<std::string> text = platform::ReadTextFile(file);
    if (!text)
        throw platform::DataError(file, "", std::string("cannot be read: ") + std::strerror(errno));
    return std::move(*text);
}

std::map<std::string, std::string> RegisterLevels(const std::string& dataDir,
                                                  const std::vector<std::string>& levels, bool exactly) {
    // The catalogue and the collection name a level by its address, the additive list by its bare
    // name.
    std::vector<std::string> addresses;
    for (const std::string& level : levels)
        addresses.push_back("levels/" + level);

    const std::string catalogueFile = dataDir + "/" + CATALOGUE_FILE;
    ordered_json catalogue = ParseText(catalogueFile);
    if (!catalogue.is_object() || !catalogue.contains("addresses") || !catalogue["addresses"].is_object())
        throw platform::DataError(catalogueFile, "/addresses", "expected the catalogue's addresses");
    ordered_json kept = ordered_json::object();
    std::vector<std::string> listed;
    for (auto& [address, path] : catalogue["addresses"].items()) {
        // An entry counts as generated by its form alone: levels/X pointing to
        // templates/levels/X.json. Others are kept ahead of the generated ones, but one whose
        // address is being registered is pointed to its template.
        const bool generated = path.is_string() && address.rfind("levels/", 0) == 0 &&
                               path.get<std::string>() == "templates/" + address + ".json";
        if (generated)
            listed.push_back(address);
        else
            kept[address] = path;
    }
    // Merge needs them in order, and the catalogue may list them in another.
    std::sort(listed.begin(), listed.end());
    for (const std::string& address : Merge(listed, addresses, exactly))
        kept[address] = "templates/" + address + ".json";
    catalogue["addresses"] = kept;

    std::vector<std::string> scenes = levels;
    return {{CATALOGUE_FILE, catalogue.dump(2) + "\n"},
            {COLLECTION_FILE, WithList(dataDir + "/" + COLLECTION_FILE, "Levels", addresses, exactly)},
            {ADDITIVE_FILE, WithList(dataDir + "/" + ADDITIVE_FILE, "SceneNames", scenes, exactly)}};
}

} // namespace switchback_level
