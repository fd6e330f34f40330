/*
 * Turns bad table accesses into exceptions whose text starts with the asset's description.
 */
#include "utils/values/value_table_errors.h"

#include <stdexcept>

namespace Modules::Utils {

std::string DescribeAsset(const platform::DataAsset& asset) {
    // The path is preferred, then the name; with neither, the asset is described as made in code.
    const std::string& where = asset.AssetPath().empty() ? asset.Name() : asset.AssetPath();
    return std::string(asset.TypeName()) +
           (where.empty() ? std::string(" (made in code)") : " '" + where + "'");
}

void CheckLevel(const platform::DataAsset& asset, int32_t level, std::size_t count) {
    // Emptiness is tested first, so an empty table is reported even for a negative level. Callers
    // rely on passing to use the last value.
    if (count == 0)
        throw std::logic_error(DescribeAsset(asset) + " has no values; give it at least one (level 0)");
    if (level < 0)
        throw std::invalid_argument(DescribeAsset(asset) + ": level " + std::to_string(level) +
                                    " is negative; levels count from 0");
}

void CheckIndex(const platform::DataAsset& asset, int32_t index, std::size_t count) {
    // An empty table rejects every index, 0 included.
    if (index < 0 || static_cast<std::size_t>(index) >= count)
        throw std::out_of_range(DescribeAsset(asset) + ": no entry " + std::to_string(index) + " (it has " +
                                std::to_string(count) + ")");
}

} // namespace Modules::Utils
