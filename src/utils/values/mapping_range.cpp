#include "utils/values/mapping_range.h"

#include "utils/values/value_table_errors.h"

#include <algorithm>
#include <stdexcept>

namespace Modules::Utils {

float MappingRangeEntry::GetRangedValue(float result) const {
    // An interval of one point would divide by zero (a value that is not a number, which would
    // spread through everything computed from it): it maps to its MinValue.
    if (Max == Min)
        return MinValue;
    const float clamped = std::min(std::max(Min, result), Max);
    return MinValue + (clamped - Min) * ((MaxValue - MinValue) / (Max - Min));
}

void MappingRange::AddEntry(MappingRangeEntry entry) {
    _entries.push_back(std::move(entry));
    Sort();
}

void MappingRange::DeleteEntry(int32_t index) {
    CheckIndex(*this, index, _entries.size());
    _entries.erase(_entries.begin() + index);
    Sort();
}

void MappingRange::Sort() {
    std::stable_sort(_entries.begin(), _entries.end(),
                     [](const MappingRangeEntry& a, const MappingRangeEntry& b) { return a.Min < b.Min; });
}

const MappingRangeEntry& MappingRange::GetRange(float value) const {
    if (_entries.empty())
        throw std::logic_error(DescribeAsset(*this) + " has no entries; give it at least one");
    const MappingRangeEntry* found = &_entries.front();
    for (const MappingRangeEntry& entry : _entries)
        if (entry.Min < value)
            found = &entry;
    return *found;
}

} // namespace Modules::Utils
