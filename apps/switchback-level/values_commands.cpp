/*
 * Backs two commands that each rewrite one list inside an asset file: one fills _values from range
 * text, the other puts _entries in order. Each command describes its work as an AssetEdit, naming
 * the asset types it accepts, the field it changes and the function that does the change, and
 * passes that to EditAssetFile with the file's name. The function edits the asset in memory and
 * returns the sentence that tells what was done.
 */
#include "platform/core/data_asset.h"
#include "switchback-level/asset_edit.h"
#include "switchback-level/commands.h"
#include "utils/values/mapping_range.h"
#include "utils/values/number_text.h"
#include "utils/values/upgradable_value.h"
#include "utils/values/upgradable_vector.h"

namespace switchback_level {

namespace {

using Modules::Utils::MappingRange;
using Modules::Utils::NumberTextError;
using Modules::Utils::UpgradableValue;
using Modules::Utils::UpgradableVector;

// Zero takes the plural: 0 gives "0 numbers", 1 gives "1 number".
std::string Count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string FillFromText(platform::DataAsset& asset) {
    try {
        // In memory a bad piece leaves UpgradableValue's table part filled; the file is not written then.
        if (auto* value = dynamic_cast<UpgradableValue*>(&asset)) {
            value->ValuesFromString();
            return "_values filled with " + Count(value->Values().size(), "number", "numbers") +
                   " from _valuesRange";
        }
        // A reference cast throws std::bad_cast on a mismatch, so a type added to the list in
        // ValuesFromStringCommand needs its own branch here.
        auto& vector = dynamic_cast<UpgradableVector&>(asset);
        vector.ValuesFromString();
        return "_values filled with " + Count(vector.Values().size(), "vector", "vectors") +
               " from _YValuesRange and _ZValuesRange";
    } catch (const NumberTextError& e) {
        // Only errors in the number text become a failed command; other exceptions pass through
        // unchanged.
        throw CommandFailed(e.what());
    }
}

std::string SortEntries(platform::DataAsset& asset) {
    auto& range = dynamic_cast<MappingRange&>(asset);
    range.Sort();
    return "_entries in order of Min (" + Count(range.GetEntries().size(), "entry", "entries") + ")";
}

} // namespace

int ValuesFromStringCommand(const std::vector<std::string>& arguments, CommandIo& io) {
    const AssetEdit edit{"values-from-string",
                         {UpgradableValue::StaticTypeName(), UpgradableVector::StaticTypeName()},
                         {"_values"},
                         false,
                         FillFromText};
    return EditAssetFile(arguments.at(0), edit, io);
}

int SortCommand(const std::vector<std::string>& arguments, CommandIo& io) {
    const AssetEdit edit{"sort", {MappingRange::StaticTypeName()}, {"_entries"}, true, SortEntries};
    return EditAssetFile(arguments.at(0), edit, io);
}

} // namespace switchback_level
