#pragma once
// The catalogue's index, data/catalogue.json: {"addresses": {"<address>": "templates/<file>.json"}}.
// Entries are kept as written; whoever follows one checks it first (see AssetCatalogue::Load).
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class CatalogueIndex {
public:
    static constexpr const char* FILE_NAME = "catalogue.json";

    // Reads DataDir/catalogue.json. No such file is an empty index; a bad one throws DataError.
    static CatalogueIndex Read(const std::string& dataDir);

    // The entry for `address` as written in the file, or nullopt.
    std::optional<std::string> Find(std::string_view address) const;
    std::size_t Count() const { return _entries.size(); }
    // False when the data folder has no index file at all.
    bool FileFound() const { return _fileFound; }

private:
    std::map<std::string, std::string, std::less<>> _entries;
    bool _fileFound = false;
};

} // namespace platform
