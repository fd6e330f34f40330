#pragma once
// The checks the value tables share, with messages that name the asset, so a designer finds the
// file to fix.
#include "platform/core/data_asset.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Modules::Utils {

// "UpgradableValue 'economy/coins.json'" (or its name, for one made in code).
std::string DescribeAsset(const platform::DataAsset& asset);
// std::logic_error when the table is empty, std::invalid_argument for a negative level.
void CheckLevel(const platform::DataAsset& asset, int32_t level, std::size_t count);
// std::out_of_range unless 0 <= index < count.
void CheckIndex(const platform::DataAsset& asset, int32_t index, std::size_t count);

} // namespace Modules::Utils
