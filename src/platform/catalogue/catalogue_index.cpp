/*
 * Turns the catalogue's JSON file into a map from address to template path and answers lookups in
 * it. Reading is strict: a key other than "addresses", or an entry that is not a string, ends in a
 * DataError and no index is returned.
 */
#include "platform/catalogue/catalogue_index.h"

#include "platform/data/data_error.h"
#include "platform/data/data_files.h"

#include <cstdio>

namespace platform {

CatalogueIndex CatalogueIndex::Read(const std::string& dataDir) {
    CatalogueIndex index;
    const std::string full = dataDir + "/" + FILE_NAME;
    std::FILE* f = std::fopen(full.c_str(), "rb");
    // Opened once just to see whether it is there. A file that cannot be opened gives an empty
    // index with FileFound() false.
    if (!f)
        return index;
    std::fclose(f);
    index._fileFound = true;
    const nlohmann::json doc = ReadJsonFile(dataDir, FILE_NAME);
    if (!doc.is_object())
        throw DataError(FILE_NAME, "", "expected an object with \"addresses\", found " + DescribeJson(doc));
    // Unknown keys are refused before "addresses" is looked up, so a misspelt key is reported
    // under its own name and not as a missing object.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "addresses")
            throw DataError(FILE_NAME, JsonPointerChild("", it.key()),
                            "unknown key (the catalogue has \"addresses\")");
    auto addresses = doc.find("addresses");
    if (addresses == doc.end() || !addresses->is_object())
        throw DataError(FILE_NAME, "/addresses", "expected an object of addresses and their template files");
    for (auto it = addresses->begin(); it != addresses->end(); ++it) {
        if (!it->is_string())
            throw DataError(FILE_NAME, JsonPointerChild("/addresses", it.key()),
                            "expected the path of a template file, found " + DescribeJson(*it));
        index._entries.emplace(it.key(), it->get<std::string>());
    }
    return index;
}

std::optional<std::string> CatalogueIndex::Find(std::string_view address) const {
    auto it = _entries.find(address);
    if (it == _entries.end())
        return std::nullopt;
    return it->second;
}

} // namespace platform
